#pragma once

#include "server/composition/selectionrows.h"
#include "server/paperoutcome.h"

#include <QString>
#include <QStringList>

#include <optional>

class DbConnection;

// Writes one examinee's paper files into the program folder's "DATALIST": the transfer list
// "<A>.txt", the paper index "<A>_ASK.txt" and the key file "<A>_key.txt" (A = the admission
// number), drawn from the detail rows of the selection rows: each draws its count (at most its
// matches) from its id pool, every question worth the row's score.
//
// All three files are GBK text with CR LF after every line. They are written under temporary
// names and put in place together, so that an examinee has the older files or the new ones,
// never a mix. With differentPapers off (same-paper mode) the first paper made is kept and
// every later examinee gets the same questions under its own name.
class PaperWriter
{
public:
    struct Input
    {
        const SelectionRows &rows;
        // The question count of the rows (the settings' total).
        qint32 N = 0;
        // Check1 "试卷不相同": every examinee gets a draw of its own.
        bool differentPapers = true;
        QString ticket;
        // Same-paper mode: the first paper was made (the caller sets it once a paper is made
        // with differentPapers off).
        bool paperMadeFlag = false;
        const DbConnection &bankCnn;
        // Native path of the program folder's DATALIST.
        QString dataList;
    };

    // The largest question count of a paper.
    static constexpr qint32 MaxQuestions = 200;
    // Why a paper of more than MaxQuestions questions is refused.
    static QString tooManyQuestions();

    // The paper's files. NotMade with a reason: a limit the examiner is told of in a box.
    PaperOutcome MakeSJ(const Input &in);

private:
    struct Paper
    {
        // Lines without their CR LF; the transfer list without its first line, which names the
        // examinee's own paper index.
        QStringList index;
        QStringList documents;
        QStringList keys;
    };

    PaperOutcome draw(const Input &in, Paper &paper);
    PaperOutcome write(const Input &in, const Paper &paper);

    // The paper of same-paper mode, once it is made.
    std::optional<Paper> m_samePaper;
};
