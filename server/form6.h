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

    // The caption "正在进行题库检测与转化...".
    QLabel *Label1 = nullptr;
    // The count of questions checked.
    QLabel *Label2 = nullptr;
    // The coloured strip along the top edge.
    QLabel *Label3 = nullptr;
    // The progress of the check.
    XP_ProgressBar *xpBar = nullptr;
};
