/*
 * A push button drawn from skin strips, with its caption and icon as child labels. Mouse events of
 * the button and, through eventFilter(), of both labels meet in handleMouse(), which passes them
 * to pointerMoved(), buttonPressed() and buttonReleased() and emits the click signals. These
 * methods, the focus events and RefreshButton() set m_state and then call DrawSkin(), which notes
 * the cell and the focus frame for paintEvent(). DrawSkin() reads m_state, so the state has to be
 * set first. A timer started on hover finds out when the pointer has left.
 */
#include "controls/command.h"

#include "controls/buttonskin.h"
#include "controls/controlerror.h"
#include "controls/inputcodes.h"
#include "controls/olecolor.h"
#include "platform/propertystore.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kIconAlignKey = u"IconAlign"_s;
const QString kIconKey = u"Icon"_s;
const QString kEnabledKey = u"Enabled"_s;
const QString kCaptionKey = u"Caption"_s;
const QString kFontKey = u"Font"_s;
const QString kFontColorKey = u"FontColor"_s;
const QString kButtonLookKey = u"ButtonLook"_s;
const QString kToolTipText2Key = u"ToolTipText2"_s;

// Defaults of the store, and the texts a new button shows.
const QString kStoredCaptionDefault = u"XpButton1"_s;
const QString kDesignCaption = u"Xp button"_s;
const QString kDesignIconToolTip = u"---"_s;

// Halves round toward the top left.
int half(int length)
{
    // Integer division would round negative lengths the other way: a caption 5 pixels wider than
    // the button gives half(-5) = -3, not -2.
    return static_cast<int>(std::floor(length / 2.0));
}

void setTextColor(QLabel *label, QPalette::ColorGroup group, const QColor &color)
{
    // The palette is changed as a copy and set back, so the colours of the other groups stay as
    // they were.
    QPalette palette = label->palette();
    palette.setColor(group, QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

Command::Command(QWidget *parent)
    : QWidget(parent)
    , m_lbl(new QLabel(kDesignCaption, this))
    , m_imgbutton(new QLabel(this))
{
    // The strips are painted once per button; a later change of look just selects one of them.
    for (int look = 0; look < buttonskin::kLookCount; ++look)
        m_pcChoice[look] = SkinStrip(buttonskin::strip(look), buttonskin::kCellSize);
    m_pc = m_pcChoice[0];

    m_lbl->setObjectName(u"lbl"_s);
    m_lbl->setAlignment(Qt::AlignCenter);
    m_lbl->setAttribute(Qt::WA_TranslucentBackground);
    m_imgbutton->setObjectName(u"imgbutton"_s);
    m_imgbutton->setToolTip(kDesignIconToolTip);
    m_imgbutton->resize(0, 0);
    m_imgbutton->hide();
    // The labels cover part of the button and receive the mouse events there, so the filter brings
    // those back to the button. Tracking delivers moves with no mouse button held, which the hover
    // look depends on.
    for (QWidget *child : {static_cast<QWidget *>(m_lbl), static_cast<QWidget *>(m_imgbutton)}) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
    setMouseTracking(true);
    // Tab gives the focus; of the mouse buttons only the left one does (see handleMouse), so
    // that a right or middle press leaves the button as it was.
    setFocusPolicy(Qt::TabFocus);

    m_timer1.setInterval(kPollInterval);
    connect(&m_timer1, &QTimer::timeout, this, &Command::pollPointer);

    computeGeometry();
    setButtonLook(0);
    m_state = 0;

    // A newly placed button: black caption on the host's font, no icon.
    m_fontColor = 0;
    setTextColor(m_lbl, QPalette::Active, bgrcolor::toColor(m_fontColor));
    setTextColor(m_lbl, QPalette::Inactive, bgrcolor::toColor(m_fontColor));
    setTextColor(m_lbl, QPalette::Disabled, bgrcolor::toColor(olecolor::kGrayText));
    // The label needs its final size before RefreshButton() centres it.
    m_lbl->adjustSize();
    RefreshButton();
}

Command::~Command()
{
    // The children outlive this part of the object; their last events are none of its business.
    m_lbl->removeEventFilter(this);
    m_imgbutton->removeEventFilter(this);
}

void Command::setFontColor(quint32 color)
{
    // The Disabled group is left out, so a disabled caption keeps the grey set in the constructor.
    m_fontColor = color;
    setTextColor(m_lbl, QPalette::Active, bgrcolor::toColor(color));
    setTextColor(m_lbl, QPalette::Inactive, bgrcolor::toColor(color));
    emit propertyChanged(kFontColorKey);
}

QString Command::caption() const
{
    return m_lbl->text();
}

void Command::setCaption(const QString &caption)
{
    // RefreshButton() comes last because it places the caption by the label's new size.
    m_lbl->setText(caption);
    m_lbl->adjustSize();
    emit propertyChanged(kCaptionKey);
    RefreshButton();
}

void Command::setButtonLook(int look)
{
    // The check comes before any change, so a rejected number leaves the current look in place.
    // kKeepLook passes: it is stored as the look, but LoadLook() then leaves the current strip
    // loaded.
    if (look != kKeepLook && (look < 0 || look >= buttonskin::kLookCount))
        throw ControlError(ControlError::kNoSuchElement, u"ButtonLook %1: no such look"_s.arg(look));
    m_look = look;
    LoadLook(look);
    RefreshButton();
    emit propertyChanged(kButtonLookKey);
}

void Command::setIconAlign(int align)
{
    if (align != 0) {
        m_iconAlign = align;
        emit propertyChanged(kIconAlignKey);
        PlaceCaption();
        PlaceIcon();
    } else {
        m_imgbutton->hide();
        m_iconAlign = 0;
        PlaceCaption();
    }
}

void Command::setIcon(const QPixmap &icon)
{
    // The old icon is dropped first, so a null pixmap serves to remove it.
    m_icon = QPixmap();
    m_imgbutton->clear();
    if (icon.isNull())
        return;
    m_icon = icon;
    m_imgbutton->setPixmap(icon);
    m_imgbutton->resize(icon.size());
    emit propertyChanged(kIconKey);
    // Alignment 0 hides the icon, so a new icon moves it to 1, the left side. An alignment chosen
    // earlier is kept.
    if (m_iconAlign == 0)
        m_iconAlign = 1;
    PlaceCaption();
    PlaceIcon();
    m_imgbutton->show();
}

QString Command::toolTipText2() const
{
    return m_imgbutton->toolTip();
}

void Command::setToolTipText2(const QString &text)
{
    m_imgbutton->setToolTip(text);
    emit propertyChanged(kToolTipText2Key);
}

QFont Command::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void Command::writeProperties(PropertyStore &store) const
{
    store.writeProperty(kIconAlignKey, m_iconAlign, 0);
    store.writeProperty(kIconKey, m_icon.toImage(), QImage());
    store.writeProperty(kEnabledKey, isEnabled(), true);
    store.writeProperty(kCaptionKey, caption(), kStoredCaptionDefault);
    store.writeProperty(kFontKey, font(), ambientFont());
    store.writeProperty(kFontColorKey, m_fontColor, quint32(0));
    store.writeProperty(kButtonLookKey, m_look, 0);
    store.writeProperty(kToolTipText2Key, toolTipText2(), QString());
}

void Command::readProperties(const PropertyStore &store)
{
    // The alignment is assigned before setIcon() runs, because setIcon() replaces a 0 with 1 and
    // places the icon by this value.
    m_iconAlign = store.readProperty(kIconAlignKey, 0).toInt();
    setIcon(QPixmap::fromImage(store.readProperty(kIconKey, m_icon.toImage()).value<QImage>()));
    // setEnabled() and setFont() take effect on the labels through changeEvent(), which refreshes
    // the button or resizes the caption.
    setEnabled(store.readProperty(kEnabledKey, true).toBool());
    setCaption(store.readProperty(kCaptionKey, kStoredCaptionDefault).toString());
    setFont(store.readProperty(kFontKey, ambientFont()).value<QFont>());
    setFontColor(store.readProperty(kFontColorKey, quint32(0)).toUInt());
    setButtonLook(store.readProperty(kButtonLookKey, 0).toInt());
    setToolTipText2(store.readProperty(kToolTipText2Key, QString()).toString());
    m_imgbutton->setToolTip(toolTipText2());
}

// Depends on the button's size alone, so it runs on a resize and not at each paint. At 80 x 24 the
// focus frame runs from (2, 2) to (77, 21), both corners included. With a width or height below 5
// the frame is invalid and paintEvent() leaves it out.
void Command::computeGeometry()
{
    m_pieces = ninePieces(size(), buttonskin::kCellSize, kBorder);
    // The focus rectangle's edges are left 2, top 2, right W - 2, bottom H - 2 (right and bottom
    // outside).
    m_focusFrame = QRect(QPoint(2, 2), QPoint(width() - 3, height() - 3));
}

void Command::DrawSkin(int cell)
{
    // The cell and the frame are decided separately. The frame appears while pressed, and with the
    // focus also in the Hover and Focused states; Normal and Disabled remove it. Painting itself
    // happens later, in paintEvent().
    m_shownCell = cell;
    m_focusFrameShown = (m_pressed && m_state == buttonskin::Pressed)
                        || (m_focused && m_state == buttonskin::Hover)
                        || (m_focused && m_state == buttonskin::Focused);
    update();
}

void Command::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    // The skin goes into an image first because the focus frame has to read back the pixels it
    // inverts. The painter's block ends before that, so drawing on the image is finished when its
    // pixels are changed directly.
    QImage surface(size(), QImage::Format_ARGB32);
    surface.fill(Qt::transparent);
    {
        QPainter painter(&surface);
        // The pieces are cut for a cell at the strip's origin and shifted to the one shown. Cell
        // 3, Hover, starts at x = 3 * 18 = 54.
        const QPoint cellOrigin = m_pc.cellRect(m_shownCell).topLeft();
        for (const SkinPiece &piece : m_pieces) {
            if (piece.target.isEmpty())
                continue;
            painter.drawPixmap(piece.target, m_pc.pixmap(), piece.source.translated(cellOrigin));
        }
    }
    if (m_focusFrameShown && m_focusFrame.isValid()) {
        // The dotted focus rectangle inverts every other pixel of its outline.
        const QRect &f = m_focusFrame;
        // Pixels with an even coordinate sum are inverted: (2, 2) is, (3, 2) is not. The mask
        // leaves the alpha byte alone, so transparency is unchanged.
        const auto invert = [&surface](int x, int y) {
            if ((x + y) % 2 == 0)
                surface.setPixel(x, y, surface.pixel(x, y) ^ 0x00FFFFFFu);
        };
        // Inverting a pixel twice would restore it. So a frame one pixel high or wide has its
        // single line done once, and the vertical edges skip the corners, which the horizontal
        // ones have covered.
        for (int x = f.left(); x <= f.right(); ++x) {
            invert(x, f.top());
            if (f.bottom() != f.top())
                invert(x, f.bottom());
        }
        for (int y = f.top() + 1; y < f.bottom(); ++y) {
            invert(f.left(), y);
            if (f.right() != f.left())
                invert(f.right(), y);
        }
    }
    QPainter(this).drawImage(0, 0, surface);
}

// Brings skin, caption and icon in line with the enabled state. An enabled button starts again
// from Normal, so a hover or focused look is dropped until the next event sets it.
void Command::RefreshButton()
{
    if (isEnabled()) {
        m_state = buttonskin::Normal;
        DrawSkin(buttonskin::Normal);
        m_lbl->setEnabled(true);
        m_imgbutton->setVisible(m_iconAlign != 0);
        PlaceCaption();
        PlaceIcon();
    } else {
        m_state = buttonskin::Disabled;
        DrawSkin(buttonskin::Disabled);
        m_lbl->setEnabled(false);
        m_imgbutton->hide();
        PlaceCaption();
    }
}

void Command::PlaceCaption()
{
    // Alignments other than 0, 1 and 2 keep the caption's current left edge; the vertical centring
    // applies to all of them.
    int left = m_lbl->x();
    switch (m_iconAlign) {
    case 0:
    case 1:
        // Beside an icon 16 pixels wide the caption starts at 16 + 7 = 23. Without an icon it is
        // centred.
        left = m_icon.isNull() ? half(width() - m_lbl->width()) : m_imgbutton->width() + 7;
        break;
    case 2:
        left = 5;
        break;
    default:
        break;
    }
    m_lbl->move(left, half(height() - m_lbl->height()));
}

void Command::PlaceIcon()
{
    // On the left, a 16-pixel icon next to a caption covers 4 to 19, which leaves 3 pixels before
    // the caption at 23. Otherwise it sits at the right with 2 pixels to spare: at width 80 it
    // starts at 62.
    int left;
    if (m_iconAlign == 1)
        left = caption().isEmpty() ? 2 : 4;
    else
        left = width() - m_imgbutton->width() - 2;
    m_imgbutton->move(left, half(height() - m_imgbutton->height()));
}

void Command::LoadLook(int look)
{
    if (look == kKeepLook)
        return;
    m_pc = m_pcChoice[look];
}

void Command::resizeEvent(QResizeEvent *)
{
    // The pieces and the focus frame have to fit the new size before the repaint that
    // RefreshButton() requests.
    computeGeometry();
    RefreshButton();
}

void Command::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        RefreshButton();
        emit propertyChanged(kEnabledKey);
        break;
    case QEvent::FontChange:
        // The caption is resized to the new font before PlaceCaption() centres it by its size.
        m_lbl->setFont(font());
        m_lbl->adjustSize();
        emit propertyChanged(kFontKey);
        PlaceCaption();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

// The receiver is the button or one of its labels. Positions are relative to that widget, so a
// press on the caption reports coordinates within the caption.
void Command::handleMouse(QWidget *receiver, QMouseEvent *event)
{
    const float x = static_cast<float>(event->position().x());
    const float y = static_cast<float>(event->position().y());
    const qint16 shift = inputcodes::shift(event->modifiers());
    switch (event->type()) {
    case QEvent::MouseMove:
        pointerMoved(inputcodes::buttons(event->buttons()), shift, x, y);
        break;
    case QEvent::MouseButtonPress:
        m_clickSource = event->button() == Qt::LeftButton ? receiver : nullptr;
        // The focus is taken before the press is handled: focusInEvent() sets m_state to Focused,
        // which would otherwise overwrite Pressed.
        if (event->button() == Qt::LeftButton && isEnabled() && !hasFocus())
            setFocus(Qt::MouseFocusReason);
        buttonPressed(inputcodes::button(event->button()), shift, x, y);
        break;
    case QEvent::MouseButtonRelease: {
        // A click needs the left button pressed and released on the same widget, with the release
        // inside it. This is worked out before m_clickSource is cleared, and Click follows
        // MouseUp.
        const bool clicked = event->button() == Qt::LeftButton && m_clickSource == receiver
                             && receiver->rect().contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            m_clickSource = nullptr;
        buttonReleased(inputcodes::button(event->button()), shift, x, y);
        if (clicked)
            emit Click();
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Only the left button double-clicks; another button's second press is a press of that
        // button, which changes nothing.
        if (event->button() != Qt::LeftButton) {
            m_clickSource = nullptr;
            buttonPressed(inputcodes::button(event->button()), shift, x, y);
            break;
        }
        // Arrives in place of the second press: the button shows pressed again, and the release
        // that follows ends it without a second click.
        m_clickSource = nullptr;
        emit DblClick();
        // The MouseDown that follows DblClick carries zeros for shift and position.
        buttonPressed(inputcodes::kLeftButton, 0, 0, 0);
        break;
    default:
        break;
    }
}

// MouseMove is emitted on entering the hover state, not for each move: once m_state is Hover,
// further moves return here.
void Command::pointerMoved(qint16 button, qint16 shift, float x, float y)
{
    if (!isEnabled() || m_state == buttonskin::Hover || m_pressed)
        return;
    m_state = buttonskin::Hover;
    DrawSkin(buttonskin::Hover);
    // The hover look is ended by pollPointer(), so the timer has to run from here on.
    m_timer1.start();
    emit MouseMove(button, shift, x, y);
}

void Command::buttonPressed(qint16 button, qint16 shift, float x, float y)
{
    // A second press while m_pressed is set would shift the labels by another pixel, so it is
    // ignored.
    if (button != inputcodes::kLeftButton || !isEnabled() || m_pressed)
        return;
    m_lbl->move(m_lbl->pos() + QPoint(1, 1));
    m_imgbutton->move(m_imgbutton->pos() + QPoint(1, 1));
    m_pressed = true;
    m_state = buttonskin::Pressed;
    DrawSkin(buttonskin::Pressed);
    emit MouseDown(button, shift, x, y);
}

void Command::buttonReleased(qint16 button, qint16 shift, float x, float y)
{
    if (!isEnabled())
        return;
    // Placing the labels anew takes back the one-pixel shift of the press.
    PlaceCaption();
    PlaceIcon();
    m_state = buttonskin::Hover;
    DrawSkin(buttonskin::Hover);
    m_pressed = false;
    emit MouseUp(button, shift, x, y);
}

void Command::pollPointer()
{
    // While the button is held the timer keeps running and the pressed look stays, even with the
    // pointer outside. After the release, the next tick ends the hover look.
    if (!inputcodes::pointerOutside(*this) || m_pressed)
        return;
    m_timer1.stop();
    // A disabled button keeps its Disabled cell; stopping the timer is enough.
    if (isEnabled()) {
        m_state = m_focused ? buttonskin::Focused : buttonskin::Normal;
        DrawSkin(m_state);
    }
}

void Command::mouseMoveEvent(QMouseEvent *event)
{
    handleMouse(this, event);
}

void Command::mousePressEvent(QMouseEvent *event)
{
    handleMouse(this, event);
}

void Command::mouseReleaseEvent(QMouseEvent *event)
{
    handleMouse(this, event);
}

void Command::mouseDoubleClickEvent(QMouseEvent *event)
{
    handleMouse(this, event);
}

void Command::focusInEvent(QFocusEvent *event)
{
    if (isEnabled()) {
        m_focused = true;
        m_state = buttonskin::Focused;
        // Focus arriving during a press does not replace the pressed cell on screen.
        if (!m_pressed)
            DrawSkin(buttonskin::Focused);
    }
    QWidget::focusInEvent(event);
}

void Command::focusOutEvent(QFocusEvent *event)
{
    // The flag follows the focus even while disabled (a button loses the focus when it is
    // disabled), so that enabling it again does not bring back a focus it no longer has.
    m_focused = false;
    if (isEnabled()) {
        m_state = buttonskin::Normal;
        DrawSkin(buttonskin::Normal);
    }
    QWidget::focusOutEvent(event);
}

bool Command::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lbl || watched == m_imgbutton) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // A disabled child gets no input; the filter sees it before the child drops it.
            if (!static_cast<QWidget *>(watched)->isEnabled())
                return false;
            // Returning true ends the event here. Passed on, it could travel from the label to its
            // parent, the button, and be handled twice.
            handleMouse(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
