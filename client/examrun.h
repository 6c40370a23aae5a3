#pragma once

#include "client/examstate.h"
#include "platform/office/wordapplication.h"

#include <QObject>
#include <QString>

#include <memory>

class AnswerPanelView;
class Ceping;
class ColourKey;
class QKeyEvent;

namespace keypad {
class KeyPreview;
}

// The exam on the station window: the start, the paper, one question at a time in the office's
// exam document, the answers stored in the exam's state when a question is left, the
// numeric keypad, the count-down, the hand-in, self-grading with the score report, the result
// and details view, and the answer display.
//
// The exam's state is one value (examstate.h); the window's grid, progress and time labels and the
// start-and-details button show it. Hand-in acts only while the exam runs. The office is the
// window's: it is started by the exam's start and closed with the window.
class ExamRun : public QObject
{
    Q_OBJECT

public:
    explicit ExamRun(Ceping &window);
    ~ExamRun() override;

    // How the office is started: on screen on a station, headless for tests and benchmarks.
    void setOfficeOptions(const office::WordApplication::Options &options)
    {
        m_officeOptions = options;
    }

    // The start and details button.
    void Command8_Click();
    // Starts and prepares the office; false when it failed (the box was shown).
    bool KS_Start();
    void loadPaper();
    void FirstLoadTi();
    void loadTi(int iFlag);
    void showLabel2();
    void loadDoc(int row);
    // The local path text of a question's document from its file-name value.
    QString tiDocPath(const QString &value) const;

    void Command1_Click();
    void Command2_Click();
    void nextTi();
    void Flex_Click();
    void Timer2_Timer();
    void Form_KeyUp(const QKeyEvent &event);

    void recordKey();
    void Command7_Click();
    void gradePaper();
    void Command4_Click();

    const ExamState &state() const { return m_state; }
    // The minutes left, shown in the time label.
    void setMinutesLeft(int minutes);
    bool handInPending() const { return m_handInPending; }

private:
    void undoStart();
    // "GETANS|000": the hand-in's request for the key, and its repetition.
    void requestKey();
    QString paperIndexPath() const;
    void showPaper();
    void showCell(int row, int column);
    void showMinutes();

    Ceping &w;
    office::WordApplication::Options m_officeOptions{.headless = false};
    // The paper's title, the title of the office's window during the exam.
    QString m_paperTitle;
    ColourKey *m_colourKey = nullptr;
    keypad::KeyPreview *m_keys = nullptr;
    std::unique_ptr<AnswerPanelView> m_panels;
    ExamState m_state;
    // The exam's minutes as the server last sent them.
    int m_examMinutes = 0;
    bool m_handInPending = false;
    bool m_asking = false;
};
