#pragma once

#include "platform/rowfilter.h"

#include <QDate>
#include <QString>

#include <optional>

// What the examiner chose to narrow the question pool: the chapter and section from the tree and
// the positions and texts of the filter lists. A chapter or section text that begins with "<"
// stands for no choice.
struct PoolChoice
{
    QString chapter;
    QString section;
    bool typeChosen = false;
    QString type;
    int difficulty = 0;    // 0 any, 1 to 5
    int levelPosition = 0; // 0 any level
    QString level;
    int datePosition = 0; // 0 any date, 1 within a year, 2 within three years
    QDate today;
};

namespace poolfilter {

// The filter of the pool for a choice; nothing while no chapter is chosen. Every name is
// compared as a value.
std::optional<RowFilter> forChoice(const PoolChoice &choice);
// The earliest date of entry that a date position keeps (365 or 1095 days before today).
QDate earliestDate(const QDate &today, int datePosition);
// True for the texts that stand for no choice ("<所有章>", "<节> 请从章节树中选择" ...).
bool isNoChoice(const QString &text);

} // namespace poolfilter
