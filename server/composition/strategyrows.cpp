#include "server/composition/strategyrows.h"

#include "common/pathtext.h"
#include "common/tolong.h"
#include "platform/grid.h"
#include "platform/recordset.h"
#include "platform/rowfilter.h"
#include "server/composition/selectioncolumns.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace strategyrows {

namespace {

namespace col = selectioncolumns;

constexpr quint32 kTypeColor = 0x993300;
constexpr quint32 kCountColor = 0xFF0000;
constexpr int kMaxDraw = 100;
constexpr int kMinFields = 5;
constexpr int kScoreField = 7; // the eighth field, from 0

// A field that names no restriction ("<不限>").
bool isAny(const QString &field)
{
    return field.startsWith(u'<');
}

std::optional<int> wholeNumber(const QString &field)
{
    bool ok = false;
    const int value = trimSpaces(field).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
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

void styleHeader(Grid &flex, int row)
{
    flex.setRow(row);
    flex.setCol(col::Type);
    flex.setCellForeColor(kTypeColor);
    flex.setCellFontBold(true);
    flex.setCol(col::Count);
    flex.setCellForeColor(kCountColor);
    flex.setCellFontBold(true);
    flex.setCellAlignment(Grid::AlignCenterCenter);
}

} // namespace

AddedRow addrow(Grid &flex, Recordset &pool, const QString &str1, const QString &curTX)
{
    const QStringList fields = str1.split(u'\t');
    if (fields.size() < kMinFields || isAny(fields.at(0)))
        return {};
    const QString &chapter = fields.at(0);
    const QString &section = fields.at(1);
    const QString &difficulty = fields.at(2);
    const QString &level = fields.at(3);
    const QString &countText = fields.at(4);
    const QString score = fields.size() > kScoreField ? fields.at(kScoreField) : QString();

    RowFilter filter;
    filter.equals(u"章"_s, chapter).equals(u"题型"_s, curTX);
    if (!isAny(section))
        filter.like(u"节"_s, section, RowFilter::Match::Pattern);
    if (!isAny(difficulty)) {
        const std::optional<int> value = wholeNumber(difficulty);
        if (!value)
            return {};
        filter.equals(u"难度"_s, *value);
    }
    if (!isAny(level))
        filter.equals(u"适用级别"_s, level);
    if (!pool.setFilter(filter))
        return {};

    const int matches = pool.recordCount();
    const std::optional<int> count = wholeNumber(countText);
    if (matches == 0 || !count || *count < 1 || *count > std::min(matches, kMaxDraw))
        return {};

    const int row = flex.rows();
    flex.setRows(row + 1);
    flex.setTextMatrix(row, col::Chapter, chapter);
    flex.setTextMatrix(row, col::Section, section);
    flex.setTextMatrix(row, col::Difficulty, difficulty);
    flex.setTextMatrix(row, col::Level, level);
    flex.setTextMatrix(row, col::Matches, QString::number(matches));
    flex.setTextMatrix(row, col::Count, countText);
    flex.setTextMatrix(row, col::IdsAll, idPool(pool));
    flex.setTextMatrix(row, col::Score, score);

    AddedRow added;
    added.count = toLong(countText);
    added.points = qint64(added.count) * toLong(score);
    return added;
}

Totals load(Grid &flex, Recordset &pool, const QStringList &lines)
{
    flex.setRows(flex.fixedRows());
    Totals totals;
    int header = -1;
    qint64 groupCount = 0;
    auto closeGroup = [&] {
        if (header >= 0 && groupCount != 0)
            flex.setTextMatrix(header, col::Count, QString::number(groupCount));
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
        flex.setTextMatrix(header, col::Type, line);
        styleHeader(flex, header);
    }
    closeGroup();
    return totals;
}

} // namespace strategyrows
