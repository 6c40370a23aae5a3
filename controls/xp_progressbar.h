#pragma once

#include "controls/progressbarplan.h"

#include <QFont>
#include <QImage>
#include <QWidget>

class PropertyStore;
class QPainter;

// A progress bar drawn in full into an off-screen buffer and shown in one copy: a white trough in
// a three-ring grey frame with rounded corners, a fill with lighter edge bands cut into 8-pixel
// blocks, continuous, or a three-block searching chaser, and an optional centred text.
//
// Only Value, ShowText, a paint request and construction redraw; after changing the other
// properties the host calls DrawProgressBar (or sets Value).
class XP_ProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(quint32 Color READ color WRITE setColor)
    Q_PROPERTY(QFont Font READ textFont WRITE setTextFont)
    Q_PROPERTY(int Min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int Orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(int Scrolling READ scrolling WRITE setScrolling)
    Q_PROPERTY(bool ShowText READ showText WRITE setShowText)
    Q_PROPERTY(int Value READ value WRITE setValue)

public:
    explicit XP_ProgressBar(QWidget *parent = nullptr);
    ~XP_ProgressBar() override;

    void DrawProgressBar();
    // Copies a rectangle of the buffer to target at xDst, yDst; a width or height below 1 means
    // the buffer's full width or height.
    void pDraw(
        QPainter &target, int xSrc, int ySrc, int widthSrc, int heightSrc, int xDst, int yDst) const;

    quint32 color() const { return m_settings.color; }
    void setColor(quint32 color); // system colours are translated before they are stored
    QFont textFont() const { return m_font; }
    void setTextFont(const QFont &font);
    // The window whose client area gives the bar's size; the bar itself unless set.
    QWidget *hwnd() const { return m_hwnd; }
    void setHwnd(QWidget *window);
    // The surface drawing goes to: the buffer, or the window when no buffer could be made.
    QPaintDevice *hdc();
    // Makes sure a buffer of the window's current size exists and draws into it.
    void setHdc(QPaintDevice *unused = nullptr);
    int min() const { return m_settings.min; }
    void setMin(int min);
    int max() const { return m_settings.max; }
    void setMax(int max);
    int orientation() const { return m_settings.orientation; }
    void setOrientation(int orientation);
    int scrolling() const { return m_settings.scrolling; }
    void setScrolling(int scrolling);
    bool showText() const { return m_settings.showText; }
    void setShowText(bool show);
    int value() const { return m_settings.value; }
    void setValue(int value);

    void writeProperties(PropertyStore &store) const;
    void readProperties(const PropertyStore &store);

    bool hasBackBuffer() const { return m_bufferPresent; }
    QSize backBufferSize() const { return m_buffer.size(); }
    // The drawing of the last DrawProgressBar.
    const ProgressBarPlan &lastPlan() const { return m_plan; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Returns whether a buffer exists afterwards.
    bool EnsureBackBuffer(int width, int height);
    bool CreateBackBuffer(int width, int height);
    void FreeBackBuffer();
    void SetRoundRegion(const QRect &rect, QWidget *window);
    void playBack(QPainter &painter) const;
    QRect clientRect() const;

    ProgressBarSettings m_settings;
    QFont m_font;
    QWidget *m_hwnd = nullptr;
    QImage m_buffer;
    bool m_bufferPresent = false;
    ProgressBarPlan m_plan;
};
