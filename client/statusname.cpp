#include "client/statusname.h"

using namespace Qt::StringLiterals;

QString statusName(const QString &name)
{
    if (name.size() <= MaxStatusNameLength)
        return name;
    qsizetype keep = MaxStatusNameLength - 1;
    // A character outside the basic plane is never cut in half.
    if (name.at(keep - 1).isHighSurrogate())
        --keep;
    return name.left(keep) + u"…"_s;
}
