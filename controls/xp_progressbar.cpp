#include "controls/xp_progressbar.h"

#include "controls/fallbackfont.h"
#include "controls/olecolor.h"
#include "platform/propertystore.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

const QString kColorKey = u"Color"_s;
const QString kMaxKey = u"Max"_s;
const QString kMinKey = u"Min"_s;
const QString kOrientationKey = u"Orientation"_s;
const QString kScrollingKey = u"Scrolling"_s;
const QString kShowTextKey = u"ShowText"_s;
const QString kValueKey = u"Value"_s;

constexpr int kDefaultMax = 100;
constexpr qreal kTextPointSize = 8;

// Plays a gradient back: each row (down) or column (across) takes the colour of its distance
// from the first colour's edge.
void paintGradient(QPainter &painter, const PaintStep &step)
{
    const Edges &r = step.rect;
    const int length = step.down ? r.height() : r.width();
    const QColor from = bgrcolor::toColor(step.color);
    const QColor to = bgrcolor::toColor(step.color2);
    for (int i = 0; i < length; ++i) {
        const double t = double(i) / length;
        const QColor c(int(from.red() + (to.red() - from.red()) * t),
                       int(from.green() + (to.green() - from.green()) * t),
                       int(from.blue() + (to.blue() - from.blue()) * t));
        if (step.down)
            painter.fillRect(QRect(r.left, r.top + i, r.width(), 1), c);
        else
            painter.fillRect(QRect(r.left + i, r.top, 1, r.height()), c);
    }
}

void paintOutline(QPainter &painter, const Edges &r, const QColor &color)
{
    if (r.isEmpty())
        return;
    painter.fillRect(QRect(r.left, r.top, r.width(), 1), color);
    painter.fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), color);
    painter.fillRect(QRect(r.left, r.top, 1, r.height()), color);
    painter.fillRect(QRect(r.right - 1, r.top, 1, r.height()), color);
}

} // namespace

XP_ProgressBar::XP_ProgressBar(QWidget *parent)
    : QWidget(parent)
    , m_font(fallbackFont(u"Tahoma"_s, kTextPointSize))
    , m_hwnd(this)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setHdc();
    m_settings.max = kDefaultMax;
    m_settings.min = 0;
    m_settings.value = 0;
    m_settings.orientation = 0;
    m_settings.scrolling = 0;
    m_settings.color = olecolor::TranslateColor(bgrcolor::kHighlight);
    DrawProgressBar();
}

XP_ProgressBar::~XP_ProgressBar()
{
    FreeBackBuffer();
}

QRect XP_ProgressBar::clientRect() const
{
    return m_hwnd ? m_hwnd->rect() : rect();
}

void XP_ProgressBar::DrawProgressBar()
{
    const QRect client = clientRect();
    m_plan = progressbar::plan({0, 0, client.width(), client.height()}, m_settings);
    if (m_bufferPresent) {
        QPainter painter(&m_buffer);
        playBack(painter);
    }
    // The copy to the window happens in the paint that this asks for.
    update();
}

void XP_ProgressBar::playBack(QPainter &painter) const
{
    for (const PaintStep &step : m_plan.steps) {
        switch (step.kind) {
        case PaintStep::Solid:
            if (!step.rect.isEmpty())
                painter.fillRect(step.rect.toRect(), bgrcolor::toColor(step.color));
            break;
        case PaintStep::Gradient:
            if (!step.rect.isEmpty())
                paintGradient(painter, step);
            break;
        case PaintStep::Outline:
            paintOutline(painter, step.rect, bgrcolor::toColor(step.color));
            break;
        case PaintStep::Pixel:
            painter.fillRect(QRect(step.rect.left, step.rect.top, 1, 1),
                             bgrcolor::toColor(step.color));
            break;
        case PaintStep::Text:
            painter.save();
            painter.setFont(m_font);
            painter.setPen(bgrcolor::toColor(step.color));
            painter.drawText(step.rect.toRect(), Qt::AlignCenter | Qt::TextSingleLine, step.text);
            painter.restore();
            break;
        }
    }
}

void XP_ProgressBar::pDraw(
    QPainter &target, int xSrc, int ySrc, int widthSrc, int heightSrc, int xDst, int yDst) const
{
    if (m_buffer.isNull())
        return;
    const int w = widthSrc < 1 ? m_buffer.width() : widthSrc;
    const int h = heightSrc < 1 ? m_buffer.height() : heightSrc;
    target.drawImage(QPoint(xDst, yDst), m_buffer, QRect(xSrc, ySrc, w, h));
}

void XP_ProgressBar::paintEvent(QPaintEvent *)
{
    const QRect client = clientRect();
    m_plan = progressbar::plan({0, 0, client.width(), client.height()}, m_settings);
    QPainter painter(this);
    if (m_bufferPresent) {
        {
            QPainter bufferPainter(&m_buffer);
            playBack(bufferPainter);
        }
        pDraw(painter, 0, 0, client.width(), client.height(), 0, 0);
    } else {
        playBack(painter);
    }
    SetRoundRegion(rect(), this);
}

void XP_ProgressBar::resizeEvent(QResizeEvent *)
{
    setHdc();
}

void XP_ProgressBar::SetRoundRegion(const QRect &rect, QWidget *window)
{
    const QRegion region = progressbar::roundRegion({0, 0, rect.right() + 1, rect.bottom() + 1});
    // The region only changes with the size; setting it again would ask for another paint.
    if (window->mask() != region)
        window->setMask(region);
}

bool XP_ProgressBar::EnsureBackBuffer(int width, int height)
{
    if (m_bufferPresent) {
        // The buffer never shrinks: growing in one direction keeps the size in the other.
        if (m_buffer.height() < height || m_buffer.width() < width)
            return CreateBackBuffer(qMax(width, m_buffer.width()), qMax(height, m_buffer.height()));
        return true;
    }
    if (width > 0 && height > 0)
        return CreateBackBuffer(width, height);
    return false;
}

bool XP_ProgressBar::CreateBackBuffer(int width, int height)
{
    FreeBackBuffer();
    QImage buffer(width, height, QImage::Format_RGB32);
    if (buffer.isNull()) // out of memory: draw straight to the window
        return false;
    m_buffer = std::move(buffer);
    m_bufferPresent = true;
    return true;
}

void XP_ProgressBar::FreeBackBuffer()
{
    m_buffer = QImage();
    m_bufferPresent = false;
}

QPaintDevice *XP_ProgressBar::hdc()
{
    if (m_bufferPresent)
        return &m_buffer;
    return this;
}

void XP_ProgressBar::setHdc(QPaintDevice *)
{
    const QRect client = clientRect();
    m_bufferPresent = EnsureBackBuffer(client.width(), client.height());
}

void XP_ProgressBar::setColor(quint32 color)
{
    m_settings.color = olecolor::TranslateColor(color);
}

void XP_ProgressBar::setTextFont(const QFont &font)
{
    m_font = font;
}

void XP_ProgressBar::setHwnd(QWidget *window)
{
    m_hwnd = window;
}

void XP_ProgressBar::setMin(int min)
{
    m_settings.min = min;
}

void XP_ProgressBar::setMax(int max)
{
    m_settings.max = max;
}

void XP_ProgressBar::setOrientation(int orientation)
{
    m_settings.orientation = orientation;
}

void XP_ProgressBar::setScrolling(int scrolling)
{
    m_settings.scrolling = scrolling;
}

void XP_ProgressBar::setShowText(bool show)
{
    m_settings.showText = show;
    DrawProgressBar();
}

void XP_ProgressBar::setValue(int value)
{
    m_settings.value = value;
    DrawProgressBar();
}

void XP_ProgressBar::writeProperties(PropertyStore &store) const
{
    store.writeProperty(kColorKey, m_settings.color, bgrcolor::kHighlight);
    store.writeProperty(kMaxKey, m_settings.max, kDefaultMax);
    store.writeProperty(kMinKey, m_settings.min, 0);
    store.writeProperty(kOrientationKey, m_settings.orientation, 0);
    store.writeProperty(kScrollingKey, m_settings.scrolling, 0);
    store.writeProperty(kShowTextKey, m_settings.showText, false);
    store.writeProperty(kValueKey, m_settings.value, 0);
}

void XP_ProgressBar::readProperties(const PropertyStore &store)
{
    setColor(store.readProperty(kColorKey, bgrcolor::kHighlight).toUInt());
    setMax(store.readProperty(kMaxKey, kDefaultMax).toInt());
    setMin(store.readProperty(kMinKey, 0).toInt());
    setOrientation(store.readProperty(kOrientationKey, 0).toInt());
    setScrolling(store.readProperty(kScrollingKey, 0).toInt());
    setShowText(store.readProperty(kShowTextKey, false).toBool());
    setValue(store.readProperty(kValueKey, 0).toInt());
}
