/*
 * Checks how chapter and section names in a bank become the tree of the paper settings window, and
 * how clicks in that tree choose a chapter and a section. CompositionFixture writes the bank,
 * LoadChapterTree() or the window's own loading fills the tree, and describe() flattens the result
 * into lines, so order, nesting, text and keys are compared in one go. Throughout, node texts lose
 * their sort prefixes while keys keep them.
 */
#include "compositionfixture.h"

#include "platform/treeview.h"
#include "server/composition/accesscnn.h"

#include <QTest>

using namespace Qt::StringLiterals;
using accesscnn::StripSortPrefix;

namespace {

// The tree below a node as "text [key]" lines, children indented by two blanks.
void describe(const QTreeWidgetItem *node, int depth, QStringList &lines)
{
    // The tab between chapter and section is printed as | to keep the expected lines readable;
    // replace() changes its string in place, hence the copy of the key.
    lines.append(QString(depth * 2, u' ') + TreeView::nodeText(node) + u" ["_s
                 + QString(TreeView::key(node)).replace(u'\t', u'|') + u']');
    for (int i = 0; i < node->childCount(); ++i)
        describe(node->child(i), depth + 1, lines);
}

QStringList describe(const TreeView &tree)
{
    QStringList lines;
    // Walks all top-level items, so a stray second root would show up as an extra line without
    // indent.
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        describe(tree.topLevelItem(i), 0, lines);
    return lines;
}

CompositionBank treeBank()
{
    CompositionBank bank;
    bank.chapters = {u"02-Force"_s, u"A1－光学"_s, u"01-Motion"_s, u"2008年"_s, u"01-a"_s};
    // Sections name their chapter without its prefix, so "a" means 01-a. Neither "c" nor "a" has a
    // row of its own, yet both must appear as groups for the paths below them. "orphan" names a
    // chapter that does not exist and must be absent from the tree.
    bank.sections = {{u"c\\e"_s, u"a"_s},
                     {u"03-b\\02-y"_s, u"a"_s},
                     {u"03-b"_s, u"a"_s},
                     {u"a\\01-b\\02-c"_s, u"a"_s},
                     {u"03-b\\01-x"_s, u"a"_s},
                     {u"c\\d"_s, u"a"_s},
                     {u"01-Laws"_s, u"Force"_s},
                     {u"orphan"_s, u"nowhere"_s}};
    return bank;
}

} // namespace

class tst_AccessCnn : public QObject
{
    Q_OBJECT

private slots:
    void stripSortPrefix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // In these cases a name loses its first three characters when the third is a hyphen, ASCII
        // or fullwidth, and the two before it are digits, Latin letters or hyphens.
        QTest::newRow("digits") << u"01-Motion"_s << u"Motion"_s;
        QTest::newRow("letter and digit, fullwidth hyphen") << u"A1－光学"_s << u"光学"_s;
        QTest::newRow("hyphens as prefix characters") << u"--－x"_s << u"x"_s;
        QTest::newRow("no hyphen third") << u"2008年"_s << u"2008年"_s;
        QTest::newRow("Chinese first characters") << u"第一-章"_s << u"第一-章"_s;
        // The whole name is prefix, so nothing remains; "0-" below is too short to have one and
        // stays.
        QTest::newRow("three characters with a prefix") << u"01-"_s << QString();
        QTest::newRow("three characters without") << u"abc"_s << u"abc"_s;
        QTest::newRow("shorter than three") << u"0-"_s << u"0-"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("each part of a path") << u"03-b\\01-x"_s << u"b\\x"_s;
        QTest::newRow("path of three parts") << u"a\\01-b\\02-c"_s << u"a\\b\\c"_s;
        // The backslashes split this into an empty part, "01-x" and another empty part; only the
        // middle one changes and both separators survive.
        QTest::newRow("empty parts") << u"\\01-x\\"_s << u"\\x\\"_s;
    }
    void stripSortPrefix()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(StripSortPrefix(name), shown);
    }

    void treeOfChaptersAndSections()
    {
        CompositionFixture f;
        QVERIFY(f.make(treeBank()));
        TreeView tree;
        accesscnn::LoadChapterTree(tree, f.main->bank());

        // Siblings are ordered by full name, prefix included and case-sensitive: 01-Motion
        // precedes 01-a because M sorts before a. Only the first backslash of a section makes a
        // level, so a\01-b\02-c becomes group a with the single child b\c.
        const QStringList expected{
            u"全部试题 [root]"_s,
            u"  Motion [01-Motion]"_s,
            u"  a [01-a]"_s,
            u"    b [01-a|03-b]"_s,
            u"      x [01-a|03-b\\01-x]"_s,
            u"      y [01-a|03-b\\02-y]"_s,
            u"    a [01-a|a]"_s,
            u"      b\\c [01-a|a\\01-b\\02-c]"_s,
            u"    c [01-a|c]"_s,
            u"      d [01-a|c\\d]"_s,
            u"      e [01-a|c\\e]"_s,
            u"  Force [02-Force]"_s,
            u"    Laws [02-Force|01-Laws]"_s,
            u"  2008年 [2008年]"_s,
            u"  光学 [A1－光学]"_s,
        };
        QCOMPARE(describe(tree), expected);
        QVERIFY(tree.findNode(u"root"_s)->isExpanded());
        QCOMPARE(TreeView::imageKey(tree.findNode(u"root"_s)), u"books"_s);
        QCOMPARE(TreeView::imageKey(tree.findNode(u"01-a"_s)), u"files1"_s);
        // A section inside a group has a different image from its chapter.
        QCOMPARE(TreeView::imageKey(tree.findNode(u"01-a\tc\\d"_s)), u"files3"_s);

        // Building again starts from an empty tree.
        accesscnn::LoadChapterTree(tree, f.main->bank());
        QCOMPARE(describe(tree), expected);
    }

    void quotesInNamesAreValues()
    {
        CompositionBank bank;
        // These names hold an apostrophe and the SQL wildcards % and _, which must be taken
        // literally. Section u belongs to a chapter "5" that is not in the bank, so it must not
        // slip in under 50%_*.
        bank.chapters = {u"01-O'Brien"_s, u"02-50%_*"_s};
        bank.sections = {{u"s'1"_s, u"O'Brien"_s}, {u"t"_s, u"50%_*"_s}, {u"u"_s, u"5"_s}};
        CompositionFixture f;
        QVERIFY(f.make(bank));
        TreeView tree;
        accesscnn::LoadChapterTree(tree, f.main->bank());
        QCOMPARE(describe(tree),
                 (QStringList{u"全部试题 [root]"_s,
                              u"  O'Brien [01-O'Brien]"_s,
                              u"    s'1 [01-O'Brien|s'1]"_s,
                              u"  50%_* [02-50%_*]"_s,
                              u"    t [02-50%_*|t]"_s}));
    }

    void unreadableTablesLeaveWhatCouldBeRead()
    {
        CompositionFixture f;
        QVERIFY(f.make(treeBank()));
        // Without the section table the chapters must still load; once the chapter table is gone
        // too, the root alone remains.
        QVERIFY(f.main->bank().bankCnn().execute(u"DROP TABLE 分类节"_s));
        TreeView tree;
        accesscnn::LoadChapterTree(tree, f.main->bank());
        QCOMPARE(tree.nodeCount(), 6); // the root and five chapters
        QVERIFY(f.main->bank().bankCnn().execute(u"DROP TABLE 分类章"_s));
        accesscnn::LoadChapterTree(tree, f.main->bank());
        QCOMPARE(describe(tree), QStringList{u"全部试题 [root]"_s});
        // Neither failed read may put up a message box.
        QVERIFY(f.boxes.records().isEmpty());
    }

    void clicksChooseChapterAndSection()
    {
        CompositionFixture f;
        QVERIFY(f.make(treeBank()));
        Form2 &form = f.load();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.chapterText(), u"<章> 请从章节树中选择"_s);
        QCOMPARE(form.sectionText(), u"<节> 请从章节树中选择"_s);
        TreeView &tree = *form.Tree1;
        // A node under a collapsed parent has no rectangle to click, so everything is opened
        // first.
        tree.expandAll();

        auto click = [&tree](const QString &key) {
            QTreeWidgetItem *node = tree.findNode(key);
            QVERIFY(node);
            // The click goes to a position in the viewport, so the node has to be scrolled into
            // view before its rectangle is taken.
            tree.scrollToItem(node);
            QTest::mouseClick(tree.viewport(),
                              Qt::LeftButton,
                              {},
                              tree.visualItemRect(node).center());
        };
        // The key is divided at the tab: the chapter is the part before it, the section the whole
        // path after it, both with their prefixes.
        click(u"01-a\t03-b\\01-x"_s);
        QCOMPARE(form.chapterText(), u"01-a"_s);
        QCOMPARE(form.sectionText(), u"03-b\\01-x"_s);
        click(u"01-a"_s);
        QCOMPARE(form.chapterText(), u"01-a"_s);
        QCOMPARE(form.sectionText(), u"<所有节>"_s);
        // The group c exists only because of c\d and c\e, but it can be chosen as a section all
        // the same.
        click(u"01-a\tc"_s);
        QCOMPARE(form.chapterText(), u"01-a"_s);
        QCOMPARE(form.sectionText(), u"c"_s);
        click(u"root"_s);
        QCOMPARE(form.chapterText(), u"<所有章>"_s);
        QCOMPARE(form.sectionText(), u"<所有节>"_s);
    }

    void expandingAChapterOpensItsGroups()
    {
        CompositionFixture f;
        QVERIFY(f.make(treeBank()));
        Form2 &form = f.load();
        TreeView &tree = *form.Tree1;
        // Starting from a collapsed tree, the open groups checked below can only result from
        // expanding the chapter.
        tree.collapseAll();
        tree.findNode(u"01-a"_s)->setExpanded(true);
        QVERIFY(tree.findNode(u"01-a\t03-b"_s)->isExpanded());
        QVERIFY(tree.findNode(u"01-a\ta"_s)->isExpanded());
        QVERIFY(tree.findNode(u"01-a\tc"_s)->isExpanded());
        QVERIFY(!tree.findNode(u"02-Force"_s)->isExpanded());

        // The root opens nothing else.
        tree.collapseAll();
        tree.findNode(u"root"_s)->setExpanded(true);
        QVERIFY(!tree.findNode(u"01-a"_s)->isExpanded());
    }
};

QTEST_MAIN(tst_AccessCnn)
#include "tst_accesscnn.moc"
