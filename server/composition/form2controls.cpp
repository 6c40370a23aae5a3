// The paper settings window's controls: their design places (twips), looks and the filter bar's
// layout.
#include "server/composition/form2.h"

#include "platform/bgrcolor.h"
#include "platform/grid.h"
#include "platform/treeview.h"
#include "platform/twipsgeometry.h"
#include "platform/widgetcolors.h"
#include "server/composition/droplist.h"
#include "server/composition/filterbar.h"
#include "server/composition/treeimages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Design places in twips; inside a frame, relative to the frame.
using DesignPlace = twipsgeometry::Place;
using twipsgeometry::place;

namespace design {
constexpr DesignPlace Frame2{90, 90, 3465, 8445};
constexpr DesignPlace Tree1{120, 210, 3195, 5295};
constexpr DesignPlace List1{120, 5670, 3195, 1950};
constexpr DesignPlace Command6{270, 7830, 1305, 405};
constexpr DesignPlace Command5{1800, 7830, 1305, 405};
constexpr DesignPlace Text2{4170, 210, 8415, 495};
constexpr DesignPlace Frame3{3660, 810, 9585, 645};
constexpr DesignPlace CTDate{120, 210, 1275, 300};
constexpr DesignPlace CTTX{1560, 210, 1275, 330};
constexpr DesignPlace CTND{2940, 210, 915, 300};
constexpr DesignPlace CTSYJB{3960, 210, 1185, 300};
constexpr DesignPlace Label1{5310, 240, 1065, 225};
constexpr DesignPlace CTTS{6570, 210, 1065, 300};
constexpr DesignPlace Command1{8250, 150, 1065, 405};
constexpr DesignPlace Flex{3660, 1560, 9645, 5685};
constexpr DesignPlace Label3{3540, 7320, 9795, 465};
constexpr DesignPlace Label2{3630, 7440, 1335, 225};
constexpr DesignPlace lblTishu{4860, 7395, 705, 315};
constexpr DesignPlace Label5{5730, 7440, 915, 225};
constexpr DesignPlace lblZongFen{6540, 7395, 645, 315};
constexpr DesignPlace Label7{7260, 7440, 915, 225};
constexpr DesignPlace lblND{8100, 7395, 585, 315};
constexpr DesignPlace Check1{8970, 7380, 1755, 345};
constexpr DesignPlace Label4{10890, 7440, 915, 225};
constexpr DesignPlace Text1{11850, 7380, 765, 360};
constexpr DesignPlace Label6{12750, 7440, 795, 225};
constexpr DesignPlace XPCheckBox1{7590, 8100, 1995, 225};
constexpr DesignPlace Command4{3900, 7920, 1605, 555};
constexpr DesignPlace Command3{5880, 7920, 1185, 555};
constexpr DesignPlace command8{10500, 7890, 1695, 615};
} // namespace design

// Colours (&HBBGGRR).
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kCountBack = 0xC0FFFF;
constexpr quint32 kBandColor = 0x80C0FF;

const QStringList kDates{u"不限日期"_s, u"一年之内"_s, u"三年之内"_s};

using widgetcolors::setBackColor;
using widgetcolors::setTextColor;

void setPoints(QWidget *w, qreal points, bool bold = false)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    w->setFont(f);
}

QPushButton *button(const QString &caption, QWidget *parent, const DesignPlace &p)
{
    auto *b = new QPushButton(caption, parent);
    // Enter in a text box must not press a button.
    b->setAutoDefault(false);
    b->setDefault(false);
    place(b, p);
    return b;
}

DropList *dropList(QWidget *parent, const DesignPlace &p)
{
    auto *list = new DropList(parent);
    place(list, p);
    return list;
}

QLabel *captionLabel(const QString &text, QWidget *parent, const DesignPlace &p)
{
    auto *label = new QLabel(text, parent);
    place(label, p);
    setTextColor(label, bgrcolor::kHighlight);
    return label;
}

QLabel *totalLabel(QWidget *parent, const DesignPlace &p)
{
    auto *label = new QLabel(u"0"_s, parent);
    place(label, p);
    label->setAlignment(Qt::AlignCenter);
    setTextColor(label, kRed);
    setPoints(label, 12, true);
    return label;
}

} // namespace

void Form2::buildControls()
{
    setBackColor(this, BackColor);
    Frame2 = new QGroupBox(this);
    place(Frame2, design::Frame2);
    setBackColor(Frame2, BackColor);

    Tree1 = new TreeView(Frame2);
    place(Tree1, design::Tree1);
    Tree1->setImageList(treeimages::imageList());

    List1 = new QListWidget(Frame2);
    place(List1, design::List1);
    setPoints(List1, 10.5);

    Command6 = button(u"删除组卷策略"_s, Frame2, design::Command6);
    Command5 = button(u"应用组卷策略"_s, Frame2, design::Command5);

    Text2 = new QLineEdit(u"请在此输入试卷标题"_s, this);
    place(Text2, design::Text2);
    setPoints(Text2, 15);
    showTitlePlaceholder(true);

    Frame3 = new QGroupBox(this);
    place(Frame3, design::Frame3);
    setBackColor(Frame3, BackColor);

    CTDate = dropList(Frame3, design::CTDate);
    setTextColor(CTDate, kRed);
    CTDate->addItems(kDates);
    CTDate->setCurrentIndex(-1);
    CTTX = dropList(Frame3, design::CTTX);
    setTextColor(CTTX, kBlue);
    setPoints(CTTX, 10.5, true);
    CTND = dropList(Frame3, design::CTND);
    CTSYJB = dropList(Frame3, design::CTSYJB);

    Label1 = new QLabel(u"试题总数"_s, Frame3);
    place(Label1, design::Label1);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColor(Label1, kBlue);
    setBackColor(Label1, kCountBack);
    setPoints(Label1, 10.5);

    CTTS = dropList(Frame3, design::CTTS);
    Command1 = button(u"添 加"_s, Frame3, design::Command1);

    Flex = new Grid(this);
    place(Flex, design::Flex);

    Label3 = new QLabel(this);
    place(Label3, design::Label3);
    setBackColor(Label3, kBandColor);

    Label2 = captionLabel(u"已选试题总数："_s, this, design::Label2);
    lblTishu = totalLabel(this, design::lblTishu);
    Label5 = captionLabel(u"试题总分："_s, this, design::Label5);
    lblZongFen = totalLabel(this, design::lblZongFen);
    Label7 = captionLabel(u"平均难度："_s, this, design::Label7);
    lblND = totalLabel(this, design::lblND);

    Check1 = new QCheckBox(u"试卷不相同"_s, this);
    place(Check1, design::Check1);
    setBackColor(Check1, kBandColor);
    // The style fills a check box with the button colour.
    QPalette checkPalette = Check1->palette();
    checkPalette.setColor(QPalette::Button, bgrcolor::toColor(kBandColor));
    Check1->setPalette(checkPalette);
    // Ticked: every examinee gets a draw of its own.
    Check1->setChecked(true);

    Label4 = captionLabel(u"试题时长："_s, this, design::Label4);
    Text1 = new QLineEdit(u"90"_s, this);
    place(Text1, design::Text1);
    setTextColor(Text1, kRed);
    setPoints(Text1, 12, true);
    // Only typed digits reach the minutes: no input method composes other text into it.
    Text1->setAttribute(Qt::WA_InputMethodEnabled, false);
    Label6 = captionLabel(u"分钟"_s, this, design::Label6);

    XPCheckBox1 = new QCheckBox(u"客户端显示评分结果"_s, this);
    place(XPCheckBox1, design::XPCheckBox1);
    XPCheckBox1->setChecked(true);

    Command4 = button(u"保存当前组卷策略"_s, this, design::Command4);
    Command3 = button(u"删除行"_s, this, design::Command3);
    command8 = button(u"试卷设置完成"_s, this, design::command8);

    // The in-cell editors lie over the grid when open.
    combo1 = new DropList(this);
    combo1->resize(twips::toPixels(EditorWidth), twips::toPixels(EditorHeight));
    combo1->hide();
    Combo2 = new DropList(this);
    Combo2->resize(twips::toPixels(EditorWidth), twips::toPixels(EditorHeight));
    Combo2->hide();
}

void Form2::layOutFilterBar()
{
    const auto needed
        = [](const DropList *list) { return twips::fromPixels(list->entriesWidth()); };
    QWidget *const row[] = {CTDate, CTTX, CTND, CTSYJB, Label1, CTTS, Command1};
    const QList<filterbar::Item> items{
        {design::CTDate, needed(CTDate)},
        {design::CTTX, needed(CTTX)},
        {design::CTND, needed(CTND)},
        {design::CTSYJB, needed(CTSYJB)},
        {design::Label1, 0},
        // Refilled at every count, with at most MaxDraw entries.
        {design::CTTS, twips::fromPixels(CTTS->widthFor(QString::number(MaxDraw)))},
        {design::Command1, 0},
    };
    const QList<DesignPlace> places = filterbar::layOut(items, design::Frame3.width);
    for (qsizetype i = 0; i < places.size(); ++i)
        place(row[i], places.at(i));
}

void Form2::showTitlePlaceholder(bool shown)
{
    m_titlePlaceholder = shown;
    setTextColor(Text2, Text2ForeColor());
}
