#pragma once

#include "platform/twips.h"
#include "server/ribbon/qozribbon.h"

#include <QPainter>
#include <QTest>
#include <QWidget>

#include <memory>

// A borderless host window holding one ribbon, shown on the offscreen platform, with helpers that
// point at the ribbon's elements.
class RibbonTestHost : public QWidget
{
public:
    explicit RibbonTestHost(int width = 900)
        : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        resize(width, 480);
        move(100, 80);
        ribbon = new QozRibbon(this);
    }

    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        closeHoverShownAtClose = ribbon->scene().isVisible(QStringLiteral("Endon"));
        QWidget::closeEvent(event);
    }

    bool showAndWait()
    {
        show();
        return QTest::qWaitForWindowExposed(this);
    }

    const RibbonElement &element(const QString &name, int index = 0) const
    {
        const RibbonElement *e = ribbon->scene().find(name, index);
        if (!e)
            qFatal("no element %s(%d)", qPrintable(name), index);
        return *e;
    }
    bool shown(const QString &name, int index = 0) const
    {
        return ribbon->scene().isVisible(name, index);
    }
    // A pixel inside the element, away from its edges.
    QPoint pointOn(const QString &name, int index = 0) const
    {
        return ribbon->pixelRect(element(name, index)).center();
    }
    void hover(const QString &name, int index = 0) { hoverAt(pointOn(name, index)); }
    void hoverAt(QPoint at)
    {
        // Moves always change the position, so that every one reaches the ribbon.
        QTest::mouseMove(ribbon, at + QPoint(1, 0));
        QTest::mouseMove(ribbon, at);
    }
    void click(const QString &name, int index = 0)
    {
        QTest::mouseClick(ribbon, Qt::LeftButton, {}, pointOn(name, index));
    }

    QozRibbon *ribbon = nullptr;
    int closes = 0;
    bool closeHoverShownAtClose = false;
};

// Label texts measured as 60 twips (4 px) a character, one line 240 twips high in the 9.75 pt
// design font and 180 in the 6.75 pt one: the sizes the layout examples are written in.
inline QSizeF fixedMeasure(const QString &text, const QFont &font)
{
    return {60.0 * text.size(), font.pixelSize() >= 13 ? 240.0 : 180.0};
}

// A plain square picture of the given size in pixels.
inline QPixmap squarePicture(int pixels, QColor colour = Qt::darkCyan)
{
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(colour);
    return pixmap;
}
