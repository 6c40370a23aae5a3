#pragma once

#include "server/sessionrecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Score-record files: the score records saved in the program folder's "成绩记录", one file per
// date and paper title ("yyyy-mm-dd" & title & ".txt"), one line per examinee with the record's
// six fields separated by TAB, GBK text, CR LF line ends, no header line. A TAB, CR or LF inside a
// cell (a station's machine ID or name) is written as a blank, so every line keeps six fields.
//
// A title reaches the file name, so characters that cannot stand in a file name there are
// replaced: "\", "/", ":", "*", "?", """, "<", ">", "|" and control characters (NUL included)
// each become "_". The name always begins with the date, so it is never "." or ".." and never
// leaves the folder.
namespace scorerecord {

// The record folder in the programs' own form: appDir & "成绩记录" (no trailing "\").
QString folder(const QString &appDir);
// The record's file name for a date and a paper title.
QString fileName(const QDate &date, const QString &title);
// The title as it stands in a file name.
QString safeTitle(const QString &title);

struct Result
{
    bool ok = false;
    QString path;  // in the programs' own form; the examiner is told its shown form
    QString error; // why the record could not be written
};

// Writes the records, in their order (the score grid's, sorted or not), to the record of that
// date and title, creating the folder when missing. The file is replaced only once the new one is
// complete: a failed write leaves an earlier record of the same name as it was.
Result write(const QList<ScoreRecord> &scores,
             const QString &appDir,
             const QString &title,
             const QDate &date);

// The save button under the score grid: nothing when there is no score; otherwise writes
// today's record and tells the examiner where it went, or that it could not be written and why.
void save(const QList<ScoreRecord> &scores, const QString &appDir, const QString &title);

// The lines of a record file, each cut at TAB. Nothing when the file cannot be read.
std::optional<QList<QStringList>> read(const QString &nativePath, QString *error = nullptr);

} // namespace scorerecord
