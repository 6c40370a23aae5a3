#pragma once

#include "tools/samplebank.h"

#include <QDate>
#include <QString>

#include <optional>

// Reads the description of a sample bank (samples/bank/samplebank.txt explains its lines) and
// expands it into every question. Dates count back from today. On a fault, error names the line.
std::optional<SampleBank> readSampleBank(const QString &text, const QDate &today, QString *error);

// The same for the description in the file at path (UTF-8); a file that cannot be read is a fault.
std::optional<SampleBank> readSampleBankFile(const QString &path,
                                             const QDate &today,
                                             QString *error);

// The 试题文件名 of generated question n of the chapter with number chapterNumber (from 1): the
// one place that names the question documents of the sample bank.
QString sampleFileName(int n, int chapterNumber);
