#include "server/ribbon/qozribbon.h"

#include "platform/propertystore.h"
#include "platform/twips.h"
#include "server/ribbon/ribbonskin.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWindow>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using ribbonskin::Colour;
using ribbonskin::Picture;

namespace {

constexpr float kControlHeight = 2130; // the band's height
constexpr float kTopButtonWidth = 330; // one quick-access button
constexpr float kWindowButtonGap = 80; // between the window buttons
constexpr float kGroupFirstLeft = 120.0f;
constexpr float kButtonTopInset = 60.0f;
constexpr float kButtonGap = 30.0f;
constexpr float kLauncherInset = 15.0f;
constexpr float kLauncherLift = 60.0f;
constexpr float kTabTop = 395;
constexpr float kTabCaptionTop = 455;
const QString kTitleSeparator = u" - "_s;

// Rows of like elements, in the order in which they are created and destroyed.
const QStringList kTabRows = {u"Tab_caption"_s,
                              u"Tab_left"_s,
                              u"Tab_center"_s,
                              u"Tab_right"_s,
                              u"Tab_left_over"_s,
                              u"Tab_center_over"_s,
                              u"Tab_right_over"_s,
                              u"TabMouse"_s};
const QStringList kGroupRows = {u"Cat_Left_off"_s,
                                u"Cat_Center_off"_s,
                                u"Cat_Right_off"_s,
                                u"Cat_Left_on"_s,
                                u"Cat_Center_on"_s,
                                u"Cat_Right_on"_s,
                                u"Cat_Caption"_s,
                                u"Cat_Dlg"_s,
                                u"Cat_Dlg_on"_s,
                                u"Cat_Dlg_over"_s,
                                u"CatMouse"_s};
const QStringList kButtonRows = {u"Button_left"_s,
                                 u"Button_center"_s,
                                 u"Button_right"_s,
                                 u"Button_left_over"_s,
                                 u"Button_center_over"_s,
                                 u"Button_right_over"_s,
                                 u"Button_Icon"_s,
                                 u"Button_Caption"_s,
                                 u"Glip_off"_s,
                                 u"Glip_on"_s,
                                 u"ButMouse"_s};

// To a 16-bit integer: nearest, halves to even; beyond the range the value is held at its end.
qint16 toInteger16(float value)
{
    const float rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<qint16>::min()))
        return std::numeric_limits<qint16>::min();
    if (rounded > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return qint16(rounded);
}

// The design fonts, sized in pixels at 96 dots per inch. The face falls back to a CJK face where
// it is not installed, so that Chinese captions show.
QFont designFont(qreal points)
{
    QFont font;
    font.setFamilies({u"Verdana"_s, u"Noto Sans CJK SC"_s});
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    return font;
}

RibbonElement image(
    const QString &name, Picture picture, float left, float top, bool visible, bool stretch = false)
{
    RibbonElement e;
    e.name = name;
    e.kind = RibbonElement::Kind::Image;
    e.stretch = stretch;
    e.picture = ribbonskin::picture(picture);
    const QSize size = ribbonskin::pictureSize(picture);
    e.left = left;
    e.top = top;
    e.width = float(twips::fromPixels(size.width()));
    e.height = float(twips::fromPixels(size.height()));
    e.visible = visible;
    return e;
}

RibbonElement stretched(const QString &name,
                        Picture picture,
                        float left,
                        float top,
                        float width,
                        float height,
                        bool visible)
{
    RibbonElement e = image(name, picture, left, top, visible, true);
    e.width = width;
    e.height = height;
    return e;
}

RibbonElement hotSpot(
    const QString &name, float left, float top, float width, float height, bool visible)
{
    RibbonElement e;
    e.name = name;
    e.kind = RibbonElement::Kind::HotSpot;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    e.visible = visible;
    return e;
}

RibbonElement label(const QString &name, qreal points, const QColor &colour, float top, bool visible)
{
    RibbonElement e;
    e.name = name;
    e.kind = RibbonElement::Kind::Label;
    e.font = designFont(points);
    e.color = colour;
    e.top = top;
    e.visible = visible;
    return e;
}

} // namespace

QozRibbon::QozRibbon(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    createElements();

    // Start-up: an empty model, then the caption bar laid out and the empty tab row and groups.
    userControlResize();
    buildTabs();
    buildCats();
    front(u"Logo"_s);
    watchHost();
}

QozRibbon::~QozRibbon() = default;

void QozRibbon::createElements()
{
    // Created back to front: the order of creation is the initial stacking order.
    m_scene.add(stretched(u"Barra2"_s, Picture::Band, 90, 0, 315, kControlHeight, true));

    // Element 0 of the tab, group and big-button rows; they lie just in front of the band.
    m_scene.add(stretched(u"Tab_center"_s, Picture::TabCenter, 0, kTabTop, 270, 360, false));
    m_scene.add(image(u"Tab_left"_s, Picture::TabLeft, 0, kTabTop, false));
    m_scene.add(image(u"Tab_right"_s, Picture::TabRight, 0, kTabTop, false));
    m_scene.add(
        stretched(u"Tab_center_over"_s, Picture::TabCenterOver, 0, kTabTop, 270, 360, false));
    m_scene.add(image(u"Tab_left_over"_s, Picture::TabLeftOver, 0, kTabTop, false));
    m_scene.add(image(u"Tab_right_over"_s, Picture::TabRightOver, 0, kTabTop, false));
    m_scene.add(
        label(u"Tab_caption"_s, 9.75, ribbonskin::colour(Colour::TabCaption), kTabCaptionTop, false));
    m_scene.add(hotSpot(u"TabMouse"_s, 0, kTabTop, 735, 360, false));

    m_scene.add(stretched(u"Cat_Center_off"_s, Picture::GroupCenter, 0, 750, 75, 1335, false));
    m_scene.add(image(u"Cat_Left_off"_s, Picture::GroupLeft, kGroupFirstLeft, 750, false));
    m_scene.add(image(u"Cat_Right_off"_s, Picture::GroupRight, 0, 750, false));
    m_scene.add(stretched(u"Cat_Center_on"_s, Picture::GroupCenterOn, 0, 750, 60, 1335, false));
    m_scene.add(image(u"Cat_Left_on"_s, Picture::GroupLeftOn, kGroupFirstLeft, 750, false));
    m_scene.add(image(u"Cat_Right_on"_s, Picture::GroupRightOn, 0, 750, false));
    m_scene.add(
        label(u"Cat_Caption"_s, 9.75, ribbonskin::colour(Colour::GroupCaption), 1800, false));
    m_scene.add(hotSpot(u"CatMouse"_s, kGroupFirstLeft, 750, 1035, 1350, false));
    m_scene.add(image(u"Cat_Dlg"_s, Picture::Launcher, 0, 0, false));
    m_scene.add(image(u"Cat_Dlg_on"_s, Picture::LauncherOn, 0, 0, false));
    m_scene.add(image(u"Cat_Dlg_over"_s, Picture::LauncherOver, 0, 0, false));

    m_scene.add(image(u"Button_left"_s, Picture::ButtonLeft, 0, 0, false));
    m_scene.add(image(u"Button_right"_s, Picture::ButtonRight, 0, 0, false));
    m_scene.add(stretched(u"Button_center"_s, Picture::ButtonCenter, 0, 0, 735, 990, false));
    m_scene.add(image(u"Button_left_over"_s, Picture::ButtonLeftPressed, 0, 0, false));
    m_scene.add(image(u"Button_right_over"_s, Picture::ButtonRightPressed, 0, 0, false));
    m_scene.add(
        stretched(u"Button_center_over"_s, Picture::ButtonCenterPressed, 0, 0, 735, 990, false));
    RibbonElement icon;
    icon.name = u"Button_Icon"_s;
    icon.kind = RibbonElement::Kind::Image;
    icon.width = 615; // the box an icon without picture keeps
    icon.height = 495;
    m_scene.add(icon);
    m_scene.add(
        label(u"Button_Caption"_s, 6.75, ribbonskin::colour(Colour::SystemWindowText), 0, false));
    m_scene.add(image(u"Glip_off"_s, Picture::GlyphOff, 0, 0, false));
    m_scene.add(image(u"Glip_on"_s, Picture::GlyphOn, 0, 0, false));
    m_scene.add(hotSpot(u"ButMouse"_s, 0, 0, 825, 990, false));

    // The fixed pieces of the caption bar, back to front.
    m_scene.add(image(u"BarraLeft"_s, Picture::BandLeft, 0, 0, true));
    m_scene.add(image(u"ButtonRibbonoff"_s, Picture::MainButtonOff, 0, 0, false));
    m_scene.add(image(u"ButtonRibbonover"_s, Picture::MainButtonOver, 0, 0, false));
    m_scene.add(image(u"ButtonRibbonon"_s, Picture::MainButtonOn, 0, 0, false));
    m_scene.add(stretched(u"RibbonTop"_s, Picture::QuickBar, 0, 0, 270, 390, false));
    m_scene.add(image(u"RibbonTopRight"_s, Picture::QuickBarRight, 0, 0, false));
    m_scene.add(label(u"Titulo"_s, 9.75, ribbonskin::colour(Colour::TitleMain), 75, true));
    m_scene.add(hotSpot(u"Barra"_s, 0, 0, 0, 390, true));
    m_scene.add(image(u"Minoff"_s, Picture::MinimiseOff, 0, 0, true));
    m_scene.add(image(u"Maxoff"_s, Picture::MaximiseOff, 0, 0, true));
    m_scene.add(image(u"Endoff"_s, Picture::CloseOff, 0, 0, true));
    m_scene.add(image(u"Minon"_s, Picture::MinimiseOn, 0, 0, false));
    m_scene.add(image(u"Maxon"_s, Picture::MaximiseOn, 0, 0, false));
    m_scene.add(hotSpot(u"ButtonRibbon"_s, 0, 0, 690, 675, true));
    RibbonElement topImage;
    topImage.name = u"RibbonTopImage"_s;
    topImage.kind = RibbonElement::Kind::Image;
    topImage.width = 240;
    topImage.height = 240;
    m_scene.add(topImage);
    m_scene.add(image(u"RibbonTop_over"_s, Picture::QuickButtonOver, 0, 0, false));
    m_scene.add(hotSpot(u"TBMouse"_s, 0, 0, kTopButtonWidth, 390, false));
    m_scene.add(image(u"RibbonTopCustom"_s, Picture::Customise, 0, 0, true));
    m_scene.add(image(u"RibbonTopCustom_over"_s, Picture::CustomiseOver, 0, 0, false));
    m_scene.add(image(u"BarraRight"_s, Picture::BandRight, 0, 0, true));
    m_scene.add(label(u"Titulo2"_s, 9.75, ribbonskin::colour(Colour::TitleSub), 75, false));
    m_scene.add(image(u"Endon"_s, Picture::CloseOn, 0, 0, false));

    // The logo box is a child window: in front of everything drawn on the surface.
    RibbonElement box;
    box.name = u"ICONBase"_s;
    box.kind = RibbonElement::Kind::PictureBox;
    box.width = 705;
    box.height = 645;
    box.color = ribbonskin::colour(Colour::LogoBox);
    box.visible = true;
    m_scene.add(box);
    RibbonElement logo;
    logo.name = u"Logo"_s;
    logo.kind = RibbonElement::Kind::Image;
    logo.parent = u"ICONBase"_s;
    logo.width = 480;
    logo.height = 480;
    logo.visible = true;
    m_scene.add(logo);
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
    buildTabs();
    buildCats();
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
    const int k = m_model.topButtonCount() - 1;
    if (k > 0) {
        m_scene.create(u"RibbonTopImage"_s, k);
        m_scene.create(u"RibbonTop_over"_s, k);
        m_scene.create(u"TBMouse"_s, k);
    }
    // Quick-access buttons stand 330 apart from the bar's left end, in order of addition.
    const RibbonElement *bar = el(u"RibbonTop"_s);
    setTop(u"TBMouse"_s, k, 0);
    setTop(u"RibbonTop_over"_s, k, 0);
    setLeft(u"RibbonTop_over"_s, k, bar->left + float(k) * kTopButtonWidth);
    setLeft(u"TBMouse"_s, k, bar->left + float(k) * kTopButtonWidth);

    m_scene.setPicture(u"RibbonTopImage"_s, k, picture);
    RibbonElement *icon = el(u"RibbonTopImage"_s, k);
    const RibbonElement *over = el(u"RibbonTop_over"_s, k);
    icon->top = (bar->height - icon->height) / 2;
    icon->left = over->left + (over->width - icon->width) / 2;

    hide(u"RibbonTop_over"_s, k);
    front(u"RibbonTop_over"_s, k);
    show(u"RibbonTopImage"_s, k);
    front(u"RibbonTopImage"_s, k);
    el(u"TBMouse"_s, k)->toolTip = caption;
    show(u"TBMouse"_s, k);
    front(u"TBMouse"_s, k);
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

// ---- Layout of the caption bar

void QozRibbon::setLeft(const QString &name, int index, float left)
{
    if (RibbonElement *e = el(name, index))
        e->left = left;
}

void QozRibbon::setTop(const QString &name, int index, float top)
{
    if (RibbonElement *e = el(name, index))
        e->top = top;
}

void QozRibbon::setWidth(const QString &name, int index, float width)
{
    // A negative width is refused; the element keeps its former width.
    RibbonElement *e = el(name, index);
    if (e && width >= 0)
        e->width = width;
}

void QozRibbon::userControlResize()
{
    if (m_inLayout)
        return;
    m_inLayout = true;

    setLeft(u"ICONBase"_s, 0, 0);
    setTop(u"ICONBase"_s, 0, 0);

    const RibbonElement *band = el(u"Barra2"_s);
    m_width = float(twips::fromPixels(host() == this ? width() : host()->width()));
    resize(twips::toPixels(m_width), twips::toPixels(band->height));

    setWidth(u"Barra2"_s, 0, m_width);
    setLeft(u"BarraRight"_s, 0, band->width - el(u"BarraRight"_s)->width);

    for (const QString &name :
         {u"ButtonRibbon"_s, u"ButtonRibbonoff"_s, u"ButtonRibbonover"_s, u"ButtonRibbonon"_s}) {
        setLeft(name, 0, 0);
        setTop(name, 0, 0);
    }

    const RibbonElement *mainButton = el(u"ButtonRibbonoff"_s);
    RibbonElement *logo = el(u"Logo"_s);
    logo->top = (mainButton->height - logo->height) / 2;
    logo->left = logo->top;

    // Quick-access bar.
    RibbonElement *bar = el(u"RibbonTop"_s);
    bar->top = 0;
    bar->left = mainButton->width;
    const int topButtons = m_model.topButtonCount();
    if (topButtons > 0) {
        if (RibbonElement *icon = el(u"RibbonTopImage"_s, topButtons - 1))
            icon->top = (bar->height - icon->height) / 2;
    }
    setWidth(u"RibbonTop"_s, 0, float(qint16(topButtons * int(kTopButtonWidth))));

    RibbonElement *barRight = el(u"RibbonTopRight"_s);
    barRight->top = 0;
    barRight->left = bar->left + bar->width;
    RibbonElement *custom = el(u"RibbonTopCustom"_s);
    custom->top = 0;
    custom->left = barRight->left + barRight->width;
    setTop(u"RibbonTopCustom_over"_s, 0, 0);
    setLeft(u"RibbonTopCustom_over"_s, 0, custom->left);

    // The title area lies between the quick-access bar (or the customise arrow) and the reserve
    // for the window buttons.
    float titleStart = 0;
    if (m_showCustomMenu) {
        show(u"RibbonTopCustom"_s);
        titleStart = custom->left + custom->width;
    } else {
        hide(u"RibbonTopCustom"_s);
        titleStart = barRight->left + barRight->width;
    }
    const RibbonElement *close = el(u"Endoff"_s);
    const float titleWidth = m_width - (titleStart + 3 * close->width);
    setLeft(u"Barra"_s, 0, titleStart);
    setWidth(u"Barra"_s, 0, titleWidth);

    layoutTitle(titleStart, titleWidth);

    // Window buttons, from the right end.
    const float closeLeft = band->width - close->width - kWindowButtonGap;
    setLeft(u"Endoff"_s, 0, closeLeft);
    setLeft(u"Endon"_s, 0, closeLeft);
    const float maxLeft = closeLeft - el(u"Maxoff"_s)->width - kWindowButtonGap;
    setLeft(u"Maxoff"_s, 0, maxLeft);
    setLeft(u"Maxon"_s, 0, maxLeft);
    const float minLeft = maxLeft - el(u"Minoff"_s)->width - kWindowButtonGap;
    setLeft(u"Minoff"_s, 0, minLeft);
    setLeft(u"Minon"_s, 0, minLeft);

    m_inLayout = false;
    update();
}

void QozRibbon::layoutTitle(float titleStart, float titleWidth)
{
    // The title is split at the first separator: the part up to and including it in the first
    // colour, the rest in the second, the pair centred on the title area.
    const qsizetype p = m_caption.indexOf(kTitleSeparator);
    RibbonElement *first = el(u"Titulo"_s);
    RibbonElement *second = el(u"Titulo2"_s);
    if (p >= 0) {
        const qsizetype split = p + kTitleSeparator.size();
        m_scene.setText(u"Titulo"_s, 0, m_caption.left(split));
        m_scene.setText(u"Titulo2"_s, 0, m_caption.mid(split));
        first->left = titleStart + (titleWidth - (first->width + second->width)) / 2;
        second->left = first->left + first->width;
        second->visible = true;
    } else {
        m_scene.setText(u"Titulo"_s, 0, m_caption);
        first->left = titleStart + (titleWidth - first->width) / 2;
        second->visible = false;
    }
}

// ---- Tab strip

void QozRibbon::buildTabs()
{
    const int count = m_model.tabCount();
    for (int k = 1; k < count; ++k) {
        for (const QString &row : kTabRows)
            m_scene.destroy(row, k);
    }

    // The selected look goes to the tab the groups are shown for: the first tab whose ID is the
    // selected one, tab 0 when none is.
    int selected = 0;
    for (int k = 0; k < count; ++k) {
        if (m_model.tab(k).id == m_model.activeTab()) {
            selected = k;
            break;
        }
    }

    for (int k = 0; k < count; ++k) {
        if (k != 0) {
            for (const QString &row : kTabRows)
                m_scene.create(row, k);
            el(u"Tab_left"_s, k)->left
                = el(u"Tab_right"_s, k - 1)->left + el(u"Tab_right"_s, k)->width;
        } else {
            el(u"Tab_left"_s, 0)->left = el(u"ButtonRibbon"_s)->width;
        }
        RibbonElement *left = el(u"Tab_left"_s, k);
        RibbonElement *center = el(u"Tab_center"_s, k);
        RibbonElement *right = el(u"Tab_right"_s, k);
        RibbonElement *caption = el(u"Tab_caption"_s, k);
        RibbonElement *mouse = el(u"TabMouse"_s, k);
        mouse->left = left->left;

        caption->top = kTabCaptionTop;
        for (const QString &row : kTabRows) {
            if (row != u"Tab_caption"_s)
                el(row, k)->top = kTabTop;
        }
        m_scene.setText(u"Tab_caption"_s, k, m_model.tab(k).caption);
        center->width = caption->width;
        center->left = left->left + left->width;
        caption->left = center->left;
        right->left = center->left + center->width;

        RibbonElement *centerOver = el(u"Tab_center_over"_s, k);
        centerOver->width = center->width;
        centerOver->left = center->left;
        el(u"Tab_left_over"_s, k)->left = left->left;
        el(u"Tab_right_over"_s, k)->left = right->left;
        mouse->width = left->width + right->width + center->width;

        caption->color = ribbonskin::colour(Colour::TabCaption);
        caption->visible = true;
        if (k == selected) {
            center->visible = true;
            left->visible = true;
            right->visible = true;
            caption->color = ribbonskin::colour(Colour::TabCaptionSelected);
        }
        mouse->visible = true;

        for (const QString &row : {u"Tab_center"_s,
                                   u"Tab_left"_s,
                                   u"Tab_right"_s,
                                   u"Tab_center_over"_s,
                                   u"Tab_left_over"_s,
                                   u"Tab_right_over"_s,
                                   u"Tab_caption"_s,
                                   u"TabMouse"_s})
            front(row, k);
    }
    update();
}

void QozRibbon::tabMouseClick(int index)
{
    const int last = m_scene.lastIndex(u"TabMouse"_s);
    for (int i = 0; i <= last; ++i) {
        for (const QString &row : {u"Tab_center_over"_s,
                                   u"Tab_left_over"_s,
                                   u"Tab_right_over"_s,
                                   u"Tab_center"_s,
                                   u"Tab_left"_s,
                                   u"Tab_right"_s})
            hide(row, i);
        if (RibbonElement *caption = el(u"Tab_caption"_s, i))
            caption->color = ribbonskin::colour(Colour::TabCaption);
    }
    el(u"Tab_caption"_s, index)->color = ribbonskin::colour(Colour::TabCaptionSelected);
    show(u"Tab_center"_s, index);
    show(u"Tab_left"_s, index);
    show(u"Tab_right"_s, index);
    if (index >= 0 && index < RibbonModel::kTabCapacity)
        m_model.setActiveTab(m_model.tab(index).id);
    buildCats();
}

void QozRibbon::tabMouseMove(int index)
{
    const int last = m_scene.lastIndex(u"TabMouse"_s);
    for (int i = 0; i <= last; ++i) {
        const bool over = i == index;
        if (over && !shown(u"Tab_center"_s, i)) {
            show(u"Tab_center_over"_s, index);
            show(u"Tab_left_over"_s, index);
            show(u"Tab_right_over"_s, index);
        } else if (!over) {
            hide(u"Tab_center_over"_s, i);
            hide(u"Tab_left_over"_s, i);
            hide(u"Tab_right_over"_s, i);
        }
    }
    resetHover(Keep::Tabs);
}

// ---- Groups and big buttons

void QozRibbon::buildCats()
{
    struct Shown
    {
        QString id;
        QString caption;
        bool dlgButton;
    };
    QList<Shown> cats;
    const QString &active = m_model.activeTab();
    for (int i = 0; i < m_model.catCount(); ++i) {
        const RibbonModel::Cat &cat = m_model.cat(i);
        if (!active.isEmpty() && cat.tab == active)
            cats.append({cat.id, cat.caption, cat.dlgButton});
    }

    // The previous layout goes: every element but element 0 of each row.
    const int lastCat = m_scene.lastIndex(u"CatMouse"_s);
    for (const QString &row : kGroupRows) {
        for (int e = 1; e <= lastCat; ++e)
            m_scene.destroy(row, e);
    }
    const int lastButton = m_scene.lastIndex(u"Button_center"_s);
    for (const QString &row : kButtonRows) {
        for (int e = 1; e <= lastButton; ++e)
            m_scene.destroy(row, e);
    }
    for (const QString &row : kGroupRows)
        hide(row);
    for (const QString &row : {u"Button_left"_s,
                               u"Button_center"_s,
                               u"Button_right"_s,
                               u"Button_Caption"_s,
                               u"Button_Icon"_s,
                               u"ButMouse"_s})
        hide(row);

    for (int i = 0; i < cats.size(); ++i) {
        const Shown &cat = cats.at(i);
        if (i > 0) {
            for (const QString &row : kGroupRows)
                m_scene.create(row, i);
        }
        RibbonElement *left = el(u"Cat_Left_off"_s, i);
        RibbonElement *center = el(u"Cat_Center_off"_s, i);
        RibbonElement *right = el(u"Cat_Right_off"_s, i);
        RibbonElement *caption = el(u"Cat_Caption"_s, i);
        RibbonElement *mouse = el(u"CatMouse"_s, i);
        RibbonElement *dlg = el(u"Cat_Dlg"_s, i);

        // Each group begins where the previous group's right cap ends.
        if (i == 0)
            left->left = kGroupFirstLeft;
        else
            left->left = el(u"Cat_Right_off"_s, i - 1)->left + right->width;
        mouse->left = left->left;
        m_scene.setText(u"Cat_Caption"_s, i, cat.caption);
        caption->tag = cat.id;

        const float centerLeft = left->left + left->width;
        center->left = centerLeft;
        const float buttons = buildCatButtons(cat.id, toInteger16(centerLeft));

        float centerWidth = cat.dlgButton ? dlg->width + caption->width : caption->width;
        if (centerWidth < buttons) {
            centerWidth = buttons;
            caption->left = centerLeft + (centerWidth - caption->width) / 2.0f;
        } else {
            caption->left = centerLeft;
        }
        center->width = centerWidth;
        right->left = centerLeft + centerWidth;

        RibbonElement *centerOn = el(u"Cat_Center_on"_s, i);
        centerOn->width = center->width;
        centerOn->left = center->left;
        el(u"Cat_Left_on"_s, i)->left = left->left;
        el(u"Cat_Right_on"_s, i)->left = right->left;
        mouse->width = left->width + centerWidth + right->width;

        for (const QString &row : {u"Cat_Caption"_s,
                                   u"Cat_Center_off"_s,
                                   u"Cat_Left_off"_s,
                                   u"Cat_Right_off"_s,
                                   u"CatMouse"_s})
            show(row, i);
        for (const QString &row : {u"Cat_Center_off"_s,
                                   u"Cat_Left_off"_s,
                                   u"Cat_Right_off"_s,
                                   u"Cat_Center_on"_s,
                                   u"Cat_Left_on"_s,
                                   u"Cat_Right_on"_s,
                                   u"Cat_Caption"_s,
                                   u"CatMouse"_s})
            front(row, i);

        // The launcher sits in the bottom-right corner, 60 above the frame's bottom and 15
        // inside the right cap.
        dlg->left = right->left - dlg->width + kLauncherInset;
        dlg->top = right->top + right->height - (dlg->height + kLauncherLift);
        for (const QString &row : {u"Cat_Dlg_on"_s, u"Cat_Dlg_over"_s}) {
            RibbonElement *piece = el(row, i);
            piece->left = dlg->left;
            piece->top = dlg->top;
            piece->visible = false;
        }
        dlg->visible = cat.dlgButton;
        front(u"Cat_Dlg"_s, i);
        front(u"Cat_Dlg_on"_s, i);
        front(u"Cat_Dlg_over"_s, i);
    }

    // The big buttons lie above the group frames, their hot spots on top of everything; the
    // hover and pressed frames stay hidden until the pointer shows them.
    const int lastMouse = m_scene.lastIndex(u"ButMouse"_s);
    for (int j = 0; j <= lastMouse; ++j) {
        for (const QString &row : {u"Button_left"_s,
                                   u"Button_right"_s,
                                   u"Button_center"_s,
                                   u"Button_left_over"_s,
                                   u"Button_right_over"_s,
                                   u"Button_center_over"_s}) {
            hide(row, j);
            front(row, j);
        }
        for (const QString &row :
             {u"Button_Icon"_s, u"Button_Caption"_s, u"Glip_off"_s, u"Glip_on"_s, u"ButMouse"_s})
            front(row, j);
    }
    update();
}

qint16 QozRibbon::buildCatButtons(const QString &catId, qint16 x)
{
    QList<int> taken;
    for (int i = 0; i < m_model.buttonCount(); ++i) {
        if (m_model.button(i).cat == catId)
            taken.append(i);
    }

    // New elements are numbered on from the last existing one; element 0 is never a button.
    const int base = m_scene.lastIndex(u"ButMouse"_s) + 1;
    const float frameTop = el(u"Cat_Left_off"_s)->top + kButtonTopInset;
    float total = 0;
    for (int j = 0; j < taken.size(); ++j) {
        const RibbonModel::Button &button = m_model.button(taken.at(j));
        const int k = base + j;
        for (const QString &row : kButtonRows)
            m_scene.create(row, k);

        RibbonElement *mouse = el(u"ButMouse"_s, k);
        RibbonElement *left = el(u"Button_left"_s, k);
        RibbonElement *center = el(u"Button_center"_s, k);
        RibbonElement *right = el(u"Button_right"_s, k);
        RibbonElement *icon = el(u"Button_Icon"_s, k);
        RibbonElement *caption = el(u"Button_Caption"_s, k);
        RibbonElement *glyphOff = el(u"Glip_off"_s, k);
        RibbonElement *glyphOn = el(u"Glip_on"_s, k);

        mouse->tag = button.id;
        mouse->top = frameTop;
        for (const QString &row : {u"Button_left"_s,
                                   u"Button_center"_s,
                                   u"Button_right"_s,
                                   u"Button_left_over"_s,
                                   u"Button_center_over"_s,
                                   u"Button_right_over"_s})
            el(row, k)->top = frameTop;

        float buttonLeft = x;
        if (j > 0) {
            const RibbonElement *previous = el(u"ButMouse"_s, k - 1);
            buttonLeft = previous->left + previous->width + kButtonGap;
        }
        mouse->left = buttonLeft;
        left->left = buttonLeft;
        el(u"Button_left_over"_s, k)->left = buttonLeft;
        const float centerLeft = left->left + left->width;
        center->left = centerLeft;
        el(u"Button_center_over"_s, k)->left = centerLeft;

        m_scene.setText(u"Button_Caption"_s, k, button.caption);
        m_scene.setPicture(u"Button_Icon"_s, k, button.picture);

        // Icon above caption, centred as a block in the frame; raised by a quarter of the
        // caption's height when a drop-down glyph follows.
        const float freeHeight = center->height - (icon->height + caption->height);
        if (button.more)
            icon->top = center->top + (freeHeight - caption->height / 2.0f) / 2.0f;
        else
            icon->top = center->top + freeHeight / 2.0f;
        caption->top = icon->top + icon->height;
        glyphOff->top
            = caption->top + caption->height + (caption->height - glyphOff->height) / 2.0f;
        glyphOn->top = glyphOff->top;

        float content = 0;
        if (caption->width > icon->width) {
            caption->left = centerLeft;
            icon->left = caption->left + (caption->width - icon->width) / 2.0f;
            content = caption->width;
        } else {
            icon->left = centerLeft;
            caption->left = icon->left + (icon->width - caption->width) / 2.0f;
            content = icon->width;
        }
        glyphOff->left = caption->left + (caption->width - glyphOff->width) / 2.0f;
        glyphOn->left = glyphOff->left;

        center->width = content;
        el(u"Button_center_over"_s, k)->width = content;
        right->left = centerLeft + content;
        el(u"Button_right_over"_s, k)->left = centerLeft + content;
        mouse->width = left->width + content + right->width;
        mouse->toolTip = button.toolTip;

        icon->visible = true;
        caption->visible = true;
        mouse->visible = true;
        if (button.more) {
            glyphOff->visible = true;
            front(u"Glip_off"_s, k);
            front(u"Glip_on"_s, k);
        }
        total += mouse->width + kButtonGap;
    }
    return toInteger16(total - kButtonGap);
}

void QozRibbon::catMouseMove(int index)
{
    const int last = m_scene.lastIndex(u"CatMouse"_s);
    for (int i = 0; i <= last; ++i) {
        const bool hasLauncher = shown(u"Cat_Dlg"_s, i);
        if (i == index && !shown(u"Cat_Center_on"_s, i)) {
            show(u"Cat_Center_on"_s, index);
            show(u"Cat_Left_on"_s, index);
            show(u"Cat_Right_on"_s, index);
            if (hasLauncher)
                show(u"Cat_Dlg_on"_s, index);
        }
        if (i != index) {
            hide(u"Cat_Center_on"_s, i);
            hide(u"Cat_Left_on"_s, i);
            hide(u"Cat_Right_on"_s, i);
            if (hasLauncher) {
                hide(u"Cat_Dlg_on"_s, i);
                hide(u"Cat_Dlg_over"_s, i);
            }
        }
        // Back from the launcher onto the group: the launcher returns to its hover look.
        if (hasLauncher)
            hide(u"Cat_Dlg_over"_s, i);
    }
    resetHover(Keep::Groups);
}

void QozRibbon::catMouseClick(int index)
{
    const int last = m_scene.lastIndex(u"CatMouse"_s);
    for (int i = 0; i <= last; ++i) {
        hide(u"Cat_Center_on"_s, i);
        hide(u"Cat_Left_on"_s, i);
        hide(u"Cat_Right_on"_s, i);
    }
    show(u"Cat_Center_on"_s, index);
    show(u"Cat_Left_on"_s, index);
    show(u"Cat_Right_on"_s, index);
}

void QozRibbon::catDlgOnMouseMove(int index)
{
    show(u"Cat_Dlg_over"_s, index);
    hideHoverOf(Keep::Buttons);
}

void QozRibbon::butMouseMove(int index)
{
    const int last = m_scene.lastIndex(u"ButMouse"_s);
    for (int i = 0; i <= last; ++i) {
        if (i == index)
            continue;
        hide(u"Button_left"_s, i);
        hide(u"Button_center"_s, i);
        hide(u"Button_right"_s, i);
        if (shown(u"Glip_off"_s, i))
            hide(u"Glip_on"_s, i);
    }
    if (!shown(u"Button_left"_s, index)) {
        show(u"Button_left"_s, index);
        show(u"Button_center"_s, index);
        show(u"Button_right"_s, index);
        if (shown(u"Glip_off"_s, index))
            show(u"Glip_on"_s, index);
    }
    // The group that holds the button keeps its highlight; only its launcher's pointed look goes.
    const int lastCat = m_scene.lastIndex(u"CatMouse"_s);
    for (int i = 0; i <= lastCat; ++i) {
        if (shown(u"Cat_Dlg"_s, i))
            hide(u"Cat_Dlg_over"_s, i);
    }
    for (Keep kind : {Keep::Tabs, Keep::QuickAccess, Keep::Customise, Keep::WindowButtons})
        hideHoverOf(kind);
    hide(u"ButtonRibbonover"_s);
    hide(u"ButtonRibbonon"_s);
}

void QozRibbon::tbMouseMove(int index)
{
    const int last = m_scene.lastIndex(u"TBMouse"_s);
    for (int i = 0; i <= last; ++i)
        hide(u"RibbonTop_over"_s, i);
    show(u"RibbonTop_over"_s, index);
    resetHover(Keep::QuickAccess);
}

// ---- Hover reset

void QozRibbon::hideHoverOf(Keep kind)
{
    switch (kind) {
    case Keep::Tabs: {
        const int last = m_scene.lastIndex(u"TabMouse"_s);
        for (int i = 0; i <= last; ++i) {
            hide(u"Tab_left_over"_s, i);
            hide(u"Tab_center_over"_s, i);
            hide(u"Tab_right_over"_s, i);
        }
        break;
    }
    case Keep::Groups: {
        const int last = m_scene.lastIndex(u"CatMouse"_s);
        for (int i = 0; i <= last; ++i) {
            hide(u"Cat_Left_on"_s, i);
            hide(u"Cat_Center_on"_s, i);
            hide(u"Cat_Right_on"_s, i);
            if (shown(u"Cat_Dlg"_s, i)) {
                hide(u"Cat_Dlg_on"_s, i);
                hide(u"Cat_Dlg_over"_s, i);
            }
        }
        break;
    }
    case Keep::Buttons: {
        const int last = m_scene.lastIndex(u"ButMouse"_s);
        for (int i = 0; i <= last; ++i) {
            hide(u"Button_left"_s, i);
            hide(u"Button_center"_s, i);
            hide(u"Button_right"_s, i);
            if (shown(u"Glip_off"_s, i))
                hide(u"Glip_on"_s, i);
        }
        break;
    }
    case Keep::QuickAccess: {
        const int last = m_scene.lastIndex(u"TBMouse"_s);
        for (int i = 0; i <= last; ++i)
            hide(u"RibbonTop_over"_s, i);
        break;
    }
    case Keep::Customise:
        hide(u"RibbonTopCustom_over"_s);
        break;
    case Keep::WindowButtons:
        hide(u"Endon"_s);
        hide(u"Maxon"_s);
        hide(u"Minon"_s);
        break;
    case Keep::Nothing:
        break;
    }
}

void QozRibbon::resetHover(Keep keep)
{
    for (Keep kind : {Keep::Tabs,
                      Keep::Groups,
                      Keep::Buttons,
                      Keep::QuickAccess,
                      Keep::Customise,
                      Keep::WindowButtons}) {
        if (kind != keep)
            hideHoverOf(kind);
    }
    // The main button's feedback is hidden by every reset.
    hide(u"ButtonRibbonover"_s);
    hide(u"ButtonRibbonon"_s);
}

// ---- Caption bar: dragging and the window buttons

void QozRibbon::barraMouseDown(QPointF at, QPointF global)
{
    m_dragX = float(at.x());
    m_dragY = toInteger16(float(at.y()));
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
    resetHover(Keep::Nothing);
}

void QozRibbon::windowButtonMouseMove(const QString &hoverImage)
{
    for (const QString &name : {u"Minon"_s, u"Maxon"_s, u"Endon"_s}) {
        if (name == hoverImage)
            show(name);
        else
            hide(name);
    }
    resetHover(Keep::WindowButtons);
}

void QozRibbon::maxonClick()
{
    QWidget *window = host();
    if (hostWindowState() == 2)
        window->setWindowState(window->windowState()
                               & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    else
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    hide(u"Maxon"_s);
    userControlResize();
}

void QozRibbon::minonClick()
{
    QWidget *window = host();
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    hide(u"Minon"_s);
    update();
}

void QozRibbon::endonClick()
{
    hide(u"Endon"_s);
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
    const QString &n = e.name;
    if (n == u"Barra"_s)
        barraMouseMove(global);
    else if (n == u"Barra2"_s || n == u"BarraLeft"_s || n == u"BarraRight"_s
             || n == u"RibbonTopRight"_s)
        resetHover(Keep::Nothing);
    else if (n == u"Minoff"_s)
        windowButtonMouseMove(u"Minon"_s);
    else if (n == u"Maxoff"_s)
        windowButtonMouseMove(u"Maxon"_s);
    else if (n == u"Endoff"_s)
        windowButtonMouseMove(u"Endon"_s);
    else if (n == u"RibbonTopCustom"_s) {
        show(u"RibbonTopCustom_over"_s);
        resetHover(Keep::Customise);
    } else if (n == u"TabMouse"_s)
        tabMouseMove(e.index);
    else if (n == u"CatMouse"_s)
        catMouseMove(e.index);
    else if (n == u"ButMouse"_s)
        butMouseMove(e.index);
    else if (n == u"TBMouse"_s)
        tbMouseMove(e.index);
    else if (n == u"Cat_Dlg_on"_s)
        catDlgOnMouseMove(e.index);
    else
        return; // no handler: the move changes nothing
    update();
}

void QozRibbon::dispatchDown(const RibbonElement &e, Qt::MouseButton, QPointF at, QPointF global)
{
    if (e.name == u"Barra"_s) {
        barraMouseDown(at, global);
    } else if (e.name == u"ButMouse"_s) {
        show(u"Button_left_over"_s, e.index);
        show(u"Button_center_over"_s, e.index);
        show(u"Button_right_over"_s, e.index);
        update();
    }
}

void QozRibbon::dispatchUp(const RibbonElement &e)
{
    if (e.name == u"Barra"_s) {
        m_dragActive = false;
    } else if (e.name == u"ButMouse"_s) {
        hide(u"Button_left_over"_s, e.index);
        hide(u"Button_center_over"_s, e.index);
        hide(u"Button_right_over"_s, e.index);
        update();
    }
}

void QozRibbon::dispatchClick(const RibbonElement &e)
{
    // Copies: a handler may rebuild the rows and destroy the element.
    const QString name = e.name;
    const int index = e.index;
    if (name == u"ButMouse"_s) {
        const RibbonElement *caption = el(u"Button_Caption"_s, index);
        emit buttonClick(e.tag, caption ? caption->text : QString());
    } else if (name == u"ButtonRibbon"_s) {
        emit mainMenuClick();
    } else if (name == u"Cat_Dlg_over"_s) {
        const RibbonElement *caption = el(u"Cat_Caption"_s, index);
        if (caption)
            emit catClick(caption->tag, caption->text);
    } else if (name == u"CatMouse"_s) {
        catMouseClick(index);
    } else if (name == u"TBMouse"_s) {
        if (index < m_model.topButtonCount()) {
            const RibbonModel::TopButton &button = m_model.topButton(index);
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
    const RibbonElement *hit = m_scene.elementAt(float(at.x()), float(at.y()));
    if (!hit)
        return;
    if (m_capture.index < 0)
        m_capture = {hit->name, hit->index};
    const QPointF origin = m_scene.surfaceOrigin(*hit);
    dispatchDown(*hit, event->button(), at - origin, event->globalPosition());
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
    if (!target || event->button() != Qt::LeftButton || afterDoubleClick)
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
