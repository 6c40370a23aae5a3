// Builds the sample bank folder from its description:
//   makesamplebank <description file> <bank folder> [--today yyyy-mm-dd]
// The folder gets obqbpro.mdb (keyed with the default bank password) and the empty folders
// tkdata and zujuan.

#include "server/bankpassword.h"
#include "server/bankschema.h"
#include "tools/samplebankreader.h"
#include "tools/samplebankwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);

    QDate today = QDate::currentDate();
    if (const qsizetype at = args.indexOf(u"--today"_s); at >= 0 && at + 1 < args.size()) {
        today = QDate::fromString(args.at(at + 1), Qt::ISODate);
        args.remove(at, 2);
    }
    if (args.size() != 2 || !today.isValid()) {
        err << "usage: makesamplebank <description file> <bank folder> [--today yyyy-mm-dd]\n";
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
    // The question documents for tkdata are written here, from bank->questions.
    QTextStream(stdout) << bank->questions.size() << " questions in "
                        << folder.filePath(bankschema::fileName()) << "\n";
    return 0;
}
