#include "controls/olecolor.h"

namespace olecolor {

quint32 TranslateColor(quint32 color)
{
    if (!isSystemColor(color))
        return color;
    return bgrcolor::fromColor(bgrcolor::toColor(color));
}

} // namespace olecolor
