#pragma once

#include "server/composition/selectionrows.h"

#include <QString>
#include <QStringList>

#include <optional>

// Composition strategy files: the type groups and detail rows of the selection rows saved under a
// name, one file per strategy in the bank folder's "zujuan", with the extension ".obzj". GBK text,
// every line ended by CR LF, in the order of the rows:
//   group header:  " " type                              (a header row's type cell)
//   detail line:   chapter TAB section TAB difficulty TAB level TAB count TAB "  " TAB "  " TAB score
//                  (the score may be empty)
// and one empty line after the last row. Ids, matching counts and dates are not kept: applying a
// strategy draws the matches from the question pool of the moment.
//
// Paths are in the programs' own form ("\"-separated, mdbDir ending in "\"); files are reached
// through nativepath. A strategy name is one plain file name inside "zujuan": nameProblem() says
// why a name cannot be one, and every caller checks it before a name reaches a path.
namespace strategyfile {

// mdbDir & "zujuan\".
QString folder(const QString &mdbDir);
// mdbDir & "zujuan\" & name & ".obzj".
QString path(const QString &mdbDir, const QString &name);
// The part of a strategy path after its last "\": the file name with its extension.
QString fileName(const QString &zjname);

// Why `name` cannot name a strategy file (the text of the box that refuses it), or the empty text
// when it can: not "." or "..", none of \ / : * ? " < > | nor any control character, and short
// enough that name & ".obzj" fits a file name.
QString nameProblem(const QString &name);
// Shows nameProblem() in a box when there is one. True when the name can be used.
bool checkName(const QString &name);

// The strategy names: the files of "zujuan" matching "*.obzj", without their last 5 characters,
// in the order of the folder listing. A missing folder gives an empty list.
QStringList names(const QString &mdbDir);

// The file's bytes for the rows.
QByteArray contents(const SelectionRows &rows);

struct Result
{
    bool ok = false;
    QString error; // why the file could not be read, written or deleted
};

// Writes the rows to the strategy file `zjname`, creating its folder when missing. The file is
// replaced only once the new one is complete: a failed write leaves an earlier one as it was.
Result write(const SelectionRows &rows, const QString &zjname);
// write(), telling the examiner in a box when it fails. True when the file was written.
bool save(const SelectionRows &rows, const QString &zjname);

// The lines of a strategy file up to the first line that is empty after trimming its blanks (the
// closing empty line, or a blank line in the middle, ends the reading). Lines may end in CR LF,
// LF or CR. Nothing when the file cannot be read; `error` then says why.
std::optional<QStringList> readLines(const QString &zjname, QString *error = nullptr);
// readLines(), telling the examiner in a box when it fails.
std::optional<QStringList> load(const QString &zjname);

// Deletes the strategy file, without asking; a box tells the examiner when it fails.
bool remove(const QString &zjname);

} // namespace strategyfile
