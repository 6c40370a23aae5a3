#pragma once

#include <QTextEdit>

// The server's log pane: every event appends one line at the end, and text appended after the
// first line takes the pane's "new text" colour. The caret always stands at the end with nothing
// selected, so an append lands after the last line.
class LogPane : public QTextEdit
{
    Q_OBJECT

public:
    // Colours as &HBBGGRR values: the pane's background and the colour later text takes.
    static constexpr quint32 BackColor = 0x404040;
    static constexpr quint32 NewTextColor = 0xFFFF80;

    explicit LogPane(QWidget *parent = nullptr);

    // The colour the next inserted text takes (&HBBGGRR).
    void setSelColor(quint32 color);
    quint32 selColor() const;

    // Appends message and a line break at the caret (the end of the log).
    void AppendLog(const QString &message);

private:
    // After every change: caret to the end, colour for new text, focus while the window allows.
    void onChange();

    quint32 m_nextColor = NewTextColor;
};
