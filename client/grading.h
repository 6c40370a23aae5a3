#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Self-grading of the objective questions at hand-in, on the exam's question rows (columns in
// stationgrid.h): the key goes into the key column, every question row gets its mark and the
// score and the wrong questions' IDs are collected for the score report.
namespace grading {

inline const QString MarkRight = QStringLiteral("√");
inline const QString MarkWrong = QStringLiteral("×");
inline const QString MarkNoKey = QStringLiteral("?");
inline const QString MarkNotObjective = QStringLiteral("-");

struct Result
{
    qint32 score = 0;
    QString wrongList; // each wrong question's ID followed by ","
};

// Choice ("选") and true/false ("判断", "是非") questions are graded; the others are judged by
// the examinee.
bool isObjective(const QString &type);

// The lines of a key file (GBK, CR LF), each without its leading and trailing blanks. A missing
// or unreadable file gives no lines.
QStringList readKeyFile(const QString &path);

// Line j of the key goes into question row j + 1 (rows.at(j)); lines beyond the last question row
// are ignored and rows without a line keep what they hold. Then every question row is marked: "-"
// not objective, "?" objective with an empty key, "√" answer equal to the key (letter case counts),
// "×" otherwise. Each right answer adds its score (column 3), the sum rounded to a whole number
// after every addition, halves to the even neighbour.
Result gradePaper(QList<QStringList> &rows, const QStringList &keyLines);

// The argument of the score report "UPFENSHU|": the score, a TAB and the wrong list.
QString scoreArgument(const Result &result);

// x rounded to a whole number, an exact half to the even neighbour, held to the 32-bit range.
qint32 roundHalfEven(double x);

} // namespace grading
