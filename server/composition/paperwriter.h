#pragma once

#include "server/paperdispatch.h"

#include <QString>
#include <QStringList>

#include <optional>

class DbConnection;
class Form1;
class Grid;

// Writes one examinee's paper files into the program folder's "DATALIST": the transfer list
// "<A>.txt", the paper index "<A>_ASK.txt" and the key file "<A>_key.txt" (A = the admission
// number), drawn from the selection grid of the paper settings. This is the work of the paper
// settings window's MakeSJ after its editors are committed.
//
// The selection grid: row 0 is the heading; a row whose column 1 is not empty heads a question
// type, every other row is a detail row with the matches in column 6, the count to draw in
// column 7, the id pool in column 9 and the score of each question in column 10.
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
        Grid &flex;
        // The question count shown under the grid (lblTishu).
        qint32 N = 0;
        // Check1 "试卷不相同": every examinee gets a draw of its own.
        bool differentPapers = true;
        QString ticket;
        // Set by the first paper of same-paper mode, never cleared.
        bool &paperMadeFlag;
        const DbConnection &bankCnn;
        // Native path of the program folder's DATALIST.
        QString dataList;
    };

    // The largest question count of a paper.
    static constexpr qint32 MaxQuestions = 200;
    // The box that refuses a paper of more than MaxQuestions questions.
    static void tooManyQuestionsBox();

    PaperOutcome MakeSJ(const Input &in);
    // The same for the examinee on the main window's slot curSlot, with its bank, its
    // paperMadeFlag and its program folder's DATALIST.
    PaperOutcome MakeSJ(Form1 &form1, Grid &flex, qint32 N, bool differentPapers);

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
