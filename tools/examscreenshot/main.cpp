// Runs an exam on the station with the office on screen: a paper of sample-bank questions is
// dispatched by a test exam server on loopback, the exam is started and the first question is
// shown; then the screen (such as Xvfb's) is saved as a picture:
//   examscreenshot <sample bank folder with its documents> <picture.png> [<seconds to wait>]
// The station runs on a program folder of its own, so no settings of a real station change.

#include "tests/client/examstation.h"

#include "platform/dialogs.h"
#include "platform/settingsstore.h"
#include "tools/samplebankreader.h"
#include "tools/samplequestiondocuments.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace examstation;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        err << "usage: examscreenshot <sample bank folder> <picture.png> [<seconds>]\n";
        return 2;
    }
    const QString bankFolder = args.at(0);
    const int settle = args.size() > 2 ? args.at(2).toInt() : 8;

    QTemporaryDir settings;
    SettingsStore::setRootFolder(settings.filePath(u"settings"_s));

    QString error;
    auto bank = readSampleBankFile(QStringLiteral(SAMPLE_BANK_SOURCE), QDate(2024, 6, 1), &error);
    if (!bank)
        return 1;
    // Eight questions, a multiple-choice one with a picture first.
    QList<SampleQuestion> chosen;
    for (const SampleQuestion &q : std::as_const(bank->questions)) {
        if (!q.fileName.startsWith(u'#') || sampleDocumentMissing(q))
            continue;
        if (chosen.isEmpty() && !(q.type.contains(u"多选"_s) && sampleDocumentHasPicture(q)))
            continue;
        chosen << q;
        if (chosen.size() == 8)
            break;
    }
    QList<Question> paper;
    QHash<QString, QByteArray> documents;
    for (const SampleQuestion &q : std::as_const(chosen)) {
        QFile file(
            nativepath::resolve(questionplaces::bankDocument(bankFolder + u"\\"_s, q.fileName)));
        if (!file.open(QIODevice::ReadOnly)) {
            err << "no document " << file.fileName() << " (build the target sampledocs)\n";
            return 1;
        }
        documents.insert(q.fileName, file.readAll());
        paper.append({QString::number(q.id), u"5"_s, q.type, q.fileName});
    }

    ExamStation station;
    dialogs::ScriptedResponder boxes;
    if (!station.loaded() || !station.logIn()
        || !station.dispatch(paper, documents, u"1"_s, u"45"_s)) {
        err << "the station did not receive the paper\n";
        return 1;
    }
    Ceping &window = station.window();
    window.Command8_Click();
    if (!window.word()) {
        err << "the exam did not start: " << boxes.records().value(0).text << "\n";
        return 1;
    }
    // The examinee has ticked an answer.
    window.Check1[1]->setChecked(true);

    int status = 0;
    QTimer::singleShot(settle * 1000, &app, [&] {
        const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0);
        if (picture.isNull() || !picture.save(args.at(1))) {
            err << "cannot save " << args.at(1) << "\n";
            status = 1;
        }
        app.exit(status);
    });
    return QApplication::exec();
}
