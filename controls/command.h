#pragma once

#include "controls/ninepiece.h"
#include "controls/skinstrip.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>

class PropertyStore;
class QLabel;
class QMouseEvent;

// The client's push button: paints itself from a skin strip of five cells (normal, pressed,
// disabled, hover, focused) stretched over its area with fixed 3-pixel borders, shows a caption
// and an optional icon, and passes the mouse on to its host.
//
// A look other than 0 to 3 and 7 is refused with ControlError 340 and changes nothing.
class Command : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(quint32 FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int ButtonLook READ buttonLook WRITE setButtonLook)
    Q_PROPERTY(int IconAlign READ iconAlign WRITE setIconAlign)
    Q_PROPERTY(QPixmap Icon READ icon WRITE setIcon)
    Q_PROPERTY(QString ToolTipText2 READ toolTipText2 WRITE setToolTipText2)

public:
    // The look that keeps whatever strip the button holds.
    static constexpr int kKeepLook = 7;
    static constexpr int kBorder = 3;
    static constexpr int kPollInterval = 50; // ms, the hover-leave poll

    explicit Command(QWidget *parent = nullptr);
    ~Command() override;

    // Enabled and Font are the widget's own (setEnabled, setFont): their changes are handled in
    // changeEvent.
    quint32 fontColor() const { return m_fontColor; }
    void setFontColor(quint32 color);
    QString caption() const;
    void setCaption(const QString &caption);
    int buttonLook() const { return m_look; }
    void setButtonLook(int look);
    int iconAlign() const { return m_iconAlign; }
    void setIconAlign(int align);
    QPixmap icon() const { return m_icon; }
    void setIcon(const QPixmap &icon);
    QString toolTipText2() const;
    void setToolTipText2(const QString &text);

    // The host's property store. Reading may throw ControlError for a stored look without strip.
    void writeProperties(PropertyStore &store) const;
    void readProperties(const PropertyStore &store);

    // What the button shows: the state machine's cell, the cell on screen and whether the focus
    // rectangle is drawn over it.
    int state() const { return m_state; }
    int shownCell() const { return m_shownCell; }
    bool showsFocusFrame() const { return m_focusFrameShown; }
    bool isPressed() const { return m_pressed; }
    bool isPolling() const { return m_timer1.isActive(); }

signals:
    void Click();
    void DblClick();
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);
    // The named property differs now from what the host loaded.
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DrawSkin(int cell);
    void RefreshButton();
    void PlaceCaption();
    void PlaceIcon();
    void LoadLook(int look);

    // Mouse input of the button, its caption or its icon, in the receiver's coordinates.
    void handleMouse(QWidget *receiver, QMouseEvent *event);
    void pointerMoved(qint16 button, qint16 shift, float x, float y);
    void buttonPressed(qint16 button, qint16 shift, float x, float y);
    void buttonReleased(qint16 button, qint16 shift, float x, float y);
    void pollPointer();
    void computeGeometry();
    QFont ambientFont() const;

    QLabel *m_lbl = nullptr;
    QLabel *m_imgbutton = nullptr;
    QTimer m_timer1;
    SkinStrip m_pc;
    std::array<SkinStrip, 4> m_pcChoice;

    int m_look = 0;
    bool m_pressed = false;
    bool m_focused = false;
    quint32 m_fontColor = 0;
    int m_state = 0;
    int m_iconAlign = 0;
    QPixmap m_icon;

    int m_shownCell = 0;
    bool m_focusFrameShown = false;
    // The receiver of the last left press, for telling a completed click.
    QWidget *m_clickSource = nullptr;

    std::array<SkinPiece, 9> m_pieces{};
    QRect m_focusFrame;
};
