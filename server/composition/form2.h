#pragma once

#include "server/composition/paperwriter.h"
#include "server/composition/poolfilter.h"
#include "server/composition/selectionrows.h"
#include "server/papervalues.h"

#include <QDialog>
#include <QString>

struct DbError;
class DropList;
class Form1;
class Grid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QuestionBank;
class TreeView;
class QTreeWidgetItem;

// The paper settings window: the examiner narrows the bank's usable questions (the pool) by
// chapter and section, type, difficulty, level and date, adds selection rows (the paper
// definition, shown by the selection grid), sets title, minutes and options, and finishes the
// settings: paperFinished() reports them. Once finished the window is hidden but stays, with its
// rows, for the paper files of every examinee.
class Form2 : public QDialog
{
    Q_OBJECT

public:
    // Design sizes (twips) and colours (&HBBGGRR).
    static constexpr int WidthTwips = 13320;
    static constexpr int HeightTwips = 8625;
    static constexpr quint32 BackColor = 0xC0FFC0;
    static constexpr quint32 PlaceholderColor = 0x80000004; // the system menu colour
    static constexpr quint32 TitleColor = 0;
    // The in-cell editors of a row's count and score: their size, and where they lie over the
    // cell (inset from its corner, narrower than its column).
    static constexpr int EditorWidth = 1185;
    static constexpr int EditorHeight = 300;
    static constexpr int EditorInset = 45;
    static constexpr int EditorWidthLess = 20;
    // Most questions a row draws; highest score a question is worth.
    static constexpr int MaxDraw = 100;
    static constexpr int MaxScore = 10;

    // The texts of the chosen chapter and section before any choice in the tree.
    static const QString NoChapter;
    static const QString NoSection;

    explicit Form2(Form1 &main, QWidget *parent = nullptr);
    ~Form2() override;

    // The question-settings mode, set by the main window at its load.
    bool ksmode = false;

    // Writes the selection rows to the strategy file at the full path zjname; false when it was
    // not written (the examiner has been told why).
    bool saveZujuan(const QString &zjname);
    void loadTX();
    void loadND();
    void loadsyjb(DropList &list);
    // Refills the strategy list from the bank folder's "zujuan".
    void loadlist();
    // Applies the chosen chapter, section and filters to the pool, shows the count and refills
    // the draw count list. Does nothing while no chapter is chosen.
    void ToTiNum();
    // Group sums and the totals under the grid.
    void toZongfen();
    // The paper files of the examinee on the main window's slot curSlot, drawn from the rows;
    // the dispatch calls it once per examinee. Open editors are committed first.
    PaperOutcome MakeSJ();
    // Replaces the selection rows by the strategy read from zjname. A file that cannot be read
    // leaves the rows and the totals as they were.
    void loadzujuan(const QString &zjname);
    // Appends the detail row of one strategy line of the group of type curTX, adding its points
    // to the total score; its count, or 0 when the line is dropped.
    qint32 addrow(const QString &str1, const QString &curTX);

    // The paper definition, as the grid shows it.
    const SelectionRows &rows() const { return m_rows; }
    // The totals shown under the grid.
    const selectionrows::Totals &totals() const { return m_totals; }

    void Form_Load();
    // The closing question while the settings are not finished; false when the examiner keeps
    // the window open.
    bool Form_Unload();
    // True after the window was closed (its state is discarded).
    bool isUnloaded() const { return m_unloaded; }

    // Handlers, by their controls.
    void CTDate_Click();
    void CTTX_Click();
    void CTND_Click();
    void CTSYJB_Click();
    void CTTS_Click();
    void Tree1_Expand(QTreeWidgetItem *node);
    void Tree1_NodeClick(QTreeWidgetItem *node);
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void List1_DblClick();
    void command8_Click();
    void Flex_Click();
    void editCell();
    void combo1_Click();
    void Combo2_Click();
    // Commits of the in-cell count and score editors; nothing while the editor is hidden.
    void combo1_LostFocus();
    void Combo2_LostFocus();

    // What the tree and the filter lists choose now.
    PoolChoice currentChoice() const;
    // The chosen chapter and section (NoChapter and NoSection before any choice in the tree).
    QString chapterText() const { return m_chapter; }
    QString sectionText() const { return m_section; }
    void setChapter(const QString &chapter, const QString &section);
    // The title box shows its placeholder (in PlaceholderColor) until it gets the focus.
    bool titlePlaceholder() const { return m_titlePlaceholder; }
    // The title box's text colour (&HBBGGRR).
    quint32 Text2ForeColor() const { return m_titlePlaceholder ? PlaceholderColor : TitleColor; }

    QuestionBank &bank() { return m_bank; }
    Form1 &mainWindow() { return m_main; }

    // Editor state.
    int countRow = 0;
    int countCol = 7;
    int scoreRow = 0;
    int scoreCol = 10;
    bool countEditIdle = true;
    bool scoreEditIdle = true;

    // Controls, by their names in the layout.

    // The frame of the chapter tree and the strategies.
    QGroupBox *Frame2 = nullptr;
    // The chapters and sections of the bank.
    TreeView *Tree1 = nullptr;
    // The saved composition strategies.
    QListWidget *List1 = nullptr;
    // Deletes the chosen strategy "删除组卷策略".
    QPushButton *Command6 = nullptr;
    // Applies the chosen strategy "应用组卷策略".
    QPushButton *Command5 = nullptr;
    // The paper's title.
    QLineEdit *Text2 = nullptr;
    // The filter bar over the grid.
    QGroupBox *Frame3 = nullptr;
    // Filter: the question's date.
    DropList *CTDate = nullptr;
    // Filter: the question type.
    DropList *CTTX = nullptr;
    // Filter: the difficulty.
    DropList *CTND = nullptr;
    // Filter: the applicable level.
    DropList *CTSYJB = nullptr;
    // The number of questions the filters let through.
    QLabel *Label1 = nullptr;
    // How many questions the next row draws.
    DropList *CTTS = nullptr;
    // Adds a selection row "添 加".
    QPushButton *Command1 = nullptr;
    // The selection rows.
    Grid *Flex = nullptr;
    // The in-cell editor of a row's number of questions.
    DropList *combo1 = nullptr;
    // The in-cell editor of a row's score per question.
    DropList *Combo2 = nullptr;
    // The band below the grid, behind the totals.
    QLabel *Label3 = nullptr;
    // The caption "已选试题总数：".
    QLabel *Label2 = nullptr;
    // The number of questions chosen.
    QLabel *lblTishu = nullptr;
    // The caption "试题总分：".
    QLabel *Label5 = nullptr;
    // The total score.
    QLabel *lblZongFen = nullptr;
    // The caption "平均难度：".
    QLabel *Label7 = nullptr;
    // The average difficulty.
    QLabel *lblND = nullptr;
    // Ticked: every examinee gets a paper of its own "试卷不相同".
    QCheckBox *Check1 = nullptr;
    // The caption "试题时长：".
    QLabel *Label4 = nullptr;
    // The exam's minutes.
    QLineEdit *Text1 = nullptr;
    // The unit "分钟".
    QLabel *Label6 = nullptr;
    // Ticked: the stations show the score "客户端显示评分结果".
    QCheckBox *XPCheckBox1 = nullptr;
    // Saves the rows as a strategy "保存当前组卷策略".
    QPushButton *Command4 = nullptr;
    // Deletes the chosen row "删除行".
    QPushButton *Command3 = nullptr;
    // Finishes the paper settings "试卷设置完成".
    QPushButton *command8 = nullptr;

signals:
    // The settings are finished: the paper every examinee gets.
    void paperFinished(const PaperValues &values);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildControls();
    // Widens the filter bar's lists to their entries (after they are filled).
    void layOutFilterBar();
    void connectHandlers();
    // Fills a list with the non-blank names of a lookup query, in query order.
    void fillNames(DropList &list, const QString &sql, const QString &column);
    void filterPicked(DropList &list);
    void showBankError(const DbError &error);
    bool Text1_KeyPress(int key, const QString &text);
    void Text2_GotFocus();
    void showTitlePlaceholder(bool shown);
    // Shows the totals of the rows under the grid.
    void showTotals();
    void openCountEditor(int row);
    void openScoreEditor(int row);
    void placeEditor(DropList &editor, int row, int col);
    void selectRows(int row, int colFrom, int colTo);

    Form1 &m_main;
    QuestionBank &m_bank;
    SelectionRows m_rows;
    selectionrows::Totals m_totals;
    QString m_chapter = NoChapter;
    QString m_section = NoSection;
    bool m_titlePlaceholder = true;
    int m_pointerX = -1; // twips from the grid's left edge, at the last release on the grid
    bool m_unloaded = false;
    bool m_committingCount = false;
    bool m_committingScore = false;
    PaperWriter m_paperWriter;
};
