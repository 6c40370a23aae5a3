#include "server/composition/strategyrows.h"

#include "common/pathtext.h"
#include "common/tolong.h"
#include "platform/grid.h"
#include "platform/recordset.h"
#include "platform/rowfilter.h"
#include "server/composition/poolfilter.h"
#include "server/composition/selectiongrid.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace strategyrows {

namespace {

using namespace selectiongrid;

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
    choice.section = Any; // compared below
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

// The header look of the type and count columns; the score column keeps the default look.
void styleHeader(Grid &flex, int row)
{
    flex.setRow(row);
    flex.setCol(ColType);
    flex.setCellForeColor(HeaderTypeColor);
    flex.setCellFontBold(true);
    flex.setCol(ColCount);
    flex.setCellForeColor(HeaderCountColor);
    flex.setCellFontBold(true);
    flex.setCellAlignment(Grid::AlignCenterCenter);
}

} // namespace

AddedRow addrow(Grid &flex, Recordset &pool, const QString &str1, const QString &curTX)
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

    const QString score = fields.size() > kScoreField ? fields.at(kScoreField) : QString();
    const int row = flex.rows();
    flex.setRows(row + 1);
    flex.setTextMatrix(row, ColChapter, fields.at(0));
    flex.setTextMatrix(row, ColSection, fields.at(1));
    flex.setTextMatrix(row, ColDifficulty, fields.at(2));
    flex.setTextMatrix(row, ColLevel, fields.at(3));
    flex.setTextMatrix(row, ColMatches, QString::number(matches));
    flex.setTextMatrix(row, ColCount, countText);
    flex.setTextMatrix(row, ColIdsAll, idPool(pool));
    flex.setTextMatrix(row, ColScore, score);

    AddedRow added;
    added.count = toLong(countText);
    added.points = qint64(added.count) * toLong(score);
    return added;
}

Totals load(Grid &flex, Recordset &pool, const QStringList &lines)
{
    // The window adds its next row from the pool's filter, which must stay the window's own.
    const RowFilter windowFilter = pool.filter();
    flex.setRows(flex.fixedRows());
    Totals totals;
    int header = -1;
    qint64 groupCount = 0;
    auto closeGroup = [&] {
        if (header >= 0 && groupCount != 0)
            flex.setTextMatrix(header, ColCount, QString::number(groupCount));
        totals.count += groupCount;
        groupCount = 0;
    };
    QString type;
    for (const QString &line : lines) {
        if (line.contains(u'\t')) {
            const AddedRow added = addrow(flex, pool, line, type);
            groupCount += added.count;
            totals.points += added.points;
            continue;
        }
        closeGroup();
        type = trimSpaces(line);
        header = flex.rows();
        flex.setRows(header + 1);
        flex.setTextMatrix(header, ColType, line);
        styleHeader(flex, header);
    }
    closeGroup();
    pool.setFilter(windowFilter);
    return totals;
}

} // namespace strategyrows
