#pragma once

#include "controls/skinstrip.h"

#include <QTimer>
#include <QWidget>

#include <array>

class PropertyStore;
class QKeyEvent;
class QLabel;
class QMouseEvent;

// A three-state check box whose box is one 13 x 13 cell of a skin strip, by value (unchecked,
// checked, third state) and kind (normal, hover, pressed, disabled), in fourteen looks. The hover
// look ends by polling the pointer, which the host hears as MouseOut.
//
// A look other than 0 to 13 is refused with ControlError 340 and changes nothing.
class XpCheckBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(int CheckBoxLook READ checkBoxLook WRITE setCheckBoxLook)
    Q_PROPERTY(int Value READ value WRITE setValue)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(quint32 BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(quint32 ForeColor READ foreColor WRITE setForeColor)

public:
    static constexpr int kPollInterval = 10; // ms, the hover-leave poll
    // Layout in twips: the box's side and the caption's left edge.
    static constexpr int kBoxTwips = 195;
    static constexpr int kCaptionLeftTwips = 240;

    // A new check box as a host places it; its caption is the host's name for it.
    explicit XpCheckBox(QWidget *parent = nullptr,
                        const QString &displayName = QStringLiteral("XpCheckBox1"));
    ~XpCheckBox() override;

    // Enabled and Font are the widget's own (setEnabled, setFont): their changes are handled in
    // changeEvent.
    int checkBoxLook() const { return m_look; }
    void setCheckBoxLook(int look);
    int value() const { return m_value; }
    void setValue(int value);
    QString caption() const;
    void setCaption(const QString &caption);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 color);
    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 color);

    void writeProperties(PropertyStore &store) const;
    // May throw ControlError for a stored look without strip.
    void readProperties(const PropertyStore &store);

    int shownCell() const { return m_shownCell; }
    int hoverCell() const { return m_hoverCell; }
    bool isPressed() const { return m_pressed; }
    bool isPolling() const { return m_timer1.isActive(); }

signals:
    void Click();
    void KeyDown(qint16 KeyCode, qint16 Shift);
    void KeyPress(qint16 KeyAscii);
    void KeyUp(qint16 KeyCode, qint16 Shift);
    void MouseOut();
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RefreshPicture();
    void ShowDisabledPicture();
    void ApplyEnabledState();
    void LoadLook(int look);

    void layoutChildren();
    void paintBackground();
    void showCell(int cell);
    void handleMouse(QWidget *receiver, QMouseEvent *event);
    bool handleKey(QKeyEvent *event);
    void pointerMoved(qint16 button, qint16 shift, float x, float y);
    void pressed(qint16 button, qint16 shift, float x, float y);
    void clicked();
    void pollPointer();
    QFont ambientFont() const;
    bool valueHasCells() const;

    QLabel *m_p = nullptr;
    QLabel *m_lbl = nullptr;
    QTimer m_timer1;
    SkinStrip m_pc;
    std::array<SkinStrip, 14> m_pcChoice;

    int m_look = 0;
    int m_value = 0;
    quint32 m_backColor = 0;
    quint32 m_foreColor = 0;
    int m_hoverCell = 1;
    bool m_pressed = false;
    int m_shownCell = 0;
    QWidget *m_clickSource = nullptr;
};
