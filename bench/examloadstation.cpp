/*
 * Plays one examinee against the real station window in a process of its own, by typing and mouse
 * clicks, and reports progress to the parent process as lines on standard output. Login starts by
 * itself once the event loop runs; after that, the orders "start", "handin" and "quit" arrive on
 * standard input. The parent sends "start" after the line "paper" and "handin" after the line
 * "answered", so each order finds the window ready for it. Reports come from the link's signals,
 * from checks made right after a click, and from the grading hook.
 */
#include "bench/examloadstation.h"

#include "bench/typing.h"
#include "client/answerpanel.h"
#include "client/ceping.h"
#include "client/examrun.h"
#include "client/stationlink.h"
#include "controls/command.h"
#include "platform/dialogs.h"
#include "platform/office/wordapplication.h"
#include "platform/singleinstance.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace examload {

namespace {

// One line per event; the parent matches the first word and takes later fields by their position,
// so wording and spacing are a protocol.
void report(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    // Standard output is a pipe here and would be buffered in full; without the flush the parent
    // would wait for lines still held in this process.
    std::fflush(stdout);
}

// The examinee at one station window.
class Examinee : public QObject
{
public:
    Examinee(Ceping &window, StationRole role)
        : w(window)
        , m_role(std::move(role))
    {
        connect(&w.link(), &StationLink::loginAccepted, this, [] { report(u"login"_s); });
        connect(&w.link(), &StationLink::loginRefused, this, [](const QString &reason) {
            report(u"fail login refused: "_s + reason);
        });
        connect(&w.link(), &StationLink::paperComplete, this, [] { report(u"paper"_s); });
    }

    void logIn()
    {
        typeInto(w.Text2, u"127.0.0.1"_s);
        typeInto(w.Text3, m_role.name);
        typeInto(w.Text4, m_role.ticket);
        QTest::mouseClick(w.XPButton1, Qt::LeftButton);
    }

    // The click counts as a hand-in only if it raised exactly one message box and ended the exam.
    void handIn()
    {
        const qsizetype boxes = m_boxes.records().size();
        QTest::mouseClick(w.Command7, Qt::LeftButton);
        if (m_boxes.records().size() != boxes + 1 || w.examRunning) {
            report(u"fail the hand-in did not go out"_s);
            return;
        }
        m_handedIn = true;
    }

    void quit()
    {
        w.close();
        QCoreApplication::quit();
    }

    // Called once the station graded the paper.
    void graded()
    {
        // A paper graded without a successful hand-in order gives no score line.
        if (!m_handedIn)
            return;
        // The box count covers the whole run, so a station that showed just the hand-in question
        // reports, for example, "score 85分 boxes 1".
        report(u"score "_s + w.lblzongFen->text() + u" boxes "_s
               + QString::number(m_boxes.records().size()));
    }

    // The start button, enabled once the paper is complete.
    void start()
    {
        QTest::mouseClick(w.Command8, Qt::LeftButton);
        if (!w.examRunning || !w.word()) {
            report(u"fail the exam did not start: "_s
                   + (m_boxes.records().isEmpty() ? w.LabelCZ->text()
                                                  : m_boxes.records().last().text));
            return;
        }
        report(u"started"_s);
        // Answering begins on a later turn of the event loop, after the order handler has
        // returned.
        QTimer::singleShot(0, this, [this] { answerShown(); });
    }

private:
    // Answers the question shown and moves on; each step is one turn of the event loop, as a
    // person's clicks are.
    void answerShown()
    {
        // Counted before use, so the first question is number 1 in the choices below.
        ++m_answered;
        // The question is in the office's exam document, its number in front.
        try {
            const QString text = w.word()->activeDocument().text();
            if (text.startsWith(QString::number(w.examRun().state().curRow)))
                ++m_shown;
        } catch (const office::OfficeError &) {
        }
        if (!w.Picture1[int(answerpanel::Panel::Choice)]->isHidden()) {
            // Always A, and C as well on every third question.
            QTest::mouseClick(w.Check1[0], Qt::LeftButton);
            if (m_answered % 3 == 0)
                QTest::mouseClick(w.Check1[2], Qt::LeftButton);
        } else if (!w.Picture1[int(answerpanel::Panel::TrueFalse)]->isHidden()) {
            // The count runs over all question types: question 71 clicks Option1[1], question 72
            // Option1[0].
            QTest::mouseClick(w.Option1[m_answered % 2], Qt::LeftButton);
        }
        // A disabled Command2 marks the last question and ends the chain of timer calls.
        if (w.Command2->isEnabled()) {
            QTest::mouseClick(w.Command2, Qt::LeftButton);
            QTimer::singleShot(0, this, [this] { answerShown(); });
            return;
        }
        report(u"answered "_s + QString::number(m_answered) + u" shown "_s
               + QString::number(m_shown));
    }

    Ceping &w;
    StationRole m_role;
    dialogs::ScriptedResponder m_boxes;
    int m_answered = 0;
    int m_shown = 0;
    bool m_handedIn = false;
};

} // namespace

int runStation(const StationRole &role)
{
    Ceping::Options options;
    options.programFolder = role.programFolder;
    options.port = role.port;
    // Exit code 2 and the line "closed" set this end apart from an ordered quit.
    options.endProgram = [] {
        report(u"closed"_s);
        QCoreApplication::exit(2);
    };
    SingleInstance instance;
    Ceping window(options);
    if (!window.Form_Load(instance)) {
        report(u"fail the station did not start"_s);
        return 1;
    }
    window.examRun().setOfficeOptions({.headless = true});
    Examinee examinee(window, role);
    // Grading comes first, because graded() reads the score from the window's label.
    window.setGradePaperHook([&] {
        window.examRun().gradePaper();
        examinee.graded();
    });

    // Orders from the run, one line each on standard input.
    QSocketNotifier orders(STDIN_FILENO, QSocketNotifier::Read);
    // A read may end inside a line: after "start\nhan" the start is carried out and "han" waits
    // for the rest.
    QByteArray pending;
    QObject::connect(&orders, &QSocketNotifier::activated, &orders, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // At end of input the descriptor stays readable, so the notifier would keep firing if left
        // enabled.
        if (n <= 0) {
            // The run is gone: nothing more will come.
            orders.setEnabled(false);
            examinee.quit();
            return;
        }
        pending.append(buffer, n);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray order = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (order == "start")
                examinee.start();
            else if (order == "handin")
                examinee.handIn();
            else if (order == "quit")
                examinee.quit();
        }
    });
    QTimer::singleShot(0, &examinee, [&] { examinee.logIn(); });
    return QApplication::exec();
}

} // namespace examload
