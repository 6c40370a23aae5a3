#pragma once

#include <QString>

// One exam station of the exam load run, in a process of its own: the real station window on a
// program folder of its own, with its own office (headless), driven as an examinee drives it
// (login fields and the connect button, the start button, an answer on every question, the
// next button, the hand-in button with its question answered Yes).
//
// It talks to the run on its standard channels, one line each. It writes "login" once the
// server accepted it, "paper" when every file is here, "started", "answered <n> shown <m>" after
// the last question (m: the questions found in the office's exam document), "score <shown score>"
// after grading, "fail <reason>" when a step did not work and "closed" when the server closed the
// connection. It reads "start" (press the start button, as the examinees do when the examiner says
// so), "handin" (press the hand-in button) and "quit" (close the window, which quits the office,
// and end).
namespace examload {

struct StationRole
{
    QString programFolder;
    quint16 port = 0;
    QString ticket;
    QString name;
};

int runStation(const StationRole &role);

} // namespace examload
