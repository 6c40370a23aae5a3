#include "client/colourkey.h"

#include "platform/bgrcolor.h"

#include <QBitmap>
#include <QEvent>
#include <QImage>
#include <QWidget>

ColourKey::ColourKey(QWidget *window, quint32 keyColour)
    : QObject(window)
    , m_window(window)
    , m_key(bgrcolor::toColor(keyColour).rgb())
{
    window->installEventFilter(this);
}

void ColourKey::apply()
{
    if (!m_window)
        return;
    m_window->clearMask();
    const QImage look = m_window->grab().toImage();
    const QRegion shown = regionWithout(look, m_key);
    // A window without pixels of the key colour keeps no mask at all.
    if (shown == QRegion(look.rect()))
        return;
    m_window->setMask(shown);
}

QRegion ColourKey::regionWithout(const QImage &image, QRgb key)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // The mask image marks the key's pixels; as a bitmap they are the ones left out.
    return QRegion(QBitmap::fromImage(rgb.createMaskFromColor(key, Qt::MaskInColor)));
}

bool ColourKey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        apply();
    return false;
}
