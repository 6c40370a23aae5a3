#pragma once

#include <QWidget>

class QLabel;
class XP_ProgressBar;

// The bank check's progress window: a small borderless window kept above all others, with the
// record counter and a bar.
class Form6 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int WidthTwips = 5400;
    static constexpr int HeightTwips = 1500;
    static constexpr quint32 BackColor = 0x808080;

    explicit Form6(QWidget *parent = nullptr);

    // Range of the bar (1 .. total) and the counter "i / total" with the bar at i.
    void setTotal(int total);
    void setProgress(int i, int total);
    // Shows the window and has it mapped and painted before returning. The bank check does not
    // return to the event loop between rows, and a window the window system has not exposed yet
    // cannot be repainted; this way the check's repaints reach the screen.
    void showNow();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    XP_ProgressBar *xpBar = nullptr;
};
