#pragma once

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QRgb>

class QImage;
class QWidget;

// A window through whose pixels of one colour the screen behind shows: the window's mask is the
// region of all its other pixels, taken again from what the window shows whenever its size
// changes.
class ColourKey : public QObject
{
    Q_OBJECT

public:
    // `keyColour` is a &HBBGGRR value.
    ColourKey(QWidget *window, quint32 keyColour);

    // Takes the mask from the window's present look.
    void apply();

    // The pixels of `image` that do not have the colour `key`.
    static QRegion regionWithout(const QImage &image, QRgb key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    QRgb m_key;
};
