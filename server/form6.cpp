/*
 * Shows how far a long-running check has come, as a counter and a bar. The caller gives the range
 * with setTotal(), brings the window up with showNow(), and reports each step through
 * setProgress(), which sets the counter text and the bar together.
 */
#include "server/form6.h"

#include "controls/xp_progressbar.h"
#include "platform/twipsgeometry.h"
#include "platform/widgetcolors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kTitleColor = 0xC0FFC0;
constexpr quint32 kCounterColor = 0xC0FFFF;
constexpr quint32 kStripColor = 0x888888;
// How long showNow() waits for the window system to expose the window.
constexpr int kExposeWaitMs = 1000;

QLabel *label(QWidget *parent, const QString &text, quint32 color)
{
    auto *l = new QLabel(text, parent);
    widgetcolors::setCaptionColor(l, color);
    return l;
}

} // namespace

// Qt::Window keeps this a top-level window even when it has a parent, which still owns it.
Form6::Form6(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setWindowTitle(u"题库安检"_s);
    widgetcolors::setBackColor(this, BackColor);
    resize(twips::toPixels(WidthTwips), twips::toPixels(HeightTwips));

    Label3 = new QLabel(this);
    widgetcolors::setBackColor(Label3, kStripColor);
    twipsgeometry::place(Label3, 0, 0, WidthTwips, 60);

    Label1 = label(this, u"正在进行题库检测与转化..."_s, kTitleColor);
    twipsgeometry::place(Label1, 240, 270, 3300, 330);
    Label2 = label(this, QString(), kCounterColor);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    twipsgeometry::place(Label2, 3540, 270, 1620, 330);

    xpBar = new XP_ProgressBar(this);
    // The width leaves the same margin of 240 twips on both sides: 5400 - 480 = 4920.
    twipsgeometry::place(xpBar, 240, 780, WidthTwips - 480, 390);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form6::setTotal(int total)
{
    xpBar->setMin(1);
    xpBar->setMax(total);
    xpBar->DrawProgressBar();
}

void Form6::setProgress(int i, int total)
{
    // For i = 3 and total = 40 the counter reads "3 / 40" and the bar stands at 3.
    Label2->setText(QString::number(i) + u" / "_s + QString::number(total));
    xpBar->setValue(i);
}

void Form6::showNow()
{
    show();
    // Only the window system's own events: no input, no sockets, so no command and no
    // examinee's line is handled while the window appears.
    const auto flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::processEvents(flags);
    // Polls every 5 ms or so until the window is exposed. The time limit keeps a window that never
    // gets exposed, for instance on a hidden desktop, from blocking the caller for good.
    while (!(windowHandle() && windowHandle()->isExposed()) && clock.elapsed() < kExposeWaitMs) {
        QThread::msleep(5);
        QCoreApplication::processEvents(flags);
    }
    // Paints at once; update() would only queue a paint event for the event loop.
    repaint();
}
