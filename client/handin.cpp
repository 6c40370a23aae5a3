/*
 * Computes the hand-in texts from plain values and keeps no state between calls.
 */
#include "client/handin.h"

#include "common/tolong.h"

using namespace Qt::StringLiterals;

namespace handin {

QString question(int notLeftCount)
{
    if (notLeftCount > 1)
        return u"还有 "_s + QString::number(notLeftCount - 1)
               + u" 道试题没有作答，是否确认交卷？"_s;
    return u"是否确认交卷？"_s;
}

Tick countDown(const QString &minutes)
{
    const qint64 left = qint64(toLong(minutes)) - 1;
    // A label of "1" already ends here as "0".
    if (left <= 0)
        return {u"0"_s, true};
    return {QString::number(left), false};
}

} // namespace handin
