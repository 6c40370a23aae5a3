#pragma once

#include <QPixmap>

// The station's program icon, drawn once: the picture of the window's Image1 and the window icon.
QPixmap stationIcon();
