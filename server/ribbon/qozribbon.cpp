#include "server/ribbon/qozribbon.h"

#include "platform/propertystore.h"
#include "platform/twips.h"
#include "server/ribbon/ribbondesign.h"
#include "server/ribbon/ribbonskin.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWindow>

#include <cmath>

using namespace Qt::StringLiterals;
using ribbonskin::Colour;

namespace {

constexpr float kBandHeight = ribbondesign::kControlHeight;

} // namespace

QozRibbon::QozRibbon(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ribbondesign::addDesignElements(m_scene);

    // Start-up: an empty model, then the caption bar laid out and the empty tab row and groups.
    userControlResize();
    m_layout.buildTabs();
    m_layout.buildCats();
    m_scene.bringToFront(u"Logo"_s);
    watchHost();
}

QozRibbon::~QozRibbon() = default;

QSize QozRibbon::sizeHint() const
{
    return {twips::toPixels(m_width), twips::toPixels(kBandHeight)};
}

// ---- Programming interface

void QozRibbon::setCaption(const QString &caption)
{
    m_caption = caption;
    emit propertyChanged(u"Caption"_s);
    userControlResize();
}

QPixmap QozRibbon::picture() const
{
    const RibbonElement *logo = m_scene.find(u"Logo"_s);
    return logo ? logo->picture : QPixmap();
}

void QozRibbon::setPicture(const QPixmap &picture)
{
    // The logo takes its picture's size; it is centred again at the next layout.
    m_scene.setPicture(u"Logo"_s, 0, picture);
    emit propertyChanged(u"Picture"_s);
    update();
}

void QozRibbon::setShowCustomMenu(bool show)
{
    m_showCustomMenu = show;
    emit propertyChanged(u"ShowCustomMenu"_s);
}

void QozRibbon::refresh()
{
    userControlResize();
    m_layout.buildTabs();
    m_layout.buildCats();
    update();
}

qint16 QozRibbon::addTab(const QString &id, const QString &caption)
{
    return m_model.appendTab(id, caption) ? Added : OutOfRange;
}

qint16 QozRibbon::addCat(const QString &id,
                         const QString &tab,
                         const QString &caption,
                         bool dlgButton)
{
    return m_model.appendCat(id, tab, caption, dlgButton) ? Added : OutOfRange;
}

qint16 QozRibbon::addButton(const QString &id,
                            const QString &subCat,
                            const QString &caption,
                            const QPixmap &picture,
                            bool more,
                            const QString &toolTip)
{
    return m_model.appendButton(id, subCat, caption, picture, more, toolTip) ? Added : OutOfRange;
}

qint16 QozRibbon::addTopButton(const QString &id, const QString &caption, const QPixmap &picture)
{
    if (!m_model.appendTopButton(id, caption))
        return OutOfRange;
    m_layout.placeTopButton(m_model.topButtonCount() - 1, caption, picture);
    update();
    return Added;
}

// ---- Persisted properties

void QozRibbon::initProperties()
{
    m_caption.clear();
    m_showCustomMenu = false;
}

void QozRibbon::readProperties(const PropertyStore &store)
{
    m_caption = store.readProperty(u"Caption"_s, QString()).toString();
    m_showCustomMenu = store.readProperty(u"ShowCustomMenu"_s, false).toBool();
    QPixmap logo;
    const QByteArray png = store.readProperty(u"Picture"_s, QByteArray()).toByteArray();
    if (!png.isEmpty())
        logo.loadFromData(png, "PNG");
    setPicture(logo);
}

void QozRibbon::writeProperties(PropertyStore &store) const
{
    store.writeProperty(u"Caption"_s, m_caption, QString());
    QByteArray png;
    const QPixmap logo = picture();
    if (!logo.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
    }
    store.writeProperty(u"Picture"_s, png, QByteArray());
    store.writeProperty(u"ShowCustomMenu"_s, m_showCustomMenu, false);
}

void QozRibbon::setTextMeasure(RibbonScene::TextMeasure measure)
{
    m_scene.setTextMeasure(std::move(measure));
}

// ---- Host window

QWidget *QozRibbon::host() const
{
    return window();
}

void QozRibbon::watchHost()
{
    QWidget *current = host();
    if (current == m_watchedHost)
        return;
    if (m_watchedHost)
        m_watchedHost->removeEventFilter(this);
    m_watchedHost = current;
    if (current != this)
        current->installEventFilter(this);
}

int QozRibbon::hostWindowState() const
{
    const Qt::WindowStates state = host()->windowState();
    if (state & Qt::WindowMinimized)
        return 1;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    return 0;
}

bool QozRibbon::eventFilter(QObject *watched, QEvent *event)
{
    // The ribbon keeps the host's inner width, as the host is resized by whatever means.
    if (watched == m_watchedHost && event->type() == QEvent::Resize)
        userControlResize();
    return QWidget::eventFilter(watched, event);
}

bool QozRibbon::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        watchHost();
        userControlResize();
        break;
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const QPointF at = toTwips(help->pos());
        const RibbonElement *hit = m_scene.elementAt(float(at.x()), float(at.y()));
        if (hit && !hit->toolTip.isEmpty()) {
            QToolTip::showText(help->globalPos(), hit->toolTip, this, pixelRect(*hit));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

// ---- Layout

void QozRibbon::userControlResize()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    // The control takes the band's height and the host's inner width.
    m_width = float(twips::fromPixels(host() == this ? width() : host()->width()));
    resize(twips::toPixels(m_width), twips::toPixels(kBandHeight));
    m_layout.layoutBand(m_width, m_caption, m_showCustomMenu);
    m_inLayout = false;
    update();
}

// ---- Tab strip

void QozRibbon::tabMouseClick(int index)
{
    m_feedback.showSelectedTab(index);
    if (index >= 0 && index < m_model.tabCount())
        m_model.setActiveTab(m_model.tab(index).id);
    m_layout.buildCats();
}

// ---- Caption bar: dragging and the window buttons

void QozRibbon::barraMouseDown(QPointF at, QPointF global)
{
    m_dragX = float(at.x());
    m_dragY = RibbonLayout::toInteger16(float(at.y()));
    m_dragActive = true;
    m_dragPressGlobal = global;
    m_dragHostStart = host()->pos();

    // Where only the window system may move windows, hand the drag over to it.
    if (QGuiApplication::platformName().startsWith(u"wayland"_s)) {
        if (QWindow *window = host()->windowHandle(); window && window->startSystemMove())
            m_dragActive = false;
    }
}

void QozRibbon::barraMouseMove(QPointF global)
{
    if (m_dragActive && hostWindowState() != 2) {
        // The pointer's position as it would be relative to the title area had the window stayed
        // where it was at the press: the host follows the displacement since the press.
        const QPointF moved = (global - m_dragPressGlobal) * twips::kPerPixel;
        const float x = m_dragX + float(moved.x());
        const float y = float(m_dragY) + float(moved.y());
        const float hostLeft = float(twips::fromPixels(m_dragHostStart.x()));
        const float hostTop = float(twips::fromPixels(m_dragHostStart.y()));
        host()->move(twips::toPixels(hostLeft - (m_dragX - x)),
                     twips::toPixels(hostTop - (float(m_dragY) - y)));
    }
    m_feedback.reset(RibbonFeedback::Kind::Nothing);
}

void QozRibbon::maxonClick()
{
    QWidget *window = host();
    if (hostWindowState() == 2)
        window->setWindowState(window->windowState()
                               & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    else
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    m_scene.hide(u"Maxon"_s);
    userControlResize();
}

void QozRibbon::minonClick()
{
    QWidget *window = host();
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    m_scene.hide(u"Minon"_s);
    update();
}

void QozRibbon::endonClick()
{
    m_scene.hide(u"Endon"_s);
    update();
    host()->close();
}

// ---- Pointer delivery: each event goes to the front-most shown element under the pointer; while
// a button is held, to the element that took the press.

QPointF QozRibbon::toTwips(QPointF pixels) const
{
    // The middle of the pixel, so that a point is inside an element exactly where it is drawn.
    return (QPointF(std::floor(pixels.x()), std::floor(pixels.y())) + QPointF(0.5, 0.5))
           * twips::kPerPixel;
}

void QozRibbon::dispatchMove(const RibbonElement &e, QPointF global)
{
    using Kind = RibbonFeedback::Kind;
    const QString &n = e.name;
    if (n == u"Barra"_s)
        barraMouseMove(global);
    else if (n == u"Barra2"_s || n == u"BarraLeft"_s || n == u"BarraRight"_s
             || n == u"RibbonTopRight"_s)
        m_feedback.reset(Kind::Nothing);
    else if (n == u"Minoff"_s)
        m_feedback.windowButtonHover(u"Minon"_s);
    else if (n == u"Maxoff"_s)
        m_feedback.windowButtonHover(u"Maxon"_s);
    else if (n == u"Endoff"_s)
        m_feedback.windowButtonHover(u"Endon"_s);
    else if (n == u"RibbonTopCustom"_s)
        m_feedback.customiseHover();
    else if (n == u"TabMouse"_s)
        m_feedback.tabHover(e.index);
    else if (n == u"CatMouse"_s)
        m_feedback.groupHover(e.index);
    else if (n == u"ButMouse"_s)
        m_feedback.buttonHover(e.index);
    else if (n == u"TBMouse"_s)
        m_feedback.quickAccessHover(e.index);
    else if (n == u"Cat_Dlg_on"_s)
        m_feedback.launcherHover(e.index);
    else
        return; // no handler: the move changes nothing
    update();
}

void QozRibbon::dispatchDown(const RibbonElement &e, QPointF at, QPointF global)
{
    if (e.name == u"Barra"_s) {
        barraMouseDown(at, global);
    } else if (e.name == u"ButMouse"_s) {
        m_feedback.buttonPressed(e.index, true);
        update();
    }
}

void QozRibbon::dispatchUp(const RibbonElement &e)
{
    if (e.name == u"Barra"_s) {
        m_dragActive = false;
    } else if (e.name == u"ButMouse"_s) {
        m_feedback.buttonPressed(e.index, false);
        update();
    }
}

void QozRibbon::dispatchClick(const RibbonElement &e)
{
    // Copies: the host's handler runs inside the emit and may rebuild the rows.
    const QString name = e.name;
    const int index = e.index;
    if (name == u"ButMouse"_s) {
        const RibbonElement *caption = m_scene.find(u"Button_Caption"_s, index);
        const QString id = e.tag;
        const QString text = caption ? caption->text : QString();
        emit buttonClick(id, text);
    } else if (name == u"ButtonRibbon"_s) {
        emit mainMenuClick();
    } else if (name == u"Cat_Dlg_over"_s) {
        if (const RibbonElement *caption = m_scene.find(u"Cat_Caption"_s, index)) {
            const QString id = caption->tag;
            const QString text = caption->text;
            emit catClick(id, text);
        }
    } else if (name == u"CatMouse"_s) {
        m_feedback.groupClick(index);
    } else if (name == u"TBMouse"_s) {
        if (index < m_model.topButtonCount()) {
            const RibbonModel::TopButton button = m_model.topButton(index);
            emit menuClick(button.id, button.caption);
        }
    } else if (name == u"RibbonTopCustom_over"_s) {
        emit customClick();
    } else if (name == u"TabMouse"_s) {
        tabMouseClick(index);
    } else if (name == u"Endon"_s) {
        endonClick();
        return;
    } else if (name == u"Maxon"_s) {
        maxonClick();
    } else if (name == u"Minon"_s) {
        minonClick();
    }
    update();
}

void QozRibbon::dispatchDoubleClick(const RibbonElement &e)
{
    if (e.name == u"Barra"_s)
        maxonClick();
}

void QozRibbon::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = toTwips(event->position());
    // The first button pressed chooses the element; a further button pressed while one is held
    // goes to the element that took the first press.
    if (event->buttons() == event->button()) {
        m_capture = {};
        m_releaseEndsDoubleClick = false;
    }
    const RibbonElement *hit = m_capture.index >= 0
                                   ? m_scene.find(m_capture.name, m_capture.index)
                                   : m_scene.elementAt(float(at.x()), float(at.y()));
    if (!hit)
        return;
    if (m_capture.index < 0)
        m_capture = {hit->name, hit->index};
    const QPointF origin = m_scene.surfaceOrigin(*hit);
    dispatchDown(*hit, at - origin, event->globalPosition());
}

void QozRibbon::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = toTwips(event->position());
    const RibbonElement *target = nullptr;
    if (event->buttons() != Qt::NoButton && m_capture.index >= 0)
        target = m_scene.find(m_capture.name, m_capture.index);
    else
        target = m_scene.elementAt(float(at.x()), float(at.y()));
    if (target)
        dispatchMove(*target, event->globalPosition());
}

void QozRibbon::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_capture.index < 0)
        return;
    const Target captured = m_capture;
    if (event->buttons() == Qt::NoButton)
        m_capture = {};
    const bool afterDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);

    const RibbonElement *target = m_scene.find(captured.name, captured.index);
    if (!target)
        return;
    dispatchUp(*target);

    // A click is a left-button press and release on the same element.
    target = m_scene.find(captured.name, captured.index);
    if (!target || !target->visible || event->button() != Qt::LeftButton || afterDoubleClick)
        return;
    const QPointF at = toTwips(event->position()) - m_scene.surfaceOrigin(*target);
    if (at.x() >= 0 && at.x() < target->width && at.y() >= 0 && at.y() < target->height)
        dispatchClick(*target);
}

void QozRibbon::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF at = toTwips(event->position());
    const RibbonElement *hit = m_scene.elementAt(float(at.x()), float(at.y()));
    if (!hit)
        return;
    if (m_capture.index < 0)
        m_capture = {hit->name, hit->index};
    // The second press of a double-click is no press of its own, and its release no click.
    m_releaseEndsDoubleClick = true;
    dispatchDoubleClick(*hit);
}

void QozRibbon::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_inLayout)
        userControlResize();
}

// ---- Painting: draws the elements from back to front, as the layout left them.

QRect QozRibbon::pixelRect(const RibbonElement &element) const
{
    const QPointF origin = m_scene.surfaceOrigin(element);
    const int x0 = twips::toPixels(origin.x());
    const int y0 = twips::toPixels(origin.y());
    const int x1 = twips::toPixels(origin.x() + element.width);
    const int y1 = twips::toPixels(origin.y() + element.height);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void QozRibbon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), ribbonskin::colour(Colour::LogoBox));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const RibbonElement *e : m_scene.paintOrder()) {
        if (!e->visible)
            continue;
        p.save();
        if (!e->parent.isEmpty()) {
            const RibbonElement *box = m_scene.find(e->parent);
            if (!box || !box->visible) {
                p.restore();
                continue;
            }
            p.setClipRect(pixelRect(*box));
        }
        const QRect r = pixelRect(*e);
        switch (e->kind) {
        case RibbonElement::Kind::Image:
            if (!e->picture.isNull()) {
                if (e->stretch)
                    p.drawPixmap(r, e->picture);
                else
                    p.drawPixmap(r.topLeft(), e->picture);
            }
            break;
        case RibbonElement::Kind::Label:
            p.setFont(e->font);
            p.setPen(e->color);
            p.drawText(r,
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                       e->text);
            break;
        case RibbonElement::Kind::PictureBox:
            p.fillRect(r, e->color);
            break;
        case RibbonElement::Kind::HotSpot:
            break;
        }
        p.restore();
    }
}
