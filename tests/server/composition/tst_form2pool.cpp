/*
 * Drives the window Form2 over a made-up question bank and checks what it shows: list contents,
 * control places, match counts, key handling and its start on a damaged bank. Before a test, init
 * builds the bank with poolBank and loads the window; afterwards cleanup resets the fixture they
 * share. A count test clicks a tree node and picks list entries, then reads Label1, the draw list
 * CTTS and the record count of rsMain, which have to agree. The expected numbers come from the
 * ids, difficulties, levels and dates in poolBank, so a question added there changes many of them.
 */
#include "compositionfixture.h"

#include "platform/bgrcolor.h"
#include "platform/grid.h"
#include "platform/treeview.h"
#include "platform/twips.h"
#include "server/composition/droplist.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Dates are worked out from today, so a question stays exactly 365 or 366 days old whatever day
// the tests run. Fixed dates would drift across the one-year and three-year limits.
QString daysAgo(int days)
{
    return QDate::currentDate().addDays(-days).toString(u"yyyy-MM-dd"_s);
}

// 257 usable questions: 253 of 01-Motion (250 filed under the section 01-Laws, difficulties 1 to
// 5 fifty each, the first 100 for the level 初级; 3 under its sub-section), and 4 of 02-O'Brien
// entered 365, 366, 1095 and 1096 days ago. Three more questions of 01-Motion are not usable.
CompositionBank poolBank()
{
    CompositionBank bank;
    bank.chapters = {u"01-Motion"_s, u"02-O'Brien"_s};
    // The sub-section's name carries its parent's name before a backslash, and its tree key is
    // built from that whole text.
    bank.sections = {{u"01-Laws"_s, u"Motion"_s}, {u"01-Laws\\01-First"_s, u"Motion"_s}};
    // The blank type, like the blank level below, must not turn up as a list entry;
    // loadFillsTheLists checks both.
    bank.types = {u"单选题"_s, u"  "_s, u"判断题"_s, u"多选题"_s};
    // The star makes *全部 sort first, so it becomes entry 0, which stands for any level. 不限 is then
    // an ordinary level name that matches just the questions holding it.
    bank.levels = {u"不限"_s, u"初级"_s, u"O'Level"_s, u"*全部"_s, u" "_s};
    for (int id = 1; id <= 250; ++id) {
        PoolQuestion q;
        q.id = id;
        q.chapter = u"01-Motion"_s;
        q.section = u"01-Laws"_s;
        // Integer division gives blocks of fifty: ids 1 to 50 get 1, ids 51 to 100 get 2, and id
        // 250 gives 249 / 50 + 1 = 5.
        q.difficulty = (id - 1) / 50 + 1;
        // Ids 1 to 100 are also those of difficulties 1 and 2, so level 初级 together with
        // difficulty 2 leaves ids 51 to 100, fifty questions.
        q.level = id <= 100 ? u"初级"_s : u"不限"_s;
        bank.questions.append(q);
    }
    // Each of these three fails for a different reason: blocked set, flag 2, flag null. They share
    // the chapter and section of the 250, so letting one through would show as 251.
    PoolQuestion blocked = poolQuestion(251, u"01-Motion"_s, u"01-Laws"_s);
    blocked.blocked = 1;
    PoolQuestion noAnswer = poolQuestion(252, u"01-Motion"_s, u"01-Laws"_s);
    noAnswer.flag = 2;
    PoolQuestion unchecked = poolQuestion(253, u"01-Motion"_s, u"01-Laws"_s);
    unchecked.flag = QVariant();
    bank.questions += {blocked, noAnswer, unchecked};
    // These three count for the chapter but not for the section 01-Laws, which is what tells 253
    // from 250 in the count tests.
    for (int id = 301; id <= 303; ++id)
        bank.questions.append(poolQuestion(id, u"01-Motion"_s, u"01-Laws\\01-First"_s));
    // Two pairs, each on both sides of a limit: 365 days is still within one year and 366 is not;
    // 1095, three times 365, is within three years and 1096 is not.
    const int ages[] = {365, 366, 1095, 1096};
    for (int i = 0; i < 4; ++i) {
        PoolQuestion q = poolQuestion(401 + i, u"02-O'Brien"_s, QString(), u"判断题"_s);
        // The apostrophes in this level and in the chapter name would break a filter that pasted
        // names into quoted text without escaping them.
        q.level = i < 2 ? u"O'Level"_s : u"不限"_s;
        q.added = daysAgo(ages[i]);
        bank.questions.append(q);
    }
    return bank;
}

// The text the X server gives a key press: its character, with Ctrl the control code, Delete 0x7F.
QString xText(QKeyCombination key)
{
    const Qt::Key code = key.key();
    // Delete and Backspace need their own answers because their Qt key codes lie far outside the
    // ASCII range tested at the end.
    if (code == Qt::Key_Delete)
        return QString(QChar(0x7F));
    if (code == Qt::Key_Backspace)
        return QString(QChar(0x08));
    if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        const int letter = code - Qt::Key_A;
        // Control codes count from 1 for A: Ctrl+A gives 0 + 1 = 0x01 and Ctrl+V gives 21 + 1 =
        // 0x16. Without Ctrl the letter comes out in lower case, Shift or not.
        if (key.keyboardModifiers() & Qt::ControlModifier)
            return QString(QChar(letter + 1));
        return QString(QChar(u'a' + letter));
    }
    // In this range a Qt key code equals the character code, so Key_4 gives "4" and Key_Minus
    // gives "-".
    if (code >= Qt::Key_Space && code <= Qt::Key_AsciiTilde)
        return QString(QChar(int(code)));
    // Home, End and the arrows end here with an empty text, which is how the key tests tell them
    // from keys that type.
    return QString();
}

// Places are relative to the parent widget, so a control in a frame is measured from that frame.
// Design values are multiples of 15 twips, one pixel, and so come back from whole pixels without
// loss.
QRect twipsRect(const QWidget *w)
{
    return QRect(twips::fromPixels(w->x()),
                 twips::fromPixels(w->y()),
                 twips::fromPixels(w->width()),
                 twips::fromPixels(w->height()));
}

} // namespace

// Qt Test runs init and cleanup around every private slot that is a test, and around each row of a
// data-driven one, so no test may count on what an earlier one picked.
class tst_Form2Pool : public QObject
{
    Q_OBJECT

    CompositionFixture f;

    // Calls the click handler directly, so the window need not be visible. A key is the chapter,
    // or chapter, tab and section. A missing node fails the test but returns from this helper
    // alone; the caller's next lines still run.
    void choose(const QString &key)
    {
        TreeView::Node *node = f.form->Tree1->findNode(key);
        QVERIFY2(node, qPrintable(key));
        f.form->Tree1_NodeClick(node);
    }

private slots:
    // The bank has to exist before the window loads from it. If make fails, QVERIFY leaves init
    // and Qt Test skips the test function instead of running it on a window that was not loaded.
    void init()
    {
        QVERIFY(f.make(poolBank()));
        f.load();
    }
    void cleanup() { f.reset(); }

    // Looks at the window straight after loading, before a click or pick, and so fixes the entry
    // positions that the other tests pass to pick.
    void loadFillsTheLists()
    {
        Form2 &form = *f.form;
        QCOMPARE(form.windowTitle(), u"Ombrel局域网考试系统 2.0 >> 试题设置"_s);
        // 250 + 3 + 4 usable questions; the blocked one and the two with a wrong flag are left out
        // of the title and of the record set.
        QCOMPARE(TreeView::nodeText(form.Tree1->findNode(u"root"_s)), u"全部试题:共 257道"_s);
        QCOMPARE(f.main->bank().rsMain().recordCount(), 257);
        // Non-blank names in name order; the first entry of each list chosen.
        QCOMPARE(entries(*form.CTTX), (QStringList{u"判断题"_s, u"单选题"_s, u"多选题"_s}));
        // Order by character code: the star, then the Latin O, then 不 and 初. Level 1 in the count
        // tests is therefore O'Level, 2 is 不限 and 3 is 初级.
        QCOMPARE(entries(*form.CTSYJB),
                 (QStringList{u"*全部"_s, u"O'Level"_s, u"不限"_s, u"初级"_s}));
        QCOMPARE(entries(*form.CTND),
                 (QStringList{u"<不限难度>"_s,
                              u"1-容易"_s,
                              u"2-中等"_s,
                              u"3-较难"_s,
                              u"4-很难"_s,
                              u"5-竞赛"_s}));
        QCOMPARE(entries(*form.CTDate), (QStringList{u"不限日期"_s, u"一年之内"_s, u"三年之内"_s}));
        // The tag holds the chosen position as text. A later pick is compared with it to decide
        // whether a recount is due, so it has to start in step with the current index.
        for (const DropList *list : {form.CTTX, form.CTSYJB, form.CTND, form.CTDate}) {
            QCOMPARE(list->currentIndex(), 0);
            QCOMPARE(list->tag(), u"0"_s);
        }
        // No chapter chosen yet: nothing counted.
        QCOMPARE(form.Label1->text(), u"试题总数"_s);
        QCOMPARE(form.CTTS->count(), 0);
        // The one row is the heading row; added selections go below it.
        QCOMPARE(form.Flex->rows(), 1);
        QCOMPARE(form.Flex->cols(), 11);
        QVERIFY(form.combo1->isHidden());
        QVERIFY(form.Combo2->isHidden());
        // Both flags are true while no cell editor is open, matching the two hidden editor boxes
        // checked above.
        QVERIFY(form.countEditIdle && form.scoreEditIdle);
        QVERIFY(f.boxes.records().isEmpty());
    }

    void designPlaces_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("place");
        // Places are left, top, width and height in twips. Text1, for one, is 765 twips wide,
        // which is 51 pixels.
        const struct
        {
            const char *name;
            QRect place;
        } rows[] = {
            {"Frame2", {90, 90, 3465, 8445}},       {"Tree1", {120, 210, 3195, 5295}},
            {"List1", {120, 5670, 3195, 1950}},     {"Command6", {270, 7830, 1305, 405}},
            {"Command5", {1800, 7830, 1305, 405}},  {"Text2", {4170, 210, 8415, 495}},
            {"Frame3", {3660, 810, 9585, 645}},     {"Flex", {3660, 1560, 9645, 5685}},
            {"Label3", {3540, 7320, 9795, 465}},    {"Label2", {3630, 7440, 1335, 225}},
            {"lblTishu", {4860, 7395, 705, 315}},   {"Label5", {5730, 7440, 915, 225}},
            {"lblZongFen", {6540, 7395, 645, 315}}, {"Label7", {7260, 7440, 915, 225}},
            {"lblND", {8100, 7395, 585, 315}},      {"Check1", {8970, 7380, 1755, 345}},
            {"Label4", {10890, 7440, 915, 225}},    {"Text1", {11850, 7380, 765, 360}},
            {"Label6", {12750, 7440, 795, 225}},    {"XPCheckBox1", {7590, 8100, 1995, 225}},
            {"Command4", {3900, 7920, 1605, 555}},  {"Command3", {5880, 7920, 1185, 555}},
            {"command8", {10500, 7890, 1695, 615}},
        };
        // The control's name serves as row name too, so a failure report tells which control
        // moved.
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.place;
    }
    void designPlaces()
    {
        QFETCH(QString, control);
        QFETCH(QRect, place);
        const Form2 &form = *f.form;
        // Turns the row's name into the widget, since test data hold just the text. A control
        // added to the table above needs an entry here as well.
        const QHash<QString, const QWidget *> controls{
            {u"Frame2"_s, form.Frame2},         {u"Tree1"_s, form.Tree1},
            {u"List1"_s, form.List1},           {u"Command6"_s, form.Command6},
            {u"Command5"_s, form.Command5},     {u"Text2"_s, form.Text2},
            {u"Frame3"_s, form.Frame3},         {u"Flex"_s, form.Flex},
            {u"Label3"_s, form.Label3},         {u"Label2"_s, form.Label2},
            {u"lblTishu"_s, form.lblTishu},     {u"Label5"_s, form.Label5},
            {u"lblZongFen"_s, form.lblZongFen}, {u"Label7"_s, form.Label7},
            {u"lblND"_s, form.lblND},           {u"Check1"_s, form.Check1},
            {u"Label4"_s, form.Label4},         {u"Text1"_s, form.Text1},
            {u"Label6"_s, form.Label6},         {u"XPCheckBox1"_s, form.XPCheckBox1},
            {u"Command4"_s, form.Command4},     {u"Command3"_s, form.Command3},
            {u"command8"_s, form.command8},
        };
        // Has to come first: for an unknown name value() gives a null pointer, which twipsRect
        // would dereference.
        QVERIFY(controls.contains(control));
        QCOMPARE(twipsRect(controls.value(control)), place);
    }

    void windowLook()
    {
        const Form2 &form = *f.form;
        QCOMPARE(form.size(), QSize(13320 / 15, 8625 / 15));
        // Equal minimum and maximum sizes keep the window from being resized, which the fixed
        // places of its controls rely on.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.isModal());
        // Compares colours as the plain numbers that bgrcolor gives, so the expected values below
        // must be written in that same form.
        auto color = [](const QWidget *w, QPalette::ColorRole role) {
            return bgrcolor::fromColor(w->palette().color(role));
        };
        QCOMPARE(color(&form, QPalette::Window), 0xC0FFC0u);
        QCOMPARE(color(form.Label1, QPalette::WindowText), 0xFF0000u);
        QCOMPARE(color(form.Label1, QPalette::Window), 0xC0FFFFu);
        // Masks out the vertical flags, so just the horizontal side is fixed here; for the three
        // totals below the whole alignment has to match.
        QCOMPARE(form.Label1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(color(form.Label3, QPalette::Window), 0x80C0FFu);
        QCOMPARE(color(form.Check1, QPalette::Window), 0x80C0FFu);
        QCOMPARE(color(form.CTDate, QPalette::Text), 0x0000FFu);
        QCOMPARE(color(form.CTTX, QPalette::Text), 0xFF0000u);
        QVERIFY(form.CTTX->font().bold());
        // The half point needs pointSizeF, as pointSize returns whole numbers.
        QCOMPARE(form.CTTX->font().pointSizeF(), 10.5);
        for (const QLabel *total : {form.lblTishu, form.lblZongFen, form.lblND}) {
            QCOMPARE(total->text(), u"0"_s);
            QCOMPARE(color(total, QPalette::WindowText), 0x0000FFu);
            QVERIFY(total->font().bold());
            QCOMPARE(total->font().pointSize(), 12);
            QCOMPARE(total->alignment(), Qt::AlignCenter);
        }
        // The key tests start from this "90" and work out their expected texts from it.
        QCOMPARE(form.Text1->text(), u"90"_s);
        QCOMPARE(color(form.Text1, QPalette::Text), 0x0000FFu);
        QCOMPARE(form.Text2->font().pointSize(), 15);
        QVERIFY(form.XPCheckBox1->isChecked());
        // Every examinee gets a draw of its own unless the examiner unticks it.
        QVERIFY(form.Check1->isChecked());
        QCOMPARE(form.Command1->text(), u"添 加"_s);
        QCOMPARE(form.command8->text(), u"试卷设置完成"_s);
        // No chapter or section is chosen before the tree is clicked.
        QCOMPARE(form.chapterText(), Form2::NoChapter);
        QCOMPARE(form.sectionText(), Form2::NoSection);
    }

    // The filter bar keeps its design order, tops and heights, and stays inside its frame: the
    // lists are as wide as their entries need (tst_filterbar), the rest moves along.
    void filterBarStaysInOrderInsideItsFrame()
    {
        const Form2 &form = *f.form;
        // The controls stand from left to right, and the loop depends on it: each is compared with
        // the right edge of the one before.
        const struct
        {
            const QWidget *control;
            int top;
            int height;
        } row[] = {{form.CTDate, 210, 300},
                   {form.CTTX, 210, 330},
                   {form.CTND, 210, 300},
                   {form.CTSYJB, 210, 300},
                   {form.Label1, 240, 225},
                   {form.CTTS, 210, 300},
                   {form.Command1, 150, 405}};
        QCOMPARE(twipsRect(form.CTDate).left(), 120);
        // Zero stands for the frame's left edge, so the first list, at 120, passes the gap test of
        // 105 as well.
        int right = 0;
        for (const auto &control : row) {
            const QRect place = twipsRect(control.control);
            QCOMPARE(place.top(), control.top);
            QCOMPARE(place.height(), control.height);
            // At least 105 twips, seven pixels, must stay free between neighbours however wide the
            // fonts make the lists.
            QVERIFY2(place.left() >= right + 105, qPrintable(control.control->objectName()));
            // Left plus width gives the true edge; QRect::right() would be one less.
            right = place.left() + place.width();
        }
        // 9585 is the design width of Frame3, the frame that holds the bar.
        QVERIFY(right <= 9585);
        // The button keeps its design place: the lists' growth fits in the gap before it.
        QCOMPARE(twipsRect(form.Command1), QRect(8250, 150, 1065, 405));
    }

    // Every drop-down list shows each of its entries whole in the closed box, and its longest
    // entry whole when open, in the fonts of this desktop.
    void listsShowTheirEntriesWhole_data()
    {
        QTest::addColumn<QString>("list");
        for (const char *name : {"CTDate", "CTTX", "CTND", "CTSYJB", "CTTS", "combo1", "Combo2"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void listsShowTheirEntriesWhole()
    {
        QFETCH(QString, list);
        Form2 &form = *f.form;
        // Pop-ups and cell editors need a window on screen, so the test waits for its exposure
        // before it clicks.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // 250 matches: the draw list and the count editor offer 1 to 100.
        f.addRow({u"01-Motion\t01-Laws"_s, 1, 0, 0, 100});
        // Heading row, type header and the selection itself, so the new selection is row 2. Its
        // columns 7 and 10 open the count and score editors, which stay hidden until clicked.
        QCOMPARE(form.Flex->rows(), 3);
        if (list == u"combo1"_s)
            f.clickCell(2, 7);
        else if (list == u"Combo2"_s)
            f.clickCell(2, 10);
        const QHash<QString, DropList *> lists{{u"CTDate"_s, form.CTDate},
                                               {u"CTTX"_s, form.CTTX},
                                               {u"CTND"_s, form.CTND},
                                               {u"CTSYJB"_s, form.CTSYJB},
                                               {u"CTTS"_s, form.CTTS},
                                               {u"combo1"_s, form.combo1},
                                               {u"Combo2"_s, form.Combo2}};
        DropList &box = *lists.value(list);
        QVERIFY(box.isVisible());
        // Guards the checks below, which an empty list would pass without measuring a single
        // entry.
        QVERIFY(box.count() >= 3);

        const QFontMetrics boxFont(box.font());
        QString longest;
        for (int i = 0; i < box.count(); ++i) {
            const QString text = box.itemText(i);
            if (boxFont.horizontalAdvance(text) > boxFont.horizontalAdvance(longest))
                longest = text;
            box.setCurrentIndex(i);
            // The style is asked for the text field alone, without frame and arrow button. The
            // whole box would look wide enough even where the arrow covers the end of an entry.
            QStyleOptionComboBox option;
            option.initFrom(&box);
            option.currentText = text;
            const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox,
                                                            &option,
                                                            QStyle::SC_ComboBoxEditField,
                                                            &box);
            QVERIFY2(field.width() >= boxFont.horizontalAdvance(text),
                     qPrintable(text + u": "_s + QString::number(field.width())));
        }

        box.showPopup();
        // The list may appear a little after the call, so the check is retried until it is
        // visible.
        QTRY_VERIFY(box.view()->isVisible());
        const int open = box.view()->viewport()->width();
        // Measured again with the view's own font, which need not be that of the closed box.
        const int longestWidth = QFontMetrics(box.view()->font()).horizontalAdvance(longest);
        // The view's hint may add margins round the text, so the open list has to satisfy both
        // this and the bare text width.
        const int entryWidth = box.view()->sizeHintForColumn(0);
        box.hidePopup();
        QVERIFY2(open >= longestWidth && open >= entryWidth,
                 qPrintable(longest + u": "_s + QString::number(open) + u" < "_s
                            + QString::number(std::max(longestWidth, entryWidth))));
    }

    // Without a chapter there is nothing to count, but the pick must not get lost: it stays in the
    // tag, and the label keeps its heading text.
    void picksBeforeAChapterOnlyUpdateTheTag()
    {
        Form2 &form = *f.form;
        pick(*form.CTND, 3);
        pick(*form.CTDate, 2);
        QCOMPARE(form.CTND->tag(), u"3"_s);
        QCOMPARE(form.CTDate->tag(), u"2"_s);
        QCOMPARE(form.Label1->text(), u"试题总数"_s);
        QCOMPARE(form.CTTS->count(), 0);
    }

    // Type, difficulty, level and date are list positions, not values. For difficulty the two
    // agree because entry 0 means any; type 1 is 单选题, second in name order.
    void counts_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("difficulty");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("date");
        QTest::addColumn<int>("count");
        const QString laws = u"01-Motion\t01-Laws"_s;
        // A section is matched exactly, so the three questions of its sub-section are not in the
        // 250; choosing the chapter alone brings in all 253.
        QTest::newRow("section") << laws << 1 << 0 << 0 << 0 << 250;
        QTest::newRow("chapter, every section") << u"01-Motion"_s << 1 << 0 << 0 << 0 << 253;
        QTest::newRow("sub-section") << u"01-Motion\t01-Laws\\01-First"_s << 1 << 0 << 0 << 0 << 3;
        QTest::newRow("another type") << laws << 0 << 0 << 0 << 0 << 0;
        // Ids 101 to 150.
        QTest::newRow("difficulty 3") << laws << 1 << 3 << 0 << 0 << 50;
        QTest::newRow("first level means any") << laws << 1 << 0 << 0 << 0 << 250;
        QTest::newRow("level 初级") << laws << 1 << 0 << 3 << 0 << 100;
        QTest::newRow("level and difficulty") << laws << 1 << 2 << 3 << 0 << 50;
        // Ids 101 to 250 hold 不限 as their level. Were it taken to mean any level, the answer would
        // be 250.
        QTest::newRow("level 不限 as a name") << laws << 1 << 0 << 2 << 0 << 150;
        QTest::newRow("apostrophe in chapter") << u"02-O'Brien"_s << 0 << 0 << 0 << 0 << 4;
        QTest::newRow("apostrophe in level") << u"02-O'Brien"_s << 0 << 0 << 1 << 0 << 2;
        // Of the four ages just 365 is inside the year; the three-year row adds 366 and 1095 and
        // leaves out 1096.
        QTest::newRow("within a year, boundary day kept")
            << u"02-O'Brien"_s << 0 << 0 << 0 << 1 << 1;
        QTest::newRow("within three years") << u"02-O'Brien"_s << 0 << 0 << 0 << 2 << 3;
        QTest::newRow("no date is no match") << laws << 1 << 0 << 0 << 1 << 0;
    }
    void counts()
    {
        QFETCH(QString, node);
        QFETCH(int, type);
        QFETCH(int, difficulty);
        QFETCH(int, level);
        QFETCH(int, date);
        QFETCH(int, count);
        Form2 &form = *f.form;
        // The chapter comes first, so picks that change an entry recount, and the last result
        // combines all five choices.
        choose(node);
        pick(*form.CTTX, type);
        pick(*form.CTND, difficulty);
        pick(*form.CTSYJB, level);
        pick(*form.CTDate, date);
        QCOMPARE(form.Label1->text(), QString::number(count));
        // The label gives the full count while the draw list stops at 100: 253 matches still offer
        // 1 to 100, and three matches offer 1 to 3.
        QCOMPARE(entries(*form.CTTS), numbers(std::min(count, 100)));
        QCOMPARE(form.CTTS->currentIndex(), count > 0 ? 0 : -1);
        // Counting leaves its filter on the shared record set, whose size must therefore equal the
        // label.
        QCOMPARE(f.main->bank().rsMain().recordCount(), count);
    }

    // The reverse order of counts: the type is picked while no chapter is chosen, and the tree
    // click alone makes the count with it.
    void twoHundredFiftyMatchesOfferAHundred()
    {
        Form2 &form = *f.form;
        pick(*form.CTTX, 1);
        choose(u"01-Motion\t01-Laws"_s);
        QCOMPARE(form.Label1->text(), u"250"_s);
        QCOMPARE(form.CTTS->count(), 100);
        QCOMPARE(form.CTTS->itemText(0), u"1"_s);
        QCOMPARE(form.CTTS->itemText(99), u"100"_s);
    }

    void pickingTheChosenEntryRecountsNothing()
    {
        Form2 &form = *f.form;
        pick(*form.CTTX, 1);
        choose(u"01-Motion\t01-Laws"_s);
        QCOMPARE(form.Label1->text(), u"250"_s);
        // Another chapter without a recount: the same picks do not count it.
        form.setChapter(u"02-O'Brien"_s, u"<所有节>"_s);
        // These three positions equal the tags, so nothing is recounted and the label still shows
        // the 250 of the former chapter.
        pick(*form.CTTX, 1);
        pick(*form.CTND, 0);
        pick(*form.CTDate, 0);
        QCOMPARE(form.Label1->text(), u"250"_s);
        // A position that differs from the tag does recount, now with the chapter set above; all
        // four of its questions are of type 0, 判断题.
        pick(*form.CTTX, 0);
        QCOMPARE(form.Label1->text(), u"4"_s);
        QCOMPARE(form.CTTX->tag(), u"0"_s);
    }

    void theRootKeepsThePreviousCount()
    {
        Form2 &form = *f.form;
        pick(*form.CTTX, 1);
        choose(u"01-Motion"_s);
        QCOMPARE(form.Label1->text(), u"253"_s);
        choose(u"root"_s);
        QCOMPARE(form.Label1->text(), u"253"_s);
        QCOMPARE(form.CTTS->count(), 100);
        // After the root was clicked no chapter is chosen, so even a changed difficulty leaves the
        // old count standing.
        pick(*form.CTND, 3);
        QCOMPARE(form.Label1->text(), u"253"_s);
    }

    void minutesTakeDigitsAndEnterOnly()
    {
        Form2 &form = *f.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Text1->setFocus();
        // Puts the caret behind "90" with nothing selected, so typed digits are appended and do
        // not replace the text.
        form.Text1->end(false);
        // Of the four characters just the 5 gets through, turning 90 into 905.
        QTest::keyClicks(form.Text1, u"a5-x"_s);
        QCOMPARE(form.Text1->text(), u"905"_s);
        QTest::keyClick(form.Text1, Qt::Key_Backspace);
        QCOMPARE(form.Text1->text(), u"905"_s);
        QTest::keyClick(form.Text1, Qt::Key_Return);
        QTest::keyClick(form.Text1, Qt::Key_Enter);
        QCOMPARE(form.Text1->text(), u"905"_s);
        // Enter presses no button: the settings are not finished, no box came up.
        QVERIFY(f.boxes.records().isEmpty());
        QVERIFY(form.isVisible());
        // Keys that type nothing still move the caret and delete.
        QTest::keyClick(form.Text1, Qt::Key_Home);
        // The caret stands at the start, so the 9 goes; the rest stays as the text "05", leading
        // zero included.
        QTest::keyClick(form.Text1, Qt::Key_Delete);
        QCOMPARE(form.Text1->text(), u"05"_s);
    }

    // Keys as the X server delivers them, texts included (Delete carries 0x7F, Ctrl+A 0x01): the
    // character filter refuses what types anything but digits and Enter, Backspace included, and
    // lets the editing keys work. The minutes start as "90", caret at the end.
    void minutesKeys_data()
    {
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<QString>("minutes");
        using K = QKeyCombination;
        const K home(Qt::Key_Home);
        const K del(Qt::Key_Delete);
        const K four(Qt::Key_4);
        const K five(Qt::Key_5);
        QTest::newRow("Home, Delete twice, 45") << QList<K>{home, del, del, four, five} << u"45"_s;
        QTest::newRow("Delete a third time deletes nothing more")
            << QList<K>{home, del, del, del, four, five} << u"45"_s;
        // Ctrl+A carries the text 0x01, which is no digit. A filter that looked at the text alone
        // would swallow it, and 45 would then make 9045.
        QTest::newRow("Ctrl+A selects all, 45 replaces it")
            << QList<K>{K(Qt::ControlModifier, Qt::Key_A), four, five} << u"45"_s;
        // Shift+Left from the end selects the 0, which Delete then removes.
        QTest::newRow("Shift+Left selects, Delete removes")
            << QList<K>{K(Qt::ShiftModifier, Qt::Key_Left), del} << u"9"_s;
        QTest::newRow("Home, Shift+End, 120") << QList<K>{home,
                                                          K(Qt::ShiftModifier, Qt::Key_End),
                                                          K(Qt::Key_1),
                                                          K(Qt::Key_2),
                                                          K(Qt::Key_0)}
                                              << u"120"_s;
        QTest::newRow("Backspace refused") << QList<K>{K(Qt::Key_Backspace)} << u"90"_s;
        QTest::newRow("letters and signs refused")
            << QList<K>{K(Qt::Key_X), K(Qt::Key_Minus), K(Qt::Key_Space)} << u"90"_s;
        QTest::newRow("Ctrl+V pastes nothing")
            << QList<K>{K(Qt::ControlModifier, Qt::Key_V)} << u"90"_s;
    }
    void minutesKeys()
    {
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(QString, minutes);
        Form2 &form = *f.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Gives Ctrl+V something to paste. The digit in it matters: keeping the text at "90" shows
        // that not even the digits of a paste are taken.
        QApplication::clipboard()->setText(u"7x"_s);
        form.Text1->setFocus();
        form.Text1->end(false);
        for (const QKeyCombination key : keys) {
            // The event is built by hand so that it carries exactly the text from xText.
            QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), xText(key));
            // sendEvent returns after the field has handled the key, so the text can be compared
            // below without waiting.
            QApplication::sendEvent(form.Text1, &press);
            QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), xText(key));
            QApplication::sendEvent(form.Text1, &release);
        }
        QCOMPARE(form.Text1->text(), minutes);
    }

    // The prompt is real text in the field, cleared at the first focus. The second visit must not
    // clear again, or a typed title would be lost.
    void titlePlaceholderGoesAtFirstFocus()
    {
        Form2 &form = *f.form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Text2->text(), u"请在此输入试卷标题"_s);
        // A colour other than 0 marks the prompt; both the stored value and the palette have to
        // turn to 0 once it is gone.
        QVERIFY(form.Text2ForeColor() != 0);
        form.Text2->setFocus();
        // Focus may arrive later than the call, so the test waits for it before it reads the text.
        QTRY_VERIFY(form.Text2->hasFocus());
        QCOMPARE(form.Text2->text(), QString());
        QCOMPARE(form.Text2ForeColor(), 0u);
        QCOMPARE(bgrcolor::fromColor(form.Text2->palette().color(QPalette::Text)), 0u);
        QTest::keyClicks(form.Text2, u"Mid"_s);
        form.Text1->setFocus();
        QTRY_VERIFY(form.Text1->hasFocus());
        form.Text2->setFocus();
        QTRY_VERIFY(form.Text2->hasFocus());
        QCOMPARE(form.Text2->text(), u"Mid"_s);
    }

    void emptyTypeAndLevelTablesRestrictNothing()
    {
        // Drops the bank that init made, because this test needs one with empty type and level
        // tables.
        f.reset();
        CompositionBank bank = poolBank();
        bank.types.clear();
        bank.levels.clear();
        QVERIFY(f.make(bank));
        Form2 &form = f.load();
        QVERIFY(f.boxes.records().isEmpty());
        QCOMPARE(form.CTTX->count(), 0);
        QCOMPARE(form.CTSYJB->count(), 0);
        // With no entry to choose the tag stays empty, where a filled list starts at "0".
        QCOMPARE(form.CTTX->tag(), QString());
        choose(u"01-Motion"_s);
        // No type was picked, yet the 单选题 here and the 判断题 of the other chapter are both counted
        // in full, so a missing choice filters nothing.
        QCOMPARE(form.Label1->text(), u"253"_s);
        choose(u"02-O'Brien"_s);
        QCOMPARE(form.Label1->text(), u"4"_s);
    }

    void aDamagedBankIsReportedAndTheWindowStillOpens()
    {
        // Gives up what init loaded but keeps f.main and its bank, so the tables can be dropped
        // before the next load reads them.
        f.owned.reset();
        QVERIFY(f.main->bank().bankCnn().execute(u"DROP TABLE 数据表"_s));
        QVERIFY(f.main->bank().bankCnn().execute(u"DROP TABLE 分类题型"_s));
        Form2 &form = f.load();
        // One box for each lost table, in the order they are read: the questions first, then the
        // types. The first failure must not stop the loading.
        QCOMPARE(f.boxes.records().size(), 2);
        for (const dialogs::BoxRecord &box : f.boxes.records()) {
            QCOMPARE(box.title, u"Ombrel局域网考试系统 2.0"_s);
            QVERIFY2(box.text.contains(u"no such table"_s), qPrintable(box.text));
            QVERIFY(box.text.at(0).isDigit());
        }
        QVERIFY(f.boxes.records().at(0).text.contains(u"数据表"_s));
        QVERIFY(f.boxes.records().at(1).text.contains(u"分类题型"_s));
        QCOMPARE(TreeView::nodeText(form.Tree1->findNode(u"root"_s)), u"全部试题:共 0道"_s);
        QCOMPARE(form.CTTX->count(), 0);
        // The levels come from a table that is still there, and the chapters are in the tree too,
        // so what can be read is shown.
        QCOMPARE(form.CTSYJB->count(), 4);
        QVERIFY(form.Tree1->findNode(u"01-Motion"_s));
        choose(u"01-Motion"_s);
        QCOMPARE(form.Label1->text(), u"0"_s);
        QCOMPARE(form.CTTS->count(), 0);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_Form2Pool)
#include "tst_form2pool.moc"
