// Switching between questions on the station: the exam run's question change (store the answer,
// move in the history, show the document with its number and without its key, the answer panel)
// per question of the sample bank, against the bare engine calls it is made of (clear the exam
// document, insert the file, two find-and-delete passes) on the same office in the same run.
//   bench_examswitch [questions (default 20)] [rounds (default 3)]

#include "tests/client/examstation.h"

#include "client/examdocument.h"
#include "client/stationgrid.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "tools/samplebankreader.h"
#include "tools/samplequestiondocuments.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace examstation;

namespace {

QTextStream out(stdout);

// The middle value, which a single slow switch hardly moves, unlike a mean. The list is passed by
// value, so sorting leaves the caller's order alone. For an even count the two middle values are
// averaged: 4, 1, 3, 2 gives 2.5. An empty list gives 0.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before QApplication, whose constructor picks the platform plugin. A platform or
    // display that is already set is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int wanted = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QString error;
    auto bank = readSampleBankFile(QStringLiteral(SAMPLE_BANK_SOURCE), QDate(2024, 6, 1), &error);
    if (!bank)
        return 1;
    QList<SampleQuestion> chosen;
    for (const SampleQuestion &q : std::as_const(bank->questions)) {
        // Takes the first questions in bank order that have a sample document, up to the wanted
        // number.
        if (q.fileName.startsWith(u'#') && !sampleDocumentMissing(q) && chosen.size() < wanted)
            chosen << q;
    }
    bank->questions = chosen;

    // The bank's documents, written by the sample builder, as the server would send them.
    QTemporaryDir bankDir;
    QHash<QString, QByteArray> documents;
    {
        // The block closes this office before the station starts its own. The documents stay on
        // disk in bankDir until they are read below.
        office::WordApplication writer;
        int written = 0;
        if (!writeSampleDocuments(writer, *bank, bankDir.path(), &written, &error)) {
            QTextStream(stderr) << error << "\n";
            return 1;
        }
    }
    QList<Question> paper;
    for (const SampleQuestion &q : std::as_const(chosen)) {
        const QString path = nativepath::resolve(
            questionplaces::bankDocument(bankDir.path() + u"\\"_s, q.fileName));
        QFile file(path);
        // A question whose document cannot be read is left out of both the paper and the
        // documents, so the two stay in step. The paper can thus be shorter than the number asked
        // for, and n is taken from it.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        documents.insert(q.fileName, file.readAll());
        paper.append({QString::number(q.id), u"5"_s, q.type, q.fileName});
    }

    ExamStation station;
    // Created before the station is used, so the box count printed at the end covers login and
    // dispatch as well as the switches.
    dialogs::ScriptedResponder boxes;
    // The steps depend on each other in this order, and the first that fails stops the rest.
    if (!station.loaded() || !station.logIn() || !station.dispatch(paper, documents)) {
        QTextStream(stderr) << "the station did not receive the paper\n";
        return 1;
    }
    Ceping &w = station.window();
    // Must be set before Command8_Click, which starts the exam and with it the office.
    station.exam().setOfficeOptions({.headless = true});
    w.Command8_Click();
    if (!w.word()) {
        QTextStream(stderr) << "the exam did not start\n";
        return 1;
    }
    office::WordApplication &word = *w.word();
    const int n = int(paper.size());
    QStringList localPaths;
    // Questions sit in grid rows 1 to n, while the list counts from 0, hence at(r - 1) below.
    // Looking the paths up here keeps that work out of the bare times.
    for (int r = 1; r <= n; ++r)
        localPaths << nativepath::resolve(
            station.exam().tiDocPath(w.Flex->textMatrix(r, stationgrid::FileName)));
    out << n << " questions of the sample bank, " << rounds << " rounds\n";

    QList<double> switches;
    QList<double> bare;
    // Each round makes a full bare pass and then a full pass of switches over the same questions,
    // so slow changes in the office's speed affect both sides.
    for (int round = 0; round < rounds; ++round) {
        for (int r = 1; r <= n; ++r) {
            QElapsedTimer clock;
            clock.start();
            office::Selection selection = word.selection();
            // Selects and deletes the whole text, because insertFile would otherwise add the
            // question to the one before it.
            selection.wholeStory();
            selection.deleteText();
            selection.insertFile(localPaths.at(r - 1));
            examdocument::hideKey(word);
            bare << double(clock.nsecsElapsed()) / 1e6;
        }
        for (int r = 1; r <= n; ++r) {
            QElapsedTimer clock;
            clock.start();
            // Flex_Click takes no argument, so the row has to be set first, as a real click would
            // do. Both calls are part of the measured time.
            w.Flex->setRow(r);
            station.exam().Flex_Click();
            switches << double(clock.nsecsElapsed()) / 1e6;
        }
    }
    const double switchMedian = median(switches);
    const double bareMedian = median(bare);
    out << "question switch (grid click, loadTi):           median " << switchMedian << " ms\n";
    out << "bare engine calls (clear, insert, two deletes): median " << bareMedian << " ms\n";
    // Both medians come from equally many samples, n times the number of rounds: 20 questions in 3
    // rounds give 60 each.
    out << "ratio switch / bare calls: " << switchMedian / bareMedian << "\n";
    out << "boxes shown: " << boxes.records().size() << "\n";
    return 0;
}
