#pragma once

#include <QString>

// The finished paper settings: what every examinee's station is told before its paper files (the
// six data lines of the dispatch) and the title the score record is saved under.
struct PaperValues
{
    qint32 STtime = 0;
    QString STtitle;
    qint32 STzongfen = 0;
    QString STnd;
    qint32 STnums = 0;
    qint32 ShowFen = 0;
};
