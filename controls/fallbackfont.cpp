#include "controls/fallbackfont.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString cjkFallbackFamily()
{
    return u"Noto Sans CJK SC"_s;
}

QFont fallbackFont(const QString &family, qreal pointSize, int weight)
{
    QFont font;
    font.setFamilies({family, cjkFallbackFamily()});
    font.setPointSizeF(pointSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}
