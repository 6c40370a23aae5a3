#pragma once

#include <QString>
#include <QStringList>

// The names of one examinee's paper files in the program folder's "DATALIST", all made from the
// admission number A: the transfer list A ".txt", the paper index A "_ASK.txt", the key file
// A "_key.txt" and the folder A "_ASK", whose files an older paper left go with a new one. The
// paper writer writes each file under its name and TemporarySuffix first. Where the programs
// look a paper file up by name, letter case does not matter.
namespace paperfiles {

inline const QString TemporarySuffix = QStringLiteral(".part");
// Longest name of one file or folder the file system takes, in bytes.
inline constexpr qsizetype MaxNameBytes = 255;

QString transferList(const QString &ticket);
QString paperIndex(const QString &ticket);
QString keyFile(const QString &ticket);
QString indexFolder(const QString &ticket);
// Line 1 of the transfer list: where the station asks for the paper index.
QString indexListLine(const QString &ticket);

// Every name the paper writer makes for the number, temporary names included.
QStringList writtenNames(const QString &ticket);

// Whether the number can name paper files of its own: a plain file name, every written name of
// at most MaxNameBytes bytes, and not ending in "_key" or "_ask" in any letter case, as such a
// number's transfer list would be the key file or paper index of the number before that ending.
bool isUsableTicket(const QString &ticket);

} // namespace paperfiles
