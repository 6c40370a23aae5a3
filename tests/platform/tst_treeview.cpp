/*
 * Exercises TreeView directly, with no bank behind it. One test builds a two-node tree by key and
 * reads it back through findNode() and the static accessors; the other shows the widget and
 * listens for its expand and click signals. Each test has a tree of its own, so they can run in
 * any order.
 */
#include "platform/treeview.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_TreeView : public QObject
{
    Q_OBJECT

private slots:
    void nodesAreAddressedByKey()
    {
        TreeView tree;
        QPixmap red(16, 16);
        red.fill(Qt::red);
        tree.setImageList({{u"books"_s, QIcon(red)}});

        QVERIFY(tree.addRoot(u"root"_s, u"全部"_s, u"books"_s));
        // The key contains a tab, as section keys in the chapter tree do, so it has to come back
        // unchanged.
        TreeView::Node *child = tree.addNode(u"root"_s, u"a\tb"_s, u"b"_s);
        QVERIFY(child);
        QCOMPARE(TreeView::key(child), u"a\tb"_s);
        QCOMPARE(TreeView::nodeText(child), u"b"_s);
        QCOMPARE(TreeView::key(TreeView::parentNode(child)), u"root"_s);
        // A root reports a null parent, which is how callers can tell that they have reached the
        // top.
        QCOMPARE(TreeView::parentNode(tree.findNode(u"root"_s)), nullptr);
        QCOMPARE(tree.findNode(u"a\tb"_s), child);
        QCOMPARE(TreeView::imageKey(tree.findNode(u"root"_s)), u"books"_s);
        QVERIFY(!tree.findNode(u"root"_s)->icon(0).isNull());

        // A taken key, an unknown parent and an empty key add nothing.
        QCOMPARE(tree.addNode(u"root"_s, u"a\tb"_s, u"again"_s), nullptr);
        QCOMPARE(tree.addNode(u"nowhere"_s, u"x"_s, u"x"_s), nullptr);
        QCOMPARE(tree.addNode(u"root"_s, QString(), u"x"_s), nullptr);
        QCOMPARE(tree.addRoot(u"root"_s, u"x"_s), nullptr);
        QCOMPARE(tree.nodeCount(), 2);
        // The refused duplicate brought the text "again"; the existing node must keep "b".
        QCOMPARE(TreeView::nodeText(child), u"b"_s);

        // Clearing has to empty the key lookup along with the items, or findNode() would still
        // lead to a node that is gone.
        tree.clearNodes();
        QCOMPARE(tree.nodeCount(), 0);
        QCOMPARE(tree.findNode(u"root"_s), nullptr);
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    void clickAndExpandAreReported()
    {
        TreeView tree;
        tree.resize(300, 300);
        tree.addRoot(u"root"_s, u"root"_s);
        TreeView::Node *a = tree.addNode(u"root"_s, u"a"_s, u"a"_s);
        tree.addNode(u"a"_s, u"a1"_s, u"a1"_s);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));

        QSignalSpy expanded(&tree, &TreeView::nodeExpand);
        // Besides raising the signal, this lays out the row of node a, which needs a visible
        // rectangle for the click below.
        tree.findNode(u"root"_s)->setExpanded(true);
        QCOMPARE(expanded.count(), 1);
        QCOMPARE(expanded.at(0).at(0).value<QTreeWidgetItem *>(), tree.findNode(u"root"_s));

        QSignalSpy clicked(&tree, &TreeView::nodeClick);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(a).center());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).value<QTreeWidgetItem *>(), a);
    }
};

QTEST_MAIN(tst_TreeView)
#include "tst_treeview.moc"
