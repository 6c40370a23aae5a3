#pragma once

#include "tools/samplebank.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

// The benchmarks' bank of 100,000 questions over 20 chapters of 6 sections, six types, four
// levels and four years of entry dates.
namespace largebank {

inline constexpr int questionCount = 100000;
inline constexpr int chapterCount = 20;
inline constexpr int sectionsPerChapter = 6;

QStringList types();
QStringList levels();
QString chapterName(int c);
QString sectionName(int s);
SampleBank make(const QDate &today);
// Writes the bank file and marks every question usable, as the bank check would.
bool write(const QString &file, const QDate &today, QString *error);

// A bare engine connection on the bank file, keyed with the bank password.
sqlite3 *openBare(const QString &file);
// Steps a statement to its end, reading every column as the engine returns it; the row count.
qint64 stepAll(sqlite3_stmt *stmt);

} // namespace largebank
