#include "server/composition/form2.h"

#include "common/tolong.h"
#include "platform/bgrcolor.h"
#include "platform/dialogframe.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/recordset.h"
#include "platform/treeview.h"
#include "platform/twipsgeometry.h"
#include "platform/widgetcolors.h"
#include "server/bankschema.h"
#include "server/composition/accesscnn.h"
#include "server/composition/droplist.h"
#include "server/composition/filterbar.h"
#include "server/composition/poolfilter.h"
#include "server/composition/selectiongrid.h"
#include "server/composition/treeimages.h"
#include "server/form1.h"
#include "server/questionbank.h"
#include "server/servericons.h"
#include "server/servertexts.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;
using namespace selectiongrid;

const QString Form2::NoChapter = u"<章> 请从章节树中选择"_s;
const QString Form2::NoSection = u"<节> 请从章节树中选择"_s;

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
constexpr DesignPlace TZhang{90, 870, 2085, 315};
constexpr DesignPlace TJie{2220, 870, 3015, 315};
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
constexpr quint32 kBlack = 0;
constexpr quint32 kCountBack = 0xC0FFFF;
constexpr quint32 kBandColor = 0x80C0FF;

const QStringList kDates{u"不限日期"_s, u"一年之内"_s, u"三年之内"_s};
const QStringList kDifficulties{u"<不限难度>"_s,
                                u"1-容易"_s,
                                u"2-中等"_s,
                                u"3-较难"_s,
                                u"4-很难"_s,
                                u"5-竞赛"_s};
// Characters a title must not hold: it names the score record's file.
const QString kTitleForbidden = u"/\\?:%+><|"_s;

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

// A key that moves, selects, deletes or leaves the box rather than types a character: it passes
// the minutes box's character filter. The window system gives some of them a text of their own
// (Delete 0x7F, Ctrl+A 0x01, Tab 0x09).
bool isEditingKey(const QKeyEvent &key)
{
    return key.text().isEmpty() || key.key() == Qt::Key_Delete || key.key() == Qt::Key_Tab
           || key.key() == Qt::Key_Backtab || key.matches(QKeySequence::SelectAll);
}

} // namespace

Form2::Form2(Form1 &main, QWidget *parent)
    : QDialog(parent, dialogframe::flags())
    , m_main(main)
    , m_bank(main.bank())
{
    setModal(true);
    setFixedSize(twips::toPixels(WidthTwips), twips::toPixels(HeightTwips));
    dialogframe::apply(*this);
    setBackColor(this, BackColor);
    buildControls();
    connectHandlers();
}

Form2::~Form2() = default;

void Form2::buildControls()
{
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
    setText2ForeColor(PlaceholderColor);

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

    // Below the frame's visible height: they hold the chosen chapter and section unseen.
    TZhang = new QLineEdit(NoChapter, Frame3);
    place(TZhang, design::TZhang);
    TJie = new QLineEdit(NoSection, Frame3);
    place(TJie, design::TJie);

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

void Form2::connectHandlers()
{
    connect(CTDate, &QComboBox::activated, this, &Form2::CTDate_Click);
    connect(CTTX, &QComboBox::activated, this, &Form2::CTTX_Click);
    connect(CTND, &QComboBox::activated, this, &Form2::CTND_Click);
    connect(CTSYJB, &QComboBox::activated, this, &Form2::CTSYJB_Click);
    connect(CTTS, &QComboBox::activated, this, &Form2::CTTS_Click);
    connect(combo1, &QComboBox::activated, this, &Form2::combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &Form2::Combo2_Click);
    connect(Tree1, &TreeView::nodeExpand, this, &Form2::Tree1_Expand);
    connect(Tree1, &TreeView::nodeClick, this, &Form2::Tree1_NodeClick);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form2::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form2::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form2::Command6_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &Form2::List1_DblClick);
    connect(command8, &QPushButton::clicked, this, &Form2::command8_Click);
    connect(Flex, &Grid::gridMouseUp, this, [this](Qt::MouseButton, int x, int) { m_pointerX = x; });
    connect(Flex, &Grid::gridClick, this, &Form2::Flex_Click);
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);
    combo1->installEventFilter(this);
    Combo2->installEventFilter(this);
}

// Loading and closing

void Form2::Form_Load()
{
    setWindowTitle(servertexts::Title + u" >> 试题设置"_s);

    Recordset &pool = m_bank.rsMain();
    pool.close();
    if (!pool.open(m_bank.bankCnn(),
                   bankschema::selectQuestions(u"where 屏蔽标志=0 and 选取标志=1"_s)))
        showBankError(pool.lastError());
    const int n = pool.isOpen() ? pool.recordCount() : 0;

    setWindowIcon(servericons::programIcon());

    combo1->hide();
    Combo2->hide();
    countEditIdle = true;
    scoreEditIdle = true;

    accesscnn::LoadChapterTree(*Tree1, m_bank);
    TreeView::setNodeText(Tree1->findNode(accesscnn::RootKey),
                          u"全部试题:共 "_s + QString::number(n) + u"道"_s);

    loadTX();
    loadsyjb(*CTSYJB);
    loadND();
    layOutFilterBar();

    if (CTTX->count() > 0) {
        CTTX->setCurrentIndex(0);
        CTTX_Click();
    }
    if (CTSYJB->count() > 0) {
        CTSYJB->setCurrentIndex(0);
        CTSYJB_Click();
    }
    if (CTND->count() > 0) {
        CTND->setCurrentIndex(0);
        CTND_Click();
    }
    CTDate->setCurrentIndex(0);
    CTDate_Click();

    layOut(*Flex);
    loadlist();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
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

void Form2::showBankError(const DbError &error)
{
    dialogs::msgBox(QString::number(error.code) + error.text,
                    dialogs::Critical | dialogs::SystemModal,
                    servertexts::Title);
}

void Form2::fillNames(DropList &list, const QString &sql, const QString &column)
{
    list.clear();
    Recordset &rs = m_bank.rsAux();
    rs.close();
    if (!rs.open(m_bank.bankCnn(), sql)) {
        showBankError(rs.lastError());
        return;
    }
    const int index = rs.columnIndex(column);
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const QString name = rs.value(index).toString();
        if (!name.trimmed().isEmpty())
            list.addItem(name);
    }
    list.setCurrentIndex(-1);
}

void Form2::loadTX()
{
    fillNames(*CTTX, u"SELECT * from 分类题型 order by 题型名称"_s, u"题型名称"_s);
}

void Form2::loadND()
{
    CTND->clear();
    CTND->addItems(kDifficulties);
    CTND->setCurrentIndex(-1);
}

void Form2::loadsyjb(DropList &list)
{
    fillNames(list, u"SELECT * from 适用级别 order by 级别名称"_s, u"级别名称"_s);
    if (list.count() > 0)
        list.setCurrentIndex(0);
}

bool Form2::Form_Unload()
{
    if (m_main.paperSetFlag)
        return true;
    return dialogs::msgBox(u"试题设置未完成，是否关闭窗口？"_s,
                           dialogs::YesNo | dialogs::Question,
                           servertexts::Title)
           == dialogs::Yes;
}

void Form2::closeEvent(QCloseEvent *event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (!Form_Unload()) {
        event->ignore();
        return;
    }
    m_unloaded = true;
    event->accept();
    done(QDialog::Rejected);
}

void Form2::reject()
{
    // Escape does not close the window; only its close button does, with the question.
}

// Pool and filters

QString Form2::chapterText() const
{
    return TZhang->text();
}

QString Form2::sectionText() const
{
    return TJie->text();
}

void Form2::filterPicked(DropList &list)
{
    if (combo1->isVisible())
        combo1_LostFocus();
    const QString position = QString::number(list.currentIndex());
    if (position != list.tag()) {
        ToTiNum();
        list.setTag(position);
    }
}

void Form2::CTDate_Click()
{
    filterPicked(*CTDate);
}

void Form2::CTTX_Click()
{
    filterPicked(*CTTX);
}

void Form2::CTND_Click()
{
    filterPicked(*CTND);
}

void Form2::CTSYJB_Click()
{
    filterPicked(*CTSYJB);
}

void Form2::CTTS_Click()
{
    if (combo1->isVisible())
        combo1_LostFocus();
}

PoolChoice Form2::currentChoice() const
{
    PoolChoice choice;
    choice.chapter = chapterText();
    choice.section = sectionText();
    choice.typeChosen = CTTX->currentIndex() >= 0;
    choice.type = CTTX->currentText();
    choice.difficulty = std::max(0, CTND->currentIndex());
    choice.levelPosition = std::max(0, CTSYJB->currentIndex());
    choice.level = CTSYJB->currentText();
    choice.datePosition = std::max(0, CTDate->currentIndex());
    choice.today = QDate::currentDate();
    return choice;
}

void Form2::ToTiNum()
{
    const std::optional<RowFilter> filter = poolfilter::forChoice(currentChoice());
    if (!filter)
        return;

    Recordset &pool = m_bank.rsMain();
    const int m = pool.setFilter(*filter) ? pool.recordCount() : 0;
    Label1->setText(QString::number(m));
    CTTS->clear();
    for (int i = 1; i <= std::min(m, MaxDraw); ++i)
        CTTS->addItem(QString::number(i));
    CTTS->setCurrentIndex(CTTS->count() > 0 ? 0 : -1);
}

// Tree

void Form2::Tree1_Expand(QTreeWidgetItem *node)
{
    if (TreeView::key(node) == accesscnn::RootKey)
        return;
    const QString text = TreeView::nodeText(node);
    for (TreeView::Node *other : Tree1->nodes()) {
        const TreeView::Node *parent = TreeView::parentNode(other);
        if (parent && TreeView::nodeText(parent) == text)
            other->setExpanded(true);
    }
}

void Form2::Tree1_NodeClick(QTreeWidgetItem *node)
{
    if (combo1->isVisible())
        combo1_LostFocus();
    const QString k = TreeView::key(node);
    const qsizetype p = k.indexOf(accesscnn::KeySeparator);
    if (p >= 0) {
        TZhang->setText(k.left(p));
        TJie->setText(k.mid(p + 1));
    } else if (k == accesscnn::RootKey) {
        TZhang->setText(u"<所有章>"_s);
        TJie->setText(u"<所有节>"_s);
    } else {
        TZhang->setText(k);
        TJie->setText(u"<所有节>"_s);
    }
    ToTiNum();
}

// Title and minutes

void Form2::setText2ForeColor(quint32 color)
{
    m_text2ForeColor = color;
    setTextColor(Text2, color);
}

void Form2::Text2_GotFocus()
{
    if (m_text2ForeColor != kBlack) {
        setText2ForeColor(kBlack);
        Text2->clear();
    }
}

bool Form2::Text1_KeyPress(int key, const QString &text)
{
    if (key == Qt::Key_Backspace)
        return false;
    if (text.size() == 1) {
        const char16_t c = text.at(0).unicode();
        if (c == 13 || (c >= u'0' && c <= u'9'))
            return true;
    }
    return false;
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!isEditingKey(*key) && !Text1_KeyPress(key->key(), key->text()))
            return true;
    } else if (watched == Text2 && event->type() == QEvent::FocusIn) {
        Text2_GotFocus();
    } else if (event->type() == QEvent::FocusOut && (watched == combo1 || watched == Combo2)) {
        // The list's own drop-down takes the focus while it is open: that is no loss, whatever
        // reason the window system gives (the first opening of a list reports another one).
        const auto *editor = static_cast<DropList *>(watched);
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason
            && !editor->view()->isVisible()) {
            if (editor == combo1)
                combo1_LostFocus();
            else
                Combo2_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Finishing

PaperOutcome Form2::MakeSJ()
{
    combo1_LostFocus();
    Combo2_LostFocus();
    return m_paperWriter.MakeSJ(m_main, *Flex, toLong(lblTishu->text()), Check1->isChecked());
}

void Form2::command8_Click()
{
    const QString title = Text2->text();
    if (title.isEmpty() || m_text2ForeColor != kBlack) {
        dialogs::notice(u"请输入试卷标题！"_s, servertexts::Title, dialogs::Modality::System);
        return;
    }
    for (const QChar c : kTitleForbidden) {
        if (title.contains(c)) {
            dialogs::notice(u"试卷标题中不能包含/\\?:><|等特殊字符！请重新设置标题"_s,
                            servertexts::Title,
                            dialogs::Modality::System);
            return;
        }
    }
    const qint32 nums = toLong(lblTishu->text());
    if (nums == 0) {
        dialogs::notice(u"请添加考试试题！"_s, servertexts::Title, dialogs::Modality::System);
        return;
    }
    // Every examinee's paper would be refused at dispatch, with the settings already final.
    if (nums > PaperWriter::MaxQuestions) {
        PaperWriter::tooManyQuestionsBox();
        return;
    }
    const qint32 minutes = toLong(Text1->text());
    if (minutes == 0) {
        dialogs::notice(u"请重新设置考试时间！"_s, servertexts::Title, dialogs::Modality::System);
        return;
    }
    const qint32 score = toLong(lblZongFen->text());
    if (score == 0) {
        dialogs::notice(u"请试题分值！"_s, servertexts::Title, dialogs::Modality::System);
        return;
    }

    m_main.STnums = nums;
    m_main.STzongfen = score;
    m_main.STnd = lblND->text();
    m_main.STtitle = title;
    m_main.STtime = minutes;
    m_main.ShowFen = XPCheckBox1->isChecked() ? 1 : 0;

    // The summary follows the log's last line; the log pane ends the last line itself.
    const QString summary = u"\r\n试卷设置完成！\r\n\t试卷标题："_s + m_main.STtitle
                            + u"\r\n\t考试时间："_s + QString::number(minutes)
                            + u"\r\n\t试题总数："_s + QString::number(nums) + u"\r\n\t试题总分："_s
                            + QString::number(score) + u"\r\n\t试题难度："_s + m_main.STnd
                            + u"\r\n\r\n现在可以给已登陆的考生【发卷】了！"_s;
    m_main.AppendLog(summary);
    m_main.paperSetFlag = true;
    hide();
}
