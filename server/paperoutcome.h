#pragma once

#include <QString>

// What became of one examinee's paper files when the dispatch asked for them.
struct PaperOutcome
{
    enum class Kind {
        Made,    // the transfer list, paper index and key file are in place
        NotMade, // nothing was written (a limit, nothing drawn); older files stay as they were
        Failed,  // a file could not be written; older files stay whole, or none is left
    };
    Kind kind = Kind::NotMade;
    // Failed: the file that could not be written (native path), when it was a file.
    QString file;
    // Failed: why. NotMade: the limit that refused the paper, which the examiner is shown;
    // empty when there was simply nothing to draw.
    QString reason;

    static PaperOutcome made() { return {Kind::Made, {}, {}}; }
    static PaperOutcome notMade(const QString &limit = {}) { return {Kind::NotMade, {}, limit}; }
    static PaperOutcome failed(const QString &file, const QString &reason)
    {
        return {Kind::Failed, file, reason};
    }
};
