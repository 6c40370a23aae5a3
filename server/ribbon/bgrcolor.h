#pragma once

#include <QColor>
#include <QtGlobal>

// Colours of the window layouts are written as &HBBGGRR: red in the low byte, blue in the third.
constexpr QRgb bgrToRgb(quint32 bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline QColor bgrColor(quint32 bgr)
{
    return QColor(bgrToRgb(bgr));
}
