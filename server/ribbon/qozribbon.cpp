/*
 * Draws the ribbon band at the top of its host window and lets that band move, maximise, minimise
 * and close the window. Added rows go into m_model, m_layout turns them into elements of m_scene,
 * and painting and hit tests read the scene. Tabs, groups and buttons therefore need a refresh()
 * after they are added, while a top button is placed at once. A pointer event is turned into
 * twips, matched to an element and passed to that element's entry in the handler table, which
 * changes the hover looks in m_feedback, acts on the host or emits a signal. Signal receivers may
 * rebuild the rows, so element pointers must not be kept across an emit.
 */
#include "server/ribbon/qozribbon.h"

#include "platform/propertystore.h"
#include "platform/twips.h"
#include "server/ribbon/ribbondesign.h"
#include "server/ribbon/ribbonnames.h"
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

// In twips, as are all sizes in the scene; widget sizes are converted to pixels at the point of
// use.
constexpr float kBandHeight = ribbondesign::kControlHeight;

// The keys of the persisted properties.
const QString kCaptionKey = u"Caption"_s;
const QString kPictureKey = u"Picture"_s;
const QString kShowCustomMenuKey = u"ShowCustomMenu"_s;

} // namespace

QozRibbon::QozRibbon(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, Qt reports moves only while a button is held, and the hover looks would
    // not follow the pointer.
    setMouseTracking(true);
    // Qt then does not clear the background first; paintEvent has to cover the whole widget, which
    // its opening fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ribbondesign::addDesignElements(m_scene);

    // Start-up: an empty model, then the caption bar laid out and the empty tab row and groups.
    userControlResize();
    m_layout.buildTabs();
    m_layout.buildCats();
    // Raised after the builds, so that the logo stands in front of what they placed.
    m_scene.bringToFront(ribbonname::Logo);
    watchHost();
}

QozRibbon::~QozRibbon() = default;

QSize QozRibbon::sizeHint() const
{
    // The width is the one of the last layout, which follows the host and not the content.
    return {twips::toPixels(m_width), twips::toPixels(kBandHeight)};
}

// Programming interface

void QozRibbon::setCaption(const QString &caption)
{
    // Stored before the layout below, because layoutBand is given m_caption.
    m_caption = caption;
    emit propertyChanged(kCaptionKey);
    userControlResize();
}

QPixmap QozRibbon::picture() const
{
    // The logo element in the scene is the only place the picture is kept; without that element
    // the result is a null pixmap.
    const RibbonElement *logo = m_scene.find(ribbonname::Logo);
    return logo ? logo->picture : QPixmap();
}

void QozRibbon::setPicture(const QPixmap &picture)
{
    // The logo takes its picture's size; it is centred again at the next layout.
    m_scene.setPicture(ribbonname::Logo, 0, picture);
    emit propertyChanged(kPictureKey);
    update();
}

void QozRibbon::setShowCustomMenu(bool show)
{
    // Only stored here: layoutBand receives the flag at the next layout, for instance through
    // refresh() or a resize of the host.
    m_showCustomMenu = show;
    emit propertyChanged(kShowCustomMenuKey);
}

void QozRibbon::refresh()
{
    // The same order as at start-up: the band with its new width first, then the tabs, then the
    // groups.
    userControlResize();
    m_layout.buildTabs();
    m_layout.buildCats();
    update();
}

qint16 QozRibbon::addTab(const QString &id, const QString &caption)
{
    // Changes the model alone, so many rows can be added before a single refresh(). OutOfRange
    // means that the model refused the row.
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
    // A refused row leaves the scene untouched.
    if (!m_model.appendTopButton(id, caption))
        return OutOfRange;
    // The row just appended is the last one, so with three top buttons the new one has index 2.
    // The picture goes to the layout only; the model is given just the id and the caption.
    m_layout.placeTopButton(m_model.topButtonCount() - 1, caption, picture);
    update();
    return Added;
}

// Persisted properties

void QozRibbon::initProperties()
{
    m_caption.clear();
    m_showCustomMenu = false;
}

void QozRibbon::readProperties(const PropertyStore &store)
{
    // Caption and menu flag are set directly, without propertyChanged and without a layout; they
    // show at the next layout.
    m_caption = store.readProperty(kCaptionKey, QString()).toString();
    m_showCustomMenu = store.readProperty(kShowCustomMenuKey, false).toBool();
    QPixmap logo;
    const QByteArray png = store.readProperty(kPictureKey, QByteArray()).toByteArray();
    if (!png.isEmpty())
        logo.loadFromData(png, "PNG");
    // Called even when nothing was stored or the bytes are no PNG: the null pixmap then replaces
    // the logo shown before. Unlike the two values above, this emits propertyChanged.
    setPicture(logo);
}

void QozRibbon::writeProperties(PropertyStore &store) const
{
    store.writeProperty(kCaptionKey, m_caption, QString());
    // Stays empty when there is no logo, which equals the default passed to writeProperty below
    // and the one readProperties falls back to.
    QByteArray png;
    const QPixmap logo = picture();
    if (!logo.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
    }
    store.writeProperty(kPictureKey, png, QByteArray());
    store.writeProperty(kShowCustomMenuKey, m_showCustomMenu, false);
}

void QozRibbon::setTextMeasure(RibbonScene::TextMeasure measure)
{
    m_scene.setTextMeasure(std::move(measure));
}

// Host window

QWidget *QozRibbon::host() const
{
    // The top-level window around the ribbon, or the ribbon itself while it has no parent. It is
    // asked for anew each time, since a change of parent can change it.
    return window();
}

void QozRibbon::watchHost()
{
    QWidget *current = host();
    // Called again for the same host, this leaves the filter as it is.
    if (current == m_watchedHost)
        return;
    // The old host must lose the filter, or this ribbon would go on receiving the events of a
    // window it no longer belongs to.
    if (m_watchedHost)
        m_watchedHost->removeEventFilter(this);
    m_watchedHost = current;
    // A ribbon that is its own window needs no filter: resizeEvent already starts the layout.
    if (current != this)
        current->installEventFilter(this);
}

QozRibbon::HostWindowState QozRibbon::hostWindowState() const
{
    const Qt::WindowStates state = host()->windowState();
    // Tested first because a window minimised from the maximised state can carry both flags, and
    // it counts as minimised.
    if (state & Qt::WindowMinimized)
        return HostWindowState::Minimised;
    // Full screen counts as maximised, so the title area cannot drag such a window and the
    // maximise button restores it.
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return HostWindowState::Maximised;
    return HostWindowState::Normal;
}

bool QozRibbon::eventFilter(QObject *watched, QEvent *event)
{
    // The ribbon keeps the host's inner width, as the host is resized by whatever means.
    if (watched == m_watchedHost && event->type() == QEvent::Resize)
        userControlResize();
    // The event is only observed; the host still gets it.
    return QWidget::eventFilter(watched, event);
}

bool QozRibbon::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        // The filter moves to the new host before the layout, which then takes the new host's
        // width.
        watchHost();
        userControlResize();
        break;
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const QPointF at = toTwips(help->pos());
        const RibbonElement *hit = m_scene.elementAt(float(at.x()), float(at.y()));
        if (hit && !hit->toolTip.isEmpty()) {
            // The rectangle ties the tip to this element: Qt hides it once the pointer leaves that
            // area, even inside the same ribbon.
            QToolTip::showText(help->globalPos(), hit->toolTip, this, pixelRect(*hit));
        } else {
            QToolTip::hideText();
            // Ignored, so that Qt can offer the help event to the parent widget.
            event->ignore();
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

// Layout

void QozRibbon::userControlResize()
{
    // The resize() below can send a resizeEvent before it returns; the flag stops that event, or
    // one from the host, from starting a second layout inside this one.
    if (m_inLayout)
        return;
    m_inLayout = true;
    // The control takes the band's height and the host's inner width.
    m_width = float(twips::fromPixels(host() == this ? width() : host()->width()));
    // The widget takes its new size before the elements are laid out for the same m_width.
    resize(twips::toPixels(m_width), twips::toPixels(kBandHeight));
    m_layout.layoutBand(m_width, m_caption, m_showCustomMenu);
    m_inLayout = false;
    update();
}

// Tab strip

void QozRibbon::tabMouseClick(int index)
{
    // The clicked tab gets its selected look first, then becomes the active one in the model, and
    // only then are the groups built, so that they are built for the new tab. An index outside the
    // model leaves the active tab as it was.
    m_feedback.showSelectedTab(index);
    if (index >= 0 && index < m_model.tabCount())
        m_model.setActiveTab(m_model.tab(index).id);
    m_layout.buildCats();
}

// Caption bar: dragging and the window buttons

void QozRibbon::barraMouseDown(QPointF at, QPointF global)
{
    // The press point is relative to the title area, in twips. Its y is taken through a 16-bit
    // integer while x keeps its fraction.
    m_dragX = float(at.x());
    m_dragY = RibbonLayout::toInteger16(float(at.y()));
    m_dragActive = true;
    m_dragPressGlobal = global;
    // Position of the host at the press. It stays fixed for the whole drag, because each move is
    // worked out from here and not from the move before, so rounding errors do not add up.
    m_dragHostStart = host()->pos();

    // Where only the window system may move windows, hand the drag over to it.
    if (QGuiApplication::platformName().startsWith(u"wayland"_s)) {
        // Once the window system has taken the drag, the ribbon's own moves must stop. If it
        // refuses, m_dragActive stays true and barraMouseMove carries on.
        if (QWindow *window = host()->windowHandle(); window && window->startSystemMove())
            m_dragActive = false;
    }
}

void QozRibbon::barraMouseMove(QPointF global)
{
    // Also runs for a plain hover over the title area, where no drag is active and only the reset
    // at the end applies.
    if (m_dragActive && hostWindowState() != HostWindowState::Maximised) {
        // The pointer's position as it would be relative to the title area had the window stayed
        // where it was at the press: the host follows the displacement since the press.
        const QPointF moved = (global - m_dragPressGlobal) * twips::kPerPixel;
        // Example: pressed at x 300 and moved right by 150 twips gives x 450; the host then goes
        // to hostLeft - (300 - 450), which is 150 twips right of its start.
        const float x = m_dragX + float(moved.x());
        const float y = float(m_dragY) + float(moved.y());
        const auto hostLeft = float(twips::fromPixels(m_dragHostStart.x()));
        const auto hostTop = float(twips::fromPixels(m_dragHostStart.y()));
        host()->move(twips::toPixels(hostLeft - (m_dragX - x)),
                     twips::toPixels(hostTop - (float(m_dragY) - y)));
    }
    m_feedback.reset(RibbonFeedback::Kind::Nothing);
}

void QozRibbon::maxonClick()
{
    QWidget *window = host();
    // Works as a toggle and changes only the flags concerned: restoring clears maximised and full
    // screen together, maximising also clears minimised.
    if (hostWindowState() == HostWindowState::Maximised)
        window->setWindowState(window->windowState()
                               & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    else
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    // The window changes size under the pointer, so the button may no longer be there; its lit
    // look is taken away without waiting for a move.
    m_scene.hide(ribbonname::Maxon);
    userControlResize();
}

void QozRibbon::minonClick()
{
    QWidget *window = host();
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    // A minimised window gets no further move that would clear the lit look, so it would still
    // show when the window comes back.
    m_scene.hide(ribbonname::Minon);
    update();
}

void QozRibbon::endonClick()
{
    // The look is cleared before the close, since nothing of this object may be used after it. If
    // the host refuses to close, the button is already back to its normal look.
    m_scene.hide(ribbonname::Endon);
    update();
    host()->close();
}

// Pointer delivery: each event goes to the front-most shown element under the pointer; while
// a button is held, to the element that took the press.

QPointF QozRibbon::toTwips(QPointF pixels) const
{
    // The middle of the pixel, so that a point is inside an element exactly where it is drawn.
    return (QPointF(std::floor(pixels.x()), std::floor(pixels.y())) + QPointF(0.5, 0.5))
           * twips::kPerPixel;
}

// What each element does with the pointer, by element name; an element without an entry, or an
// event without a handler, changes nothing. A move or click that is handled repaints the ribbon.
const QHash<QString, QozRibbon::PointerHandlers> &QozRibbon::pointerHandlers()
{
    using Kind = RibbonFeedback::Kind;
    using R = QozRibbon;
    using E = RibbonElement;
    // Moves over the band's plain pieces take every hover look away.
    const PointerHandlers plainBand{
        .move = [](R &r, const E &, QPointF) { r.m_feedback.reset(Kind::Nothing); }};
    // Built once and shared by all ribbons, which is why the handlers take the ribbon as an
    // argument and capture nothing. For the window buttons, the customise button and the group
    // launchers, the resting element handles the move and its lit counterpart the click. Elements
    // that exist once per row share one entry, and e.index tells the rows apart.
    static const QHash<QString, PointerHandlers> table = {
        {ribbonname::Barra,
         {.move = [](R &r, const E &, QPointF global) { r.barraMouseMove(global); },
          .down = [](R &r, const E &, QPointF at, QPointF global) { r.barraMouseDown(at, global); },
          .up = [](R &r, const E &) { r.m_dragActive = false; },
          .doubleClick = [](R &r, const E &) { r.maxonClick(); }}},
        {ribbonname::Barra2, plainBand},
        {ribbonname::BarraLeft, plainBand},
        {ribbonname::BarraRight, plainBand},
        {ribbonname::RibbonTopRight, plainBand},
        {ribbonname::Minoff,
         {.move
          = [](R &r, const E &, QPointF) { r.m_feedback.windowButtonHover(ribbonname::Minon); }}},
        {ribbonname::Maxoff,
         {.move
          = [](R &r, const E &, QPointF) { r.m_feedback.windowButtonHover(ribbonname::Maxon); }}},
        {ribbonname::Endoff,
         {.move
          = [](R &r, const E &, QPointF) { r.m_feedback.windowButtonHover(ribbonname::Endon); }}},
        {ribbonname::Minon, {.click = [](R &r, const E &) { r.minonClick(); }}},
        {ribbonname::Maxon, {.click = [](R &r, const E &) { r.maxonClick(); }}},
        // Closing may end the ribbon with its host: nothing may touch it afterwards.
        {ribbonname::Endon, {.click = [](R &r, const E &) { r.endonClick(); }, .closesHost = true}},
        {ribbonname::RibbonTopCustom,
         {.move = [](R &r, const E &, QPointF) { r.m_feedback.customiseHover(); }}},
        {ribbonname::RibbonTopCustom_over, {.click = [](R &r, const E &) { emit r.customClick(); }}},
        {ribbonname::ButtonRibbon, {.click = [](R &r, const E &) { emit r.mainMenuClick(); }}},
        {ribbonname::TabMouse,
         {.move = [](R &r, const E &e, QPointF) { r.m_feedback.tabHover(e.index); },
          .click = [](R &r, const E &e) { r.tabMouseClick(e.index); }}},
        {ribbonname::CatMouse,
         {.move = [](R &r, const E &e, QPointF) { r.m_feedback.groupHover(e.index); },
          .click = [](R &r, const E &e) { r.m_feedback.groupClick(e.index); }}},
        {ribbonname::Cat_Dlg_on,
         {.move = [](R &r, const E &e, QPointF) { r.m_feedback.launcherHover(e.index); }}},
        {ribbonname::Cat_Dlg_over, {.click = [](R &r, const E &e) { r.catDlgClick(e.index); }}},
        {ribbonname::ButMouse,
         {.move = [](R &r, const E &e, QPointF) { r.m_feedback.buttonHover(e.index); },
          .down =
              [](R &r, const E &e, QPointF, QPointF) {
                  r.m_feedback.buttonPressed(e.index, true);
                  // dispatchDown and dispatchUp do not repaint, unlike moves and clicks, so a
                  // handler that changes a look has to ask for it.
                  r.update();
              },
          .up =
              [](R &r, const E &e) {
                  r.m_feedback.buttonPressed(e.index, false);
                  r.update();
              },
          .click = [](R &r, const E &e) { r.butMouseClick(e.index, e.tag); }}},
        {ribbonname::TBMouse,
         {.move = [](R &r, const E &e, QPointF) { r.m_feedback.quickAccessHover(e.index); },
          .click = [](R &r, const E &e) { r.tbMouseClick(e.index); }}},
    };
    return table;
}

const QozRibbon::PointerHandlers *QozRibbon::handlersOf(const RibbonElement &element)
{
    const QHash<QString, PointerHandlers> &table = pointerHandlers();
    const auto it = table.constFind(element.name);
    // The pointer stays valid because the table is never changed after it is built. Null means
    // that the element does not react to the pointer.
    return it == table.cend() ? nullptr : &*it;
}

void QozRibbon::dispatchMove(const RibbonElement &e, QPointF global)
{
    const PointerHandlers *handlers = handlersOf(e);
    // Leaves before the repaint, so moving over elements without a move handler costs no drawing.
    if (!handlers || !handlers->move)
        return;
    handlers->move(*this, e, global);
    update();
}

void QozRibbon::dispatchDown(const RibbonElement &e, QPointF at, QPointF global)
{
    // Coordinates in `at` are relative to the element, while `global` is the screen position in
    // pixels.
    if (const PointerHandlers *handlers = handlersOf(e); handlers && handlers->down)
        handlers->down(*this, e, at, global);
}

void QozRibbon::dispatchUp(const RibbonElement &e)
{
    if (const PointerHandlers *handlers = handlersOf(e); handlers && handlers->up)
        handlers->up(*this, e);
}

void QozRibbon::dispatchClick(const RibbonElement &e)
{
    const PointerHandlers *handlers = handlersOf(e);
    if (handlers && handlers->click) {
        // The handler may close the host, and the host's handler of a signal may rebuild the rows:
        // the element is not used once the handler ran.
        const bool closesHost = handlers->closesHost;
        // `e` may belong to a row that the handler removes, and after a close this ribbon itself
        // may be gone, so the repaint below is skipped in that case.
        handlers->click(*this, e);
        if (closesHost)
            return;
    }
    update();
}

void QozRibbon::dispatchDoubleClick(const RibbonElement &e)
{
    if (const PointerHandlers *handlers = handlersOf(e); handlers && handlers->doubleClick)
        handlers->doubleClick(*this, e);
}

void QozRibbon::butMouseClick(int index, const QString &id)
{
    // Copies: the host's handler runs inside the emit and may rebuild the rows.
    const RibbonElement *caption = m_scene.find(ribbonname::Button_Caption, index);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): `id` may refer into the rows.
    const QString buttonId = id;
    // A button without a caption element still reports its click, with an empty text.
    const QString text = caption ? caption->text : QString();
    emit buttonClick(buttonId, text);
}

void QozRibbon::catDlgClick(int index)
{
    // The group's id is the tag of its caption element. Without that element there is nothing to
    // report and no signal is sent.
    if (const RibbonElement *caption = m_scene.find(ribbonname::Cat_Caption, index)) {
        // Copied before the emit, because the receiver may rebuild the groups and with them this
        // element.
        const QString id = caption->tag;
        const QString text = caption->text;
        emit catClick(id, text);
    }
}

void QozRibbon::tbMouseClick(int index)
{
    // An index past the model's rows sends nothing. The row is copied, as the receiver of the
    // signal may change the model.
    if (index < m_model.topButtonCount()) {
        const RibbonModel::TopButton button = m_model.topButton(index);
        emit menuClick(button.id, button.caption);
    }
}

void QozRibbon::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = toTwips(event->position());
    // The first button pressed chooses the element; a further button pressed while one is held
    // goes to the element that took the first press.
    if (event->buttons() == event->button()) {
        // Also drops a capture left over when the release of an earlier press never arrived.
        m_capture = {};
        m_releaseEndsDoubleClick = false;
    }
    // A capture index of 0 or more means that an element holds the pointer. It is kept as name and
    // index and looked up each time, since a pointer would dangle after the rows are rebuilt.
    const RibbonElement *hit = m_capture.index >= 0
                                   ? m_scene.find(m_capture.name, m_capture.index)
                                   : m_scene.elementAt(float(at.x()), float(at.y()));
    if (!hit)
        return;
    // Any mouse button captures, although only the left one can end in a click.
    if (m_capture.index < 0)
        m_capture = {hit->name, hit->index};
    // Turns the point into one inside the element: a press at (1000, 200) on an element whose
    // origin is (900, 0) arrives as (100, 200).
    const QPointF origin = m_scene.surfaceOrigin(*hit);
    dispatchDown(*hit, at - origin, event->globalPosition());
}

void QozRibbon::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = toTwips(event->position());
    const RibbonElement *target = nullptr;
    // A drag that leaves the title area thus keeps moving the window. If the captured element no
    // longer exists, the move goes to nobody.
    if (event->buttons() != Qt::NoButton && m_capture.index >= 0)
        target = m_scene.find(m_capture.name, m_capture.index);
    else
        target = m_scene.elementAt(float(at.x()), float(at.y()));
    if (target)
        dispatchMove(*target, event->globalPosition());
}

void QozRibbon::mouseReleaseEvent(QMouseEvent *event)
{
    // The press hit no element, so its release has no meaning here either.
    if (m_capture.index < 0)
        return;
    const Target captured = m_capture;
    // With two buttons held, releasing one keeps the capture for the other.
    if (event->buttons() == Qt::NoButton)
        m_capture = {};
    // Read and cleared in one step, so that the flag affects this release and no later one.
    const bool afterDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);

    const RibbonElement *target = m_scene.find(captured.name, captured.index);
    if (!target)
        return;
    // Comes before the click and wherever the pointer is, so a pressed button or a drag ends even
    // when the release is outside the element.
    dispatchUp(*target);

    // A click is a left-button press and release on the same element.
    target = m_scene.find(captured.name, captured.index);
    // The element was looked up again because the up handler has run in between; one that is gone
    // or hidden by now takes no click.
    if (!target || !target->visible || event->button() != Qt::LeftButton || afterDoubleClick)
        return;
    const QPointF at = toTwips(event->position()) - m_scene.surfaceOrigin(*target);
    // The right and lower edges are excluded: with a width of 300, 299 is inside and 300 is not.
    if (at.x() >= 0 && at.x() < target->width && at.y() >= 0 && at.y() < target->height)
        dispatchClick(*target);
}

void QozRibbon::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF at = toTwips(event->position());
    const RibbonElement *hit = m_scene.elementAt(float(at.x()), float(at.y()));
    if (!hit)
        return;
    // The first release cleared the capture, so it is set again here for the second release to
    // find its element. A double-click on a ribbon button therefore emits buttonClick once, at the
    // first release, and the second one only runs the up handler.
    if (m_capture.index < 0)
        m_capture = {hit->name, hit->index};
    // The second press of a double-click is no press of its own, and its release no click.
    m_releaseEndsDoubleClick = true;
    dispatchDoubleClick(*hit);
}

void QozRibbon::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A size given from outside, by a parent's layout for example, is replaced by the band's own
    // height and the host's width.
    if (!m_inLayout)
        userControlResize();
}

// Painting: draws the elements from back to front, as the layout left them.

QRect QozRibbon::pixelRect(const RibbonElement &element) const
{
    const QPointF origin = m_scene.surfaceOrigin(element);
    const int x0 = twips::toPixels(origin.x());
    const int y0 = twips::toPixels(origin.y());
    // Both edges are converted, not the width: an element ending at twip 1000 and its neighbour
    // starting there get the same pixel, with no gap or overlap between them.
    const int x1 = twips::toPixels(origin.x() + element.width);
    const int y1 = twips::toPixels(origin.y() + element.height);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void QozRibbon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Covers every pixel, also those no element draws on.
    p.fillRect(rect(), ribbonskin::colour(Colour::LogoBox));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const RibbonElement *e : m_scene.paintOrder()) {
        if (!e->visible)
            continue;
        // Keeps the clip, font and pen of one element from reaching the next; each way out of the
        // loop body after this needs its restore().
        p.save();
        if (!e->parent.isEmpty()) {
            const RibbonElement *box = m_scene.find(e->parent);
            // An element inside a box is drawn only while that box exists and is shown, whatever
            // its own visible flag says.
            if (!box || !box->visible) {
                p.restore();
                continue;
            }
            // Parts that reach beyond the box are cut off at its edge.
            p.setClipRect(pixelRect(*box));
        }
        const QRect r = pixelRect(*e);
        switch (e->kind) {
        case RibbonElement::Kind::Image:
            if (!e->picture.isNull()) {
                // Stretched pictures fill the element's rectangle; others keep their own size and
                // start at its top left corner.
                if (e->stretch)
                    p.drawPixmap(r, e->picture);
                else
                    p.drawPixmap(r.topLeft(), e->picture);
            }
            break;
        case RibbonElement::Kind::Label:
            p.setFont(e->font);
            p.setPen(e->color);
            // Text wider than the label is not cut at the label's edge, so a slightly short
            // measurement loses no letters; the clip of a parent box still applies.
            p.drawText(r,
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                       e->text);
            break;
        case RibbonElement::Kind::PictureBox:
            p.fillRect(r, e->color);
            break;
        case RibbonElement::Kind::HotSpot:
            // A hot spot leaves no mark on the band.
            break;
        }
        p.restore();
    }
}
