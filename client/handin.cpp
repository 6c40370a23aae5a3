#include "client/handin.h"

using namespace Qt::StringLiterals;

namespace handin {

QString question(int notLeftCount)
{
    if (notLeftCount > 1)
        return u"还有 "_s + QString::number(notLeftCount - 1)
               + u" 道试题没有作答，是否确认交卷？"_s;
    return u"是否确认交卷？"_s;
}

Tick countDown(int minutes)
{
    const qint64 left = qint64(minutes) - 1;
    if (left <= 0)
        return {0, true};
    return {int(left), false};
}

} // namespace handin
