/*
 * Draws a check box from skin cells and a caption label, and turns mouse, keyboard and focus input
 * into signals and value changes. Input on the two child labels arrives through the event filter,
 * input on the bare widget through its own handlers, and both meet in the same mouse code. The
 * shown cell, the remembered hover cell and the pressed flag together decide whether a move starts
 * a hover. A hover starts the timer, whose poll later restores the normal cell and reports the
 * pointer's leaving. Enabled and font changes come in through changeEvent, so the inherited
 * setters need no wrappers.
 */
#include "controls/xpcheckbox.h"

#include "controls/checkboxskin.h"
#include "controls/controlerror.h"
#include "controls/inputcodes.h"
#include "controls/olecolor.h"
#include "platform/propertystore.h"
#include "platform/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {

// Each key serves both as the name in the property store and as the argument of propertyChanged,
// so renaming one affects stored data and listeners alike.
const QString kEnabledKey = u"Enabled"_s;
const QString kLookKey = u"CheckBoxLook"_s;
const QString kValueKey = u"Value"_s;
const QString kCaptionKey = u"Caption"_s;
const QString kBackColorKey = u"BackColor"_s;
const QString kFontKey = u"Font"_s;
const QString kForeColorKey = u"ForeColor"_s;

const QString kStoredCaptionDefault = u"CheckBox1"_s;
// Stands in the label only until the constructor applies displayName.
const QString kDesignCaption = u"Check1"_s;

// The look a check box is built with, before its properties are applied.
constexpr int kConstructionLook = 3;
// Remembered as the hover cell when the focus leaves, so that the next move shows hover afresh.
constexpr int kFocusLostHoverCell = 11;

} // namespace

XpCheckBox::XpCheckBox(QWidget *parent, const QString &displayName)
    : QWidget(parent)
    , m_p(new QLabel(this))
    , m_lbl(new QLabel(kDesignCaption, this))
{
    // Every look is cut into cells up front, so changing looks later is a mere array lookup.
    // m_pcChoice has 14 slots, which kLookCount must not exceed.
    for (int look = 0; look < checkboxskin::kLookCount; ++look)
        m_pcChoice[look] = SkinStrip(checkboxskin::strip(look), checkboxskin::kCellSize);

    m_p->setObjectName(u"p"_s);
    m_p->setFocusPolicy(Qt::StrongFocus);
    m_p->resize(checkboxskin::kCellSize);
    m_lbl->setObjectName(u"lbl"_s);
    m_lbl->adjustSize();
    // Without tracking, moves would arrive only while a button is held, and hovering would go
    // unnoticed.
    for (QWidget *child : {static_cast<QWidget *>(m_p), static_cast<QWidget *>(m_lbl)}) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Focus given to the check box lands on the box label, which is why the filter handles keys
    // and focus for m_p alone.
    setFocusProxy(m_p);
    setAutoFillBackground(true);

    // Only the interval is set here; pointerMoved starts the timer when a hover begins.
    m_timer1.setInterval(kPollInterval);
    connect(&m_timer1, &QTimer::timeout, this, &XpCheckBox::pollPointer);

    // Construction.
    m_look = kConstructionLook;
    // The strip must be loaded before the first RefreshPicture, because showCell takes its pixmap
    // from m_pc.
    LoadLook(kConstructionLook);
    RefreshPicture();
    layoutChildren();
    m_backColor = bgrcolor::kButtonFace;
    paintBackground();
    m_hoverCell = checkboxskin::Hover;

    // A newly placed check box.
    setEnabled(true);
    setBackColor(bgrcolor::kButtonFace);
    setCheckBoxLook(0);
    setValue(0);
    setCaption(displayName);
    setForeColor(0);
}

XpCheckBox::~XpCheckBox()
{
    // The children outlive this part of the object; their last events are none of its business.
    m_p->removeEventFilter(this);
    m_lbl->removeEventFilter(this);
}

// The range check comes before any assignment, so a refused look leaves the old one in place.
// Listeners hear of the change before the new strip is drawn.
void XpCheckBox::setCheckBoxLook(int look)
{
    if (look < 0 || look >= checkboxskin::kLookCount)
        throw ControlError(ControlError::kNoSuchElement,
                           u"CheckBoxLook %1: no such look"_s.arg(look));
    m_look = look;
    emit propertyChanged(kLookKey);
    LoadLook(look);
    ApplyEnabledState();
}

// Any integer is stored and announced, even an unchanged one. A value without cells leaves the
// previous picture standing.
void XpCheckBox::setValue(int value)
{
    m_value = value;
    RefreshPicture();
    emit propertyChanged(kValueKey);
}

QString XpCheckBox::caption() const
{
    return m_lbl->text();
}

void XpCheckBox::setCaption(const QString &caption)
{
    m_lbl->setText(caption);
    // The label must have its new height before layoutChildren centres it.
    m_lbl->adjustSize();
    layoutChildren();
    emit propertyChanged(kCaptionKey);
}

void XpCheckBox::setBackColor(quint32 color)
{
    m_backColor = color;
    emit propertyChanged(kBackColorKey);
    paintBackground();
}

// On a disabled box the colour is stored but the caption stays grey; ApplyEnabledState applies it
// once the box is enabled again.
void XpCheckBox::setForeColor(quint32 color)
{
    m_foreColor = color;
    ApplyEnabledState();
    emit propertyChanged(kForeColorKey);
}

QFont XpCheckBox::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

// Each default must match the one readProperties passes for the same key, or a property absent
// from the store would come back different.
void XpCheckBox::writeProperties(PropertyStore &store) const
{
    store.writeProperty(kEnabledKey, isEnabled(), true);
    store.writeProperty(kLookKey, m_look, 0);
    store.writeProperty(kValueKey, m_value, 0);
    store.writeProperty(kCaptionKey, caption(), kStoredCaptionDefault);
    store.writeProperty(kBackColorKey, m_backColor, bgrcolor::kButtonFace);
    store.writeProperty(kFontKey, font(), ambientFont());
    store.writeProperty(kForeColorKey, m_foreColor, quint32(0));
}

// Values go through the public setters, so each is drawn and announced as if the host had set it.
// A look that throws ends the reading there, with Enabled already applied and the later properties
// untouched.
void XpCheckBox::readProperties(const PropertyStore &store)
{
    setEnabled(store.readProperty(kEnabledKey, true).toBool());
    setCheckBoxLook(store.readProperty(kLookKey, 0).toInt());
    setValue(store.readProperty(kValueKey, 0).toInt());
    setCaption(store.readProperty(kCaptionKey, kStoredCaptionDefault).toString());
    setBackColor(store.readProperty(kBackColorKey, bgrcolor::kButtonFace).toUInt());
    setFont(store.readProperty(kFontKey, ambientFont()).value<QFont>());
    setForeColor(store.readProperty(kForeColorKey, quint32(0)).toUInt());
}

bool XpCheckBox::valueHasCells() const
{
    return m_value >= 0 && m_value < checkboxskin::kValueCount;
}

// Keeps m_shownCell in step with the picture. pointerMoved relies on that, so cell changes must go
// through here.
void XpCheckBox::showCell(int cell)
{
    m_shownCell = cell;
    m_p->setPixmap(m_pc.cell(cell));
}

void XpCheckBox::RefreshPicture()
{
    if (!isEnabled()) {
        ShowDisabledPicture();
        return;
    }
    if (valueHasCells())
        showCell(checkboxskin::cellOf(m_value, checkboxskin::Normal));
}

void XpCheckBox::ShowDisabledPicture()
{
    if (valueHasCells())
        showCell(checkboxskin::cellOf(m_value, checkboxskin::Disabled));
}

// The role is set for all palette groups, so the caption gets exactly this colour in the disabled
// state too. Stopping the timer ends a hover without a MouseOut.
void XpCheckBox::ApplyEnabledState()
{
    QPalette palette = m_lbl->palette();
    if (isEnabled()) {
        RefreshPicture();
        palette.setColor(QPalette::WindowText, bgrcolor::toColor(m_foreColor));
    } else {
        ShowDisabledPicture();
        palette.setColor(QPalette::WindowText, bgrcolor::toColor(olecolor::kGrayText));
        m_timer1.stop();
    }
    m_lbl->setPalette(palette);
}

void XpCheckBox::LoadLook(int look)
{
    m_pc = m_pcChoice[look];
}

// Centres both children vertically. At 15 twips per pixel, a height of 17 pixels is 255 twips, so
// the box top is (255 - 195) / 2 = 30 twips, or 2 pixels. In a widget lower than the box the top
// turns negative and the box is clipped at both ends.
void XpCheckBox::layoutChildren()
{
    const int height = twips::fromPixels(this->height());
    const int captionHeight = twips::fromPixels(m_lbl->height());
    // Whole twips, as the layout has always been: the halves are divided as integers.
    const int boxTop = (height - kBoxTwips) / 2;
    const int captionTop = (height - captionHeight) / 2;
    m_p->setGeometry(0,
                     twips::toPixels(boxTop),
                     twips::toPixels(kBoxTwips),
                     twips::toPixels(kBoxTwips));
    m_lbl->move(twips::toPixels(kCaptionLeftTwips), twips::toPixels(captionTop));
}

void XpCheckBox::paintBackground()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, bgrcolor::toColor(m_backColor));
    setPalette(palette);
}

void XpCheckBox::resizeEvent(QResizeEvent *)
{
    layoutChildren();
}

void XpCheckBox::changeEvent(QEvent *event)
{
    switch (event->type()) {
    // Also arrives when an ancestor is enabled or disabled, not just after setEnabled on this
    // widget.
    case QEvent::EnabledChange:
        ApplyEnabledState();
        emit propertyChanged(kEnabledKey);
        break;
    case QEvent::FontChange:
        m_lbl->setFont(font());
        m_lbl->adjustSize();
        layoutChildren();
        emit propertyChanged(kFontKey);
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

// Starts a hover. Once the hover cell is shown, further moves return early, so MouseMove marks the
// start of a hover and not each movement. After a click the normal cell is back, and the next move
// starts a new hover.
void XpCheckBox::pointerMoved(qint16 button, qint16 shift, float x, float y)
{
    if (!isEnabled() || m_shownCell == m_hoverCell || m_pressed)
        return;
    m_timer1.start();
    if (valueHasCells()) {
        m_hoverCell = checkboxskin::cellOf(m_value, checkboxskin::Hover);
        showCell(m_hoverCell);
    }
    emit MouseMove(button, shift, x, y);
}

// Shared by mouse and Space. Until m_pressed is cleared, moves do not bring back the hover cell
// and the poll does not end the look.
void XpCheckBox::pressed(qint16 button, qint16 shift, float x, float y)
{
    if (!isEnabled())
        return;
    if (valueHasCells())
        showCell(checkboxskin::cellOf(m_value, checkboxskin::Pressed));
    m_pressed = true;
    emit MouseDown(button, shift, x, y);
}

// Toggles 0 to 1 and back; 2 goes to 0, so clicking alone does not reach the third state. The
// value is read after Click returns: a handler that sets it to 1 sees it end as 0.
void XpCheckBox::clicked()
{
    // The host's handler sees the value from before the click.
    emit Click();
    if (m_value == 0)
        setValue(1);
    else if (m_value == 1 || m_value == 2)
        setValue(0);
    RefreshPicture();
}

// While the button is held the timer keeps running, so a release outside is noticed at a following
// tick. Picture and timer are settled before MouseOut, so its handler finds the hover finished.
void XpCheckBox::pollPointer()
{
    if (!inputcodes::pointerOutside(*this) || m_pressed)
        return;
    RefreshPicture();
    m_timer1.stop();
    emit MouseOut();
}

// Coordinates are relative to the receiver, which may be a child label and not the check box.
void XpCheckBox::handleMouse(QWidget *receiver, QMouseEvent *event)
{
    const float x = static_cast<float>(event->position().x());
    const float y = static_cast<float>(event->position().y());
    const qint16 shift = inputcodes::shift(event->modifiers());
    switch (event->type()) {
    case QEvent::MouseMove:
        pointerMoved(inputcodes::buttons(event->buttons()), shift, x, y);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A double click's second press is a press like the first, and completes a second click.
        m_clickSource = event->button() == Qt::LeftButton ? receiver : nullptr;
        pressed(inputcodes::button(event->button()), shift, x, y);
        break;
    case QEvent::MouseButtonRelease: {
        // A click needs the left button pressed and released on the same widget, with the release
        // inside it. Pressing another button in between clears m_clickSource and cancels the
        // click.
        const bool click = event->button() == Qt::LeftButton && m_clickSource == receiver
                           && receiver->rect().contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            m_clickSource = nullptr;
        // The host hears MouseUp before Click, and m_pressed is already cleared when Click is
        // emitted.
        emit MouseUp(inputcodes::button(event->button()), shift, x, y);
        m_pressed = false;
        if (click)
            clicked();
        break;
    }
    default:
        break;
    }
}

// Returns true for keys consumed here. KeyDown is emitted for every key, KeyPress and KeyUp for
// Space alone.
bool XpCheckBox::handleKey(QKeyEvent *event)
{
    const bool space = event->key() == Qt::Key_Space;
    if (event->type() == QEvent::KeyPress) {
        emit KeyDown(inputcodes::keyCode(*event), inputcodes::shift(event->modifiers()));
        if (!space)
            return false;
        emit KeyPress(inputcodes::kSpaceKey);
        // Space counts as a left press at 0, 0, so the host also gets MouseDown, again on each
        // auto-repeat. The value changes once, at the real release.
        pressed(inputcodes::kLeftButton, 0, 0, 0);
        return true;
    }
    // Held keys repeat their press, not their release.
    if (!space || event->isAutoRepeat())
        return space;
    emit KeyUp(inputcodes::kSpaceKey, inputcodes::shift(event->modifiers()));
    clicked();
    m_pressed = false;
    return true;
}

void XpCheckBox::mouseMoveEvent(QMouseEvent *event)
{
    handleMouse(this, event);
}

// Double clicks on the bare widget come here too, since QWidget's default double-click handler
// calls mousePressEvent.
void XpCheckBox::mousePressEvent(QMouseEvent *event)
{
    handleMouse(this, event);
}

void XpCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    handleMouse(this, event);
}

bool XpCheckBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_p && watched != m_lbl)
        return QWidget::eventFilter(watched, event);
    // A disabled child gets no input; the filter sees it before the child drops it.
    const bool enabled = static_cast<QWidget *>(watched)->isEnabled();
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (!enabled)
            return false;
        handleMouse(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
        // Consuming the event keeps the label from passing it up to this widget, where the same
        // input would be handled twice.
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (watched == m_p && enabled)
            return handleKey(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::FocusIn:
        if (watched == m_p) {
            pointerMoved(0, 0, 0, 0);
            // Focused from the keyboard, the box keeps its hover look without polling. A click
            // that gives the focus leaves the poll running: the pointer is really there, and the
            // poll must end the pressed look when the pointer is released outside.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
                m_timer1.stop();
        }
        break;
    case QEvent::FocusOut:
        if (watched == m_p) {
            // The changed hover cell gets pointerMoved past its early return, which restarts the
            // poll. A hover look kept by keyboard focus thus ends at the next tick if the pointer
            // is outside.
            m_hoverCell = kFocusLostHoverCell;
            pointerMoved(0, 0, 0, 0);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
