/*
 * Runs the paper settings window, from picking questions to handing over the finished settings.
 * Form_Load opens the pool of usable questions in the bank's main recordset and fills the tree and
 * filter lists. Filter picks and tree clicks then lead to ToTiNum, which narrows that same
 * recordset and offers the numbers that can be drawn. command8_Click checks the collected rows and
 * totals, emits the paper values and hides the window. MakeSJ reads the rows and totals kept here
 * when a paper is to be made.
 */
#include "server/composition/form2.h"

#include "common/tolong.h"
#include "platform/dialogframe.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/recordset.h"
#include "platform/treeview.h"
#include "platform/twips.h"
#include "server/bankschema.h"
#include "server/composition/accesscnn.h"
#include "server/composition/droplist.h"
#include "server/composition/examineepaper.h"
#include "server/composition/poolfilter.h"
#include "server/composition/selectiongrid.h"
#include "server/form1.h"
#include "server/questionbank.h"
#include "server/servericons.h"
#include "server/servertexts.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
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

// The order matters: currentChoice passes the list position as the difficulty, so "3-较难" must stay
// at position 3 and the unlimited entry at 0.
const QStringList kDifficulties{u"<不限难度>"_s,
                                u"1-容易"_s,
                                u"2-中等"_s,
                                u"3-较难"_s,
                                u"4-很难"_s,
                                u"5-竞赛"_s};
// Characters a title must not hold: it names the score record's file.
const QString kTitleForbidden = u"/\\?:%+><|"_s;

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
    buildControls();
    connectHandlers();
}

Form2::~Form2() = default;

void Form2::connectHandlers()
{
    // activated follows a pick by the user, not setCurrentIndex. Form_Load therefore calls the
    // handlers itself, and ToTiNum can refill CTTS without setting off CTTS_Click.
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

// The pool must be open before the filter handlers run, since they set filters on it. A pool that
// cannot be opened is reported and counted as 0, and loading goes on.
void Form2::Form_Load()
{
    setWindowTitle(servertexts::Title + u" >> 试题设置"_s);

    Recordset &pool = m_bank.rsMain();
    // The recordset belongs to the bank and may still be open from earlier use.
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

    // Selecting in code sends no signal, so the handler is called by hand; it counts the pool
    // unless the list's tag already holds position 0. The blocks below do the same for their
    // lists.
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

    // The fixed size makes rect() valid before the window is shown.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form2::showBankError(const DbError &error)
{
    dialogs::msgBox(QString::number(error.code) + error.text,
                    dialogs::Critical | dialogs::SystemModal,
                    servertexts::Title);
}

// Fills a list with one column of a query and leaves nothing selected. It reads through the
// auxiliary recordset, so the question pool in the main one stays open. Blank names are skipped;
// when the query fails, the error is shown and the list stays empty.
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
    // Qt selects the first entry added to an empty combo box; this undoes it, leaving the
    // selection to the caller.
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

// Unlike loadTX, leaves the first level selected when there is one.
void Form2::loadsyjb(DropList &list)
{
    fillNames(list, u"SELECT * from 适用级别 order by 级别名称"_s, u"级别名称"_s);
    if (list.count() > 0)
        list.setCurrentIndex(0);
}

// Tells whether the window may close: without a question once the main window has its paper,
// otherwise only on Yes.
bool Form2::Form_Unload()
{
    if (m_main.paper())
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
    // Set before done(), so that a further close event is accepted without asking again.
    m_unloaded = true;
    event->accept();
    // done() is called directly because reject() is overridden to do nothing and would leave the
    // dialog open.
    done(QDialog::Rejected);
}

void Form2::reject()
{
    // Escape does not close the window; only its close button does, with the question.
}

void Form2::setChapter(const QString &chapter, const QString &section)
{
    m_chapter = chapter;
    m_section = section;
}

// Shared by the four filter lists. The tag holds the position last counted for, so picking the
// same entry again neither recounts nor resets the number chosen in CTTS. An edit open in combo1
// is ended first, before the pool changes.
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

// The number to draw is no part of the filter, so nothing is recounted here.
void Form2::CTTS_Click()
{
    if (combo1->isVisible())
        combo1_LostFocus();
}

// Snapshot of the filters for poolfilter. A list without a selection reports -1, which becomes 0
// here; for the difficulty that is the unlimited entry. The type keeps "nothing chosen" apart in
// typeChosen instead.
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

// Applies the current choice to the pool and renews the count and the draw list. When the choice
// gives no filter, pool, label and list all stay as they were.
void Form2::ToTiNum()
{
    const std::optional<RowFilter> filter = poolfilter::forChoice(currentChoice());
    if (!filter)
        return;

    Recordset &pool = m_bank.rsMain();
    // A filter the recordset refuses counts as no questions.
    const int m = pool.setFilter(*filter) ? pool.recordCount() : 0;
    Label1->setText(QString::number(m));
    CTTS->clear();
    // The label shows the full count, the list stops at MaxDraw. With 3 matches it offers 1, 2 and
    // 3; with none it stays empty and nothing is selected.
    for (int i = 1; i <= std::min(m, MaxDraw); ++i)
        CTTS->addItem(QString::number(i));
    CTTS->setCurrentIndex(CTTS->count() > 0 ? 0 : -1);
}

// Opens the children of an expanded node. As setExpanded brings nodeExpand again, the opening
// carries on down the branch. The root is left out, so opening it does not unfold the whole tree.
void Form2::Tree1_Expand(QTreeWidgetItem *node)
{
    if (TreeView::key(node) == accesscnn::RootKey)
        return;
    const QString text = TreeView::nodeText(node);
    for (TreeView::Node *other : Tree1->nodes()) {
        const TreeView::Node *parent = TreeView::parentNode(other);
        // Parents are compared by shown text, not by key, so children of another node with the
        // same text open too.
        if (parent && TreeView::nodeText(parent) == text)
            other->setExpanded(true);
    }
}

// Turns the clicked node's key into chapter and section. A key of "01-A", TAB, "B" gives chapter
// "01-A" and section "B"; a key without TAB is a whole chapter, or the whole bank for the root. It
// recounts on each click, with no tag check as in filterPicked.
void Form2::Tree1_NodeClick(QTreeWidgetItem *node)
{
    if (combo1->isVisible())
        combo1_LostFocus();
    const QString k = TreeView::key(node);
    const qsizetype p = k.indexOf(accesscnn::KeySeparator);
    if (p >= 0)
        setChapter(k.left(p), k.mid(p + 1));
    else if (k == accesscnn::RootKey)
        setChapter(u"<所有章>"_s, u"<所有节>"_s);
    else
        setChapter(k, u"<所有节>"_s);
    ToTiNum();
}

// Empties the box only while it shows the placeholder; a title typed earlier survives a return to
// the box.
void Form2::Text2_GotFocus()
{
    if (m_titlePlaceholder) {
        showTitlePlaceholder(false);
        Text2->clear();
    }
}

// True lets the key through. Accepted are the ASCII digits and the carriage return (13) that Enter
// sends; other digit characters are refused.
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

// Returning true for a key press swallows it before the minutes box sees it. The focus events are
// only observed: they go on to the base class, so the widgets still handle them.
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
        // Both tests are needed: the reason covers an ordinary popup, the view's visibility the
        // openings reported with another reason. Without them, opening the list would end the edit
        // it belongs to.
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

// Ends both list edits before the rows and totals are read, whether or not the lists are visible.
PaperOutcome Form2::MakeSJ()
{
    combo1_LostFocus();
    Combo2_LostFocus();
    return makeExamineePaper(m_paperWriter, m_main, m_rows, m_totals.count, Check1->isChecked());
}

// Checks title, question count, minutes and score in that order. The first failure shows its
// message and returns, leaving the window open and the main window untouched.
void Form2::command8_Click()
{
    const QString title = Text2->text();
    // While the placeholder is shown the box is not empty, yet its text is no title.
    if (title.isEmpty() || m_titlePlaceholder) {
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
    const qint32 nums = m_totals.count;
    if (nums == 0) {
        dialogs::notice(u"请添加考试试题！"_s, servertexts::Title, dialogs::Modality::System);
        return;
    }
    // Every examinee's paper would be refused at dispatch, with the settings already final.
    if (nums > PaperWriter::MaxQuestions) {
        dialogs::msgBox(PaperWriter::tooManyQuestions(),
                        dialogs::OkOnly | dialogs::Information,
                        servertexts::Title);
        return;
    }
    const qint32 minutes = toLong(Text1->text());
    if (minutes == 0) {
        dialogs::notice(u"请重新设置考试时间！"_s, servertexts::Title, dialogs::Modality::System);
        return;
    }
    const qint32 score = m_totals.score;
    if (score == 0) {
        dialogs::notice(u"请试题分值！"_s, servertexts::Title, dialogs::Modality::System);
        return;
    }

    // Filled from the values checked above, so what the main window receives is what the summary
    // reports.
    PaperValues values;
    values.STnums = nums;
    values.STzongfen = score;
    values.STnd = m_totals.difficulty;
    values.STtitle = title;
    values.STtime = minutes;
    values.ShowFen = XPCheckBox1->isChecked() ? 1 : 0;

    // The summary follows the log's last line; the log pane ends the last line itself.
    const QString summary = u"\r\n试卷设置完成！\r\n\t试卷标题："_s + values.STtitle
                            + u"\r\n\t考试时间："_s + QString::number(minutes)
                            + u"\r\n\t试题总数："_s + QString::number(nums) + u"\r\n\t试题总分："_s
                            + QString::number(score) + u"\r\n\t试题难度："_s + values.STnd
                            + u"\r\n\r\n现在可以给已登陆的考生【发卷】了！"_s;
    m_main.AppendLog(summary);
    emit paperFinished(values);
    // Hidden rather than closed: closeEvent and its question are bypassed, and the object keeps
    // the rows and totals that MakeSJ reads. The signal goes out first, so directly connected
    // receivers have run by the time the window disappears.
    hide();
}
