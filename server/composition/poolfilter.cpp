/*
 * Turns the examiner's choices into conditions on the question table, adding none for a filter
 * left at its neutral position.
 */
#include "server/composition/poolfilter.h"

using namespace Qt::StringLiterals;

namespace poolfilter {

bool isNoChoice(const QString &text)
{
    return text.startsWith(u'<');
}

QDate earliestDate(const QDate &today, int datePosition)
{
    // 2p - 1 maps positions 1 and 2 to 1 and 3 years of 365 days; leap days are not counted.
    return today.addDays(qint64(-365) * (2 * datePosition - 1));
}

std::optional<RowFilter> forChoice(const PoolChoice &choice)
{
    if (isNoChoice(choice.chapter))
        return std::nullopt;
    RowFilter filter;
    filter.equals(u"章"_s, choice.chapter);
    if (!isNoChoice(choice.section))
        filter.equals(u"节"_s, choice.section);
    if (choice.typeChosen)
        filter.equals(u"题型"_s, choice.type);
    if (choice.difficulty > 0)
        filter.equals(u"难度"_s, choice.difficulty);
    if (choice.levelPosition > 0)
        filter.equals(u"适用级别"_s, choice.level);
    if (choice.datePosition > 0)
        filter.onOrAfter(u"添加日期"_s, earliestDate(choice.today, choice.datePosition));
    // Added whatever was chosen, so rows with another value here stay out.
    filter.equals(u"屏蔽标志"_s, 0);
    return filter;
}

} // namespace poolfilter
