// Builds the sample bank folder from its description:
//   makesamplebank <description file> <bank folder> [--today yyyy-mm-dd] [--documents]
// The folder gets obqbpro.mdb (keyed with the default bank password) and the folders tkdata and
// zujuan. With --documents, tkdata also gets the question documents (this starts the office).

#include "platform/office/wordapplication.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"
#include "tools/samplebankreader.h"
#include "tools/samplebankwriter.h"
#include "tools/samplequestiondocuments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

// Runs in stages, each of which needs the one before: arguments, description, folders, database,
// then the documents if asked for. The whole description is parsed before anything is written, so
// a fault in it leaves the disk untouched. The exit code is 2 for a bad command line and 1 for a
// failed stage.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);

    // The options are taken out of the list first, so that the two paths are left at positions 0
    // and 1 wherever the options stood.
    const bool documents = args.removeAll(u"--documents"_s) > 0;
    QDate today = QDate::currentDate();
    if (const qsizetype at = args.indexOf(u"--today"_s); at >= 0 && at + 1 < args.size()) {
        today = QDate::fromString(args.at(at + 1), Qt::ISODate);
        args.remove(at, 2);
    }
    // A --today without a value stays in the list and is caught here by the count; a malformed
    // date gives an invalid QDate.
    if (args.size() != 2 || !today.isValid()) {
        err << "usage: makesamplebank <description file> <bank folder> [--today yyyy-mm-dd]"
               " [--documents]\n";
        return 2;
    }

    QFile source(args.at(0));
    if (!source.open(QIODevice::ReadOnly)) {
        err << "cannot read " << args.at(0) << "\n";
        return 1;
    }
    QString error;
    const auto bank = readSampleBank(QString::fromUtf8(source.readAll()), today, &error);
    if (!bank) {
        err << args.at(0) << ": " << error << "\n";
        return 1;
    }

    const QDir folder(args.at(1));
    if (!folder.mkpath(u"."_s) || !folder.mkpath(u"tkdata"_s) || !folder.mkpath(u"zujuan"_s)) {
        err << "cannot make the folders in " << args.at(1) << "\n";
        return 1;
    }
    if (!writeSampleDatabase(*bank,
                             folder.filePath(bankschema::fileName()),
                             defaultBankPassword(),
                             &error)) {
        err << "cannot write the bank: " << error << "\n";
        return 1;
    }
    // The database is already in place by now, so a failure here ends with code 1 but leaves it
    // there.
    if (documents) {
        int written = 0;
        try {
            // Constructed inside the try because starting the office can throw; errors from
            // writing a single document come back as false instead.
            office::WordApplication word;
            if (!writeSampleDocuments(word, *bank, folder.path(), &written, &error)) {
                err << "cannot write the question documents: " << error << "\n";
                return 1;
            }
        } catch (const office::OfficeError &e) {
            err << "cannot start the office: " << e.number() << " " << e.description() << "\n";
            return 1;
        }
        QTextStream(stdout) << written << " question documents in " << folder.filePath(u"tkdata"_s)
                            << "\n";
    }
    QTextStream(stdout) << bank->questions.size() << " questions in "
                        << folder.filePath(bankschema::fileName()) << "\n";
    return 0;
}
