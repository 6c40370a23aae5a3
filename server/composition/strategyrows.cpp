#include "server/composition/strategyrows.h"

#include "common/pathtext.h"
#include "common/tolong.h"
#include "platform/recordset.h"
#include "platform/rowfilter.h"
#include "server/composition/poolfilter.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace strategyrows {

namespace {

constexpr int kMaxDraw = 100;
constexpr int kMinFields = 5;
constexpr int kScoreField = 7; // the eighth field, from 0

std::optional<int> wholeNumber(const QString &field)
{
    bool ok = false;
    const int value = trimSpaces(field).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The pool filter of a detail line: the window's own filter for chapter, type, difficulty and
// level (no date), with the section compared as a pattern. Nothing when the difficulty is no
// whole number of 1 or more.
std::optional<RowFilter> lineFilter(const QStringList &fields, const QString &curTX)
{
    PoolChoice choice;
    choice.chapter = fields.at(0);
    choice.section = selectionrows::Any; // compared below
    choice.typeChosen = true;
    choice.type = curTX;
    if (!poolfilter::isNoChoice(fields.at(2))) {
        const std::optional<int> difficulty = wholeNumber(fields.at(2));
        if (!difficulty || *difficulty < 1)
            return std::nullopt;
        choice.difficulty = *difficulty;
    }
    if (!poolfilter::isNoChoice(fields.at(3))) {
        choice.levelPosition = 1;
        choice.level = fields.at(3);
    }
    std::optional<RowFilter> filter = poolfilter::forChoice(choice);
    if (filter && !poolfilter::isNoChoice(fields.at(1)))
        filter->like(u"节"_s, fields.at(1), RowFilter::Match::Pattern);
    return filter;
}

// Blank, then every Id of the rows that pass the pool's filter, each followed by a blank.
QString idPool(const Recordset &pool)
{
    const int idColumn = pool.columnIndex(u"Id"_s);
    QString ids = u" "_s;
    for (int r = 0; r < pool.recordCount(); ++r)
        ids += pool.valueAt(r, idColumn).toString() + u' ';
    return ids;
}

} // namespace

AddedRow addrow(Recordset &pool, const QString &str1, const QString &curTX)
{
    const QStringList fields = str1.split(u'\t');
    if (fields.size() < kMinFields || poolfilter::isNoChoice(fields.at(0)))
        return {};
    const std::optional<RowFilter> filter = lineFilter(fields, curTX);
    if (!filter || !pool.setFilter(*filter))
        return {};

    const int matches = pool.recordCount();
    const QString &countText = fields.at(4);
    const std::optional<int> count = wholeNumber(countText);
    if (matches == 0 || !count || *count < 1 || *count > std::min(matches, kMaxDraw))
        return {};

    SelectionRow row;
    row.chapter = fields.at(0);
    row.section = fields.at(1);
    row.difficulty = fields.at(2);
    row.level = fields.at(3);
    row.matches = QString::number(matches);
    row.count = countText;
    row.ids = idPool(pool);
    row.score = fields.size() > kScoreField ? fields.at(kScoreField) : QString();

    AddedRow added;
    added.count = toLong(countText);
    added.points = qint64(added.count) * toLong(row.score);
    added.row = std::move(row);
    return added;
}

Loaded load(Recordset &pool, const QStringList &lines)
{
    // The window adds its next row from the pool's filter, which must stay the window's own.
    const RowFilter windowFilter = pool.filter();
    Loaded loaded;
    int header = -1;
    qint64 groupCount = 0;
    auto closeGroup = [&] {
        if (header >= 0 && groupCount != 0)
            loaded.rows[header].count = QString::number(groupCount);
        loaded.count += groupCount;
        groupCount = 0;
    };
    QString type;
    for (const QString &line : lines) {
        if (line.contains(u'\t')) {
            AddedRow added = addrow(pool, line, type);
            groupCount += added.count;
            loaded.points += added.points;
            if (added.row)
                loaded.rows.append(std::move(*added.row));
            continue;
        }
        closeGroup();
        type = trimSpaces(line);
        header = int(loaded.rows.size());
        SelectionRow row;
        row.type = line;
        loaded.rows.append(row);
    }
    closeGroup();
    pool.setFilter(windowFilter);
    return loaded;
}

} // namespace strategyrows
