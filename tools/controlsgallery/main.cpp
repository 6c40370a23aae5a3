// Renders the skinned controls in each of their states, and their skin strips enlarged, into PNG
// files: controlsgallery <controls.png> <skins.png>. Runs on the offscreen platform.

#include "controls/buttonskin.h"
#include "controls/checkboxskin.h"
#include "controls/command.h"
#include "controls/fallbackfont.h"
#include "controls/xp_progressbar.h"
#include "controls/xpcheckbox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Hands a mouse event directly to the widget, so no real pointer is needed and several controls
// can look hovered or pressed at once. The point (3, 3) lies inside even the 16 by 18 check boxes.
void send(QWidget *target, QEvent::Type type, Qt::MouseButton button = Qt::NoButton)
{
    const QPointF at(3, 3);
    // The last but one argument is the set of buttons held after the event: empty for a release,
    // the given button for a press, and none for a plain move.
    QMouseEvent event(type,
                      at,
                      target->mapToGlobal(at),
                      button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Sends only the event and does not move the real focus. That way one button in each row can show
// its focus look in the same picture, where setFocus would leave just the last one.
void focus(QWidget *target)
{
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(target, &event);
}

// The page owns the label as its parent. Its size is fitted by hand, since no layout does it.
QLabel *label(QWidget *page, const QString &text, QPoint at)
{
    auto *l = new QLabel(text, page);
    l->setFont(fallbackFont(u"宋体"_s, 9));
    l->move(at);
    l->adjustSize();
    return l;
}

QPixmap buttonIcon()
{
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2E, 0x8B, 0x57));
    p.setPen(QPen(QColor(0x1B, 0x5E, 0x20), 1));
    // The circle runs from 1.5 to 14.5, and with its pen of width 1 from 1 to 15, so its edge is
    // not cut off at 16.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(4.5, 8), QPointF(7, 10.5));
    p.drawLine(QPointF(7, 10.5), QPointF(11.5, 5));
    return icon;
}

// Places the controls at fixed positions on a page, shows it, applies the collected states and
// returns the rendered picture. The controls are children of the page and go with it on return, so
// the callbacks in states, which hold bare pointers, must run in here.
QImage controlsPage()
{
    // States are set once the page is shown: the first show lays every control out afresh,
    // which returns it to its resting look.
    QList<std::function<void()>> states;
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, QColor(0xEC, 0xE9, 0xD8));
    page.setPalette(palette);
    page.setFont(fallbackFont(u"宋体"_s, 9));
    page.resize(760, 760);

    // Push buttons: one row per look, one column per state.
    const QStringList columns{u"正常"_s, u"悬停"_s, u"按下"_s, u"焦点"_s, u"禁用"_s, u"图标"_s};
    label(&page, u"Command"_s, {10, 8});
    for (int c = 0; c < columns.size(); ++c)
        label(&page, columns[c], {70 + c * 80, 28});
    for (int look = 0; look < buttonskin::kLookCount; ++look) {
        label(&page, u"look %1"_s.arg(look), {10, 56 + look * 40});
        for (int c = 0; c < columns.size(); ++c) {
            auto *b = new Command(&page);
            b->setGeometry(70 + c * 80, 48 + look * 40, 65, 29);
            b->setButtonLook(look);
            b->setCaption(u"下一道"_s);
            // The case numbers are the indexes of the headings in columns, so the two must be
            // changed together. Column 0 needs nothing.
            switch (c) {
            case 1:
                states << [b] { send(b, QEvent::MouseMove); };
                break;
            case 2:
                states << [b] {
                    // The pointer moves in before the press, as with a real click. No release
                    // follows, so the button stays down in the picture.
                    send(b, QEvent::MouseMove);
                    send(b, QEvent::MouseButtonPress, Qt::LeftButton);
                };
                break;
            case 3:
                states << [b] { focus(b); };
                break;
            case 4:
                // Being disabled is a property and not the result of an event, so it can be set
                // before the page is shown.
                b->setEnabled(false);
                break;
            case 5:
                // The icon button is 80 wide and fills its whole column step. It sits in the last
                // column, where it runs into no neighbour.
                b->setGeometry(70 + c * 80, 48 + look * 40, 80, 29);
                b->setIcon(buttonIcon());
                b->setCaption(u"交卷"_s);
                break;
            default:
                break;
            }
        }
    }

    // Check boxes: per look, the three values in normal, hover, pressed and disabled.
    const int top = 220;
    // This block starts at a fixed height. A fourth row of buttons ends at 48 + 3 * 40 + 29 = 197,
    // a fifth would end at 237, below this heading.
    label(&page, u"XpCheckBox"_s, {10, top});
    const QStringList kinds{u"正常"_s, u"悬停"_s, u"按下"_s, u"禁用"_s};
    // Twelve columns, with the states grouped by value: value 2 with state 2 is column 10, at x =
    // 70 + 10 * 32 = 390. The boxes below use the same formula, so headings and boxes stay
    // aligned.
    for (int value = 0; value < 3; ++value)
        for (int k = 0; k < 4; ++k)
            label(&page, kinds[k], {70 + (value * 4 + k) * 32, top + 20});
    for (int look = 0; look < checkboxskin::kLookCount; ++look) {
        const int y = top + 40 + look * 22;
        label(&page, u"look %1"_s.arg(look), {10, y + 2});
        for (int value = 0; value < 3; ++value) {
            for (int k = 0; k < 4; ++k) {
                auto *box = new XpCheckBox(&page);
                box->setGeometry(70 + (value * 4 + k) * 32, y, 16, 18);
                box->setCheckBoxLook(look);
                box->setValue(value);
                box->setCaption(QString());
                // The events go to the child named p and not to the box. findChild returns null
                // when the name does not match, and send needs a real target.
                auto *p = box->findChild<QWidget *>(u"p"_s);
                if (k == 1)
                    states << [p] { send(p, QEvent::MouseMove); };
                else if (k == 2)
                    states << [p] { send(p, QEvent::MouseButtonPress, Qt::LeftButton); };
                else if (k == 3)
                    box->setEnabled(false);
            }
        }
        auto *captioned = new XpCheckBox(&page);
        captioned->setGeometry(470, y, 120, 18);
        captioned->setCheckBoxLook(look);
        // The value goes round with the look, so look 4 gets value 1, and the captioned column
        // shows the three values too.
        captioned->setValue(look % 3);
        captioned->setCaption(look % 3 == 0 ? u"显示分数"_s : u"自动评分"_s);
    }

    // Progress bars.
    const int barsTop = top + 40 + 14 * 22 + 16;
    // The bars start at 220 + 40 + 14 * 22 + 16 = 584, which leaves room for fourteen rows of
    // check boxes. More looks would need a larger factor here.
    label(&page, u"XP_ProgressBar"_s, {10, barsTop});
    struct Bar
    {
        QString title;
        int value, max, orientation, scrolling;
        bool text;
        quint32 color;
    };
    const QList<Bar> bars{
        {u"空"_s, 0, 100, 0, 0, false, 0x80000000u | 13},
        {u"50 % 分块"_s, 50, 100, 0, 0, false, 0x80000000u | 13},
        {u"50 % 连续"_s, 50, 100, 0, 1, false, 0x2E8B57},
        {u"50/200 文字"_s, 50, 200, 0, 0, true, 0x0078D7},
        {u"查找"_s, 40, 100, 0, 2, true, 0xD77800},
        {u"满"_s, 100, 100, 0, 0, true, 0x3C14DC},
    };
    for (int i = 0; i < bars.size(); ++i) {
        const Bar &b = bars[i];
        const int y = barsTop + 22 + i * 26;
        label(&page, b.title, {10, y + 2});
        auto *bar = new XP_ProgressBar(&page);
        bar->setGeometry(100, y, 250, 20);
        bar->setColor(b.color);
        bar->setMax(b.max);
        bar->setOrientation(b.orientation);
        bar->setScrolling(b.scrolling);
        bar->setShowText(b.text);
        // The value comes last, when the maximum it is measured against is set: 50 fills half of
        // 100 but a quarter of 200.
        bar->setValue(b.value);
    }
    // Each pair is a value and a scrolling mode. No maximum is set for these bars, so the values
    // count against the control's own default.
    const QList<std::pair<int, int>> vertical{{0, 0}, {60, 0}, {60, 1}, {30, 2}};
    for (int i = 0; i < vertical.size(); ++i) {
        auto *bar = new XP_ProgressBar(&page);
        // The horizontal bars end at x = 350, so the upright ones fit beside them from 400 on.
        // Their 150 stays within the six rows of 26.
        bar->setGeometry(400 + i * 40, barsTop + 22, 24, 150);
        bar->setColor(0x2E8B57);
        bar->setOrientation(1);
        bar->setScrolling(vertical[i].second);
        bar->setValue(vertical[i].first);
    }
    // Now the real height is known: 584 + 22 + 6 * 26 + 10 = 772. The 6 is the number of entries
    // in bars and has to follow it.
    page.resize(760, barsTop + 22 + 6 * 26 + 10);
    // The page keeps the focus, so that only the focused column shows it.
    page.setFocusPolicy(Qt::StrongFocus);
    page.setFocus();
    page.show();
    // Lets the events from showing the page run out first, so that they cannot undo the states
    // applied next.
    QApplication::processEvents();
    for (const auto &state : std::as_const(states))
        state();
    // grab() renders the page and its children as they are now, with nothing in between that could
    // change the states.
    return page.grab().toImage();
}

// Draws the skin strips enlarged: one button strip per line, then the check box strips in two
// columns, each with its look number to the left.
QImage skinsPage()
{
    // One skin pixel becomes a block of 4 by 4. The painter is left without smoothing, so the
    // blocks keep hard edges and single pixels can be told apart.
    constexpr int kZoom = 4;
    const int buttonWidth = buttonskin::kCellSize.width() * buttonskin::kCellCount * kZoom;
    const int boxWidth = checkboxskin::kCellSize.width() * checkboxskin::kCellCount * kZoom;
    const int buttonRow = buttonskin::kCellSize.height() * kZoom + 8;
    const int boxRow = checkboxskin::kCellSize.height() * kZoom + 8;
    // 50 to the left for the look numbers, 10 as right margin, and the wider of the two blocks.
    // The check box block is two strips with a gap of 20.
    const int width = 60 + qMax(buttonWidth, 2 * boxWidth + 20);
    // The 7 is fourteen check box looks in pairs. It must grow with the number of looks, or the
    // last rows fall outside the picture.
    const int height = 10 + buttonskin::kLookCount * buttonRow + 20 + 7 * boxRow;
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before anything is drawn.
    image.fill(QColor(0xEC, 0xE9, 0xD8));
    QPainter painter(&image);
    painter.setFont(fallbackFont(u"宋体"_s, 9));
    int y = 10;
    for (int look = 0; look < buttonskin::kLookCount; ++look, y += buttonRow) {
        painter.drawText(10, y + 40, QString::number(look));
        const QImage strip = buttonskin::strip(look);
        painter.drawImage(QRect(50, y, strip.width() * kZoom, strip.height() * kZoom), strip);
    }
    y += 20;
    for (int look = 0; look < checkboxskin::kLookCount; ++look) {
        // Even looks go to the left column and odd ones to the right: look 5 lands in the right
        // column, third row, at y + 2 * boxRow.
        const int x = 50 + (look % 2) * (boxWidth + 20);
        const int row = y + (look / 2) * boxRow;
        painter.drawText(x - 30, row + 30, QString::number(look));
        const QImage strip = checkboxskin::strip(look);
        painter.drawImage(QRect(x, row, strip.width() * kZoom, strip.height() * kZoom), strip);
    }
    return image;
}

} // namespace

// Returns 0 on success, 1 when a picture cannot be written and 2 when the arguments are wrong.
int main(int argc, char **argv)
{
    // Has to come before QApplication, which loads the platform plugin when constructed. It
    // replaces any value already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so two paths make three.
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: controlsgallery <controls.png> <skins.png>\n";
        return 2;
    }
    // If the first picture cannot be saved, the second is not drawn at all. save() picks the
    // format from the file suffix.
    if (!controlsPage().save(args[1]) || !skinsPage().save(args[2])) {
        QTextStream(stderr) << "cannot write the pictures\n";
        return 1;
    }
    return 0;
}
