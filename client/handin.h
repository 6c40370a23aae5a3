#pragma once

#include <QString>

// The hand-in question and the exam's minute count-down.
namespace handin {

// The question asked at hand-in, given how many questions were never left (the one shown
// included): more than one names the number of the others.
QString question(int notLeftCount);

struct Tick
{
    int minutes = 0;        // the minutes left after this one
    bool askHandIn = false; // the time has run out: ask the hand-in question
};

// One minute of the count-down from the minutes left.
Tick countDown(int minutes);

} // namespace handin
