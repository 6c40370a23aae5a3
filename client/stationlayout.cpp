/*
 * Converts the four values of a Place from twips to pixels, each on its own.
 */
#include "client/stationlayout.h"

#include "platform/twips.h"

namespace stationlayout {

QRect toPixels(const Place &place)
{
    return QRect(twips::toPixels(place.left),
                 twips::toPixels(place.top),
                 twips::toPixels(place.width),
                 twips::toPixels(place.height));
}

} // namespace stationlayout
