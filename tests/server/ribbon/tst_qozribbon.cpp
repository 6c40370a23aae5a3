/*
 * Exercises the ribbon widget inside a small host window: its layout, its model of tabs, groups
 * and buttons, and what it shows and signals under the mouse. A typical test fills the ribbon
 * through its add methods, calls refresh to rebuild the scene and reads elements back by name and
 * index. Tests that send mouse input show the host first. Positions are in twips, 15 to the pixel,
 * and where a text width matters the tests set fixedMeasure to get the same numbers with any font.
 * In the scene, tabs, groups and quick-access buttons count from 0, big buttons from 1.
 */
#include "ribbontesthost.h"

#include "platform/propertystore.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Fills a ribbon with one tab and the groups and buttons the layout examples use.
struct LayoutCase
{
    QString groupCaption;
    bool launcher = false;
    bool more = false;
};

// Under fixedMeasure a character is 60 twips wide, so the count sets the width directly: 15
// characters make a caption of 900, 10 make one of 600.
QString chars(int count, QChar c = u'x')
{
    return QString(count, c);
}

} // namespace

// The class holds no members and each test builds its own host on the stack, so tests can run
// singly or in another order. Test functions must be private slots, since QtTest finds them
// through the meta-object; a slot ending in _data fills the table for the test it is named after.
class tst_QozRibbon : public QObject
{
    Q_OBJECT

private slots:
    void groupLayoutWorkedExample_data();
    void groupLayoutWorkedExample();
    void groupTakesTheWidthOfWiderButtons();
    void emptyModelLeavesOnlyElementZero();
    void twoGroupsOfOneIdEachShowTheButtons();
    void buttonWithoutPictureKeepsItsIconBox();
    void selectingAnotherTabRebuildsTheGroups();

    void addingAndSelection();
    void capacityIsRefused_data();
    void capacityIsRefused();
    void quickAccessButtonsAreBuiltAtOnce();
    void persistedProperties();
    void captionAndCustomMenuChanges();

    void titleSplit_data();
    void titleSplit();
    void titleStart_data();
    void titleStart();
    void windowButtonsFromTheRight();
    void narrowHostSkipsOnlyTheTitleWidth();

    void draggingMovesTheHost_data();
    void draggingMovesTheHost();
    void noDraggingWhileMaximised();
    void doubleClickTogglesMaximised();
    void windowButtonsActOnTheHost();
    void logoBoxCoversTheMainButton();

    void tabGeometry();
    void tabClickSelectsAndRebuildsGroups();
    void tabHover();

    void hoverReset_data();
    void hoverReset();
    void groupHighlightKeptOnItsButtons();
    void pressFrameAndButtonClick();
    void secondButtonPressGoesToThePressedElement();
    void launcherFeedbackAndCatClick();
    void quickAccessHoverAndMenuClick();
    void customiseArrowRaisesCustomClick();
};

// Group and big-button layout

void tst_QozRibbon::groupLayoutWorkedExample_data()
{
    QTest::addColumn<bool>("launcher");
    QTest::addColumn<bool>("more");
    QTest::addColumn<float>("centerWidth");
    QTest::addColumn<float>("rightCap");
    QTest::addColumn<float>("iconTop");
    QTest::addColumn<float>("captionTop");

    // The group starts at 120 with a left cap of 60, so its centre begins at 180. The centre is as
    // wide as the caption, 900, and the right cap follows at 180 + 900 = 1080. Icon and button
    // caption, 480 + 180 high, are centred in the 990 below 810: 810 + (990 - 660) / 2 = 975. The
    // caption follows at 975 + 480 = 1455.
    QTest::newRow("plain") << false << false << 900.0f << 1080.0f << 975.0f << 1455.0f;
    // A launcher adds 225 to the centre, 900 + 225 = 1125, and moves the right cap by the same
    // amount to 1305. The heights are untouched.
    QTest::newRow("launcher") << true << false << 1125.0f << 1305.0f << 975.0f << 1455.0f;
    // The glyph makes the stack 90 taller, so icon and caption move up by half of that: 810 + (990
    // - 750) / 2 = 930, and 930 + 480 = 1410.
    QTest::newRow("drop-down glyph") << false << true << 900.0f << 1080.0f << 930.0f << 1410.0f;
}

void tst_QozRibbon::groupLayoutWorkedExample()
{
    QFETCH(bool, launcher);
    QFETCH(bool, more);
    QFETCH(float, centerWidth);
    QFETCH(float, rightCap);
    QFETCH(float, iconTop);
    QFETCH(float, captionTop);

    // A 480 x 480 icon, a button caption 600 x 180, a group caption 900 wide.
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;
    r.setTextMeasure(fixedMeasure);
    r.addTab(u"1"_s, u"Tab"_s);
    r.addCat(u"G"_s, u"1"_s, chars(15), launcher);
    r.addCat(u"H"_s, u"1"_s, u"Next"_s, false);
    // With an empty tooltip argument the ribbon takes the caption instead, as the hot spot's
    // tooltip shows below. Group and button can both have the ID G without a clash.
    r.addButton(u"G"_s, u"G"_s, chars(10), squarePicture(32), more, {});
    r.refresh();

    QCOMPARE(host.element(u"Cat_Left_off"_s, 0).left, 120.0f);
    QCOMPARE(host.element(u"Cat_Center_off"_s, 0).left, 180.0f);
    // The button: its frame, the caption wider than the icon, its hot spot.
    QCOMPARE(host.element(u"ButMouse"_s, 1).left, 180.0f);
    // The frame's left edge takes 45, so its centre starts at 180 + 45 = 225 and is as wide as the
    // wider of caption and icon, here 600. The icon is centred in it, 225 + (600 - 480) / 2 = 285.
    // With another 45 on the right the hot spot is 690 wide.
    QCOMPARE(host.element(u"Button_center"_s, 1).left, 225.0f);
    QCOMPARE(host.element(u"Button_Caption"_s, 1).left, 225.0f);
    QCOMPARE(host.element(u"Button_Icon"_s, 1).left, 285.0f);
    QCOMPARE(host.element(u"Button_center"_s, 1).width, 600.0f);
    QCOMPARE(host.element(u"Button_right"_s, 1).left, 825.0f);
    QCOMPARE(host.element(u"ButMouse"_s, 1).width, 690.0f);
    QCOMPARE(host.element(u"ButMouse"_s, 1).top, 810.0f);
    QCOMPARE(host.element(u"ButMouse"_s, 1).toolTip, chars(10));
    // The group caption is wider than the button: the caption stays at the centre's left.
    QCOMPARE(host.element(u"Cat_Caption"_s, 0).left, 180.0f);
    QCOMPARE(host.element(u"Cat_Caption"_s, 0).tag, u"G"_s);
    QCOMPARE(host.element(u"Cat_Center_off"_s, 0).width, centerWidth);
    QCOMPARE(host.element(u"Cat_Right_off"_s, 0).left, rightCap);
    QCOMPARE(host.element(u"CatMouse"_s, 0).width, 60 + centerWidth + 75);
    // The highlighted images have the same place and width as the normal ones, so a group does not
    // shift when it lights up.
    QCOMPARE(host.element(u"Cat_Center_on"_s, 0).width, centerWidth);
    QCOMPARE(host.element(u"Cat_Right_on"_s, 0).left, rightCap);
    // The next group begins where this one's right cap ends.
    QCOMPARE(host.element(u"Cat_Left_off"_s, 1).left, rightCap + 75);
    QCOMPARE(host.element(u"CatMouse"_s, 1).left, rightCap + 75);

    QCOMPARE(host.shown(u"Cat_Dlg"_s, 0), launcher);
    if (launcher) {
        // The launcher lies 15 beyond the end of the caption, 180 + 900 + 15 = 1095, and so inside
        // the 225 that it adds to the centre.
        QCOMPARE(host.element(u"Cat_Dlg"_s, 0).left, 1095.0f);
        QCOMPARE(host.element(u"Cat_Dlg"_s, 0).top, 1815.0f);
        QCOMPARE(host.element(u"Cat_Dlg_over"_s, 0).left, 1095.0f);
    }
    QCOMPARE(host.element(u"Button_Icon"_s, 1).top, iconTop);
    QCOMPARE(host.element(u"Button_Caption"_s, 1).top, captionTop);
    QCOMPARE(host.shown(u"Glip_off"_s, 1), more);
    QVERIFY(!host.shown(u"Glip_on"_s, 1));
    if (more) {
        // The glyph stands 60 below the caption's lower edge, 1410 + 180 + 60 = 1650. It is 75
        // wide and centred under the 600 of the button, at 487.5.
        QCOMPARE(host.element(u"Glip_off"_s, 1).top, 1650.0f);
        QCOMPARE(host.element(u"Glip_off"_s, 1).left, 225.0f + (600 - 75) / 2.0f);
    }
    // Only the caption, the frame, the icon and the hot spots are shown; no feedback.
    for (const QString &name : {u"Button_left"_s,
                                u"Button_center"_s,
                                u"Button_left_over"_s,
                                u"Cat_Center_on"_s,
                                u"Cat_Dlg_on"_s})
        QVERIFY2(!host.shown(name, name.startsWith(u"Cat"_s) ? 0 : 1), qPrintable(name));
    QVERIFY(host.shown(u"Button_Icon"_s, 1) && host.shown(u"Button_Caption"_s, 1));
}

void tst_QozRibbon::groupTakesTheWidthOfWiderButtons()
{
    // The same button under a caption 300 wide: the group takes the 690 of its button and centres
    // its caption under it. Two buttons stand 30 apart.
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;
    r.setTextMeasure(fixedMeasure);
    r.addTab(u"1"_s, u"Tab"_s);
    r.addCat(u"G"_s, u"1"_s, chars(5), false);
    r.addCat(u"E"_s, u"1"_s, chars(5), true);
    r.addButton(u"A"_s, u"G"_s, chars(10), squarePicture(32), false, u"tip"_s);
    r.refresh();
    QCOMPARE(host.element(u"Cat_Center_off"_s, 0).width, 690.0f);
    QCOMPARE(host.element(u"Cat_Caption"_s, 0).left, 180.0f + (690 - 300) / 2.0f);
    QCOMPARE(host.element(u"ButMouse"_s, 1).toolTip, u"tip"_s);
    // A group with a launcher and no button is as wide as launcher and caption together.
    QCOMPARE(host.element(u"Cat_Center_off"_s, 1).width, 225.0f + 300.0f);
    QCOMPARE(host.element(u"Cat_Caption"_s, 1).left, host.element(u"Cat_Center_off"_s, 1).left);

    RibbonTestHost two;
    QozRibbon &r2 = *two.ribbon;
    r2.setTextMeasure(fixedMeasure);
    r2.addTab(u"1"_s, u"Tab"_s);
    r2.addCat(u"G"_s, u"1"_s, chars(5), false);
    r2.addButton(u"A"_s, u"G"_s, chars(10), squarePicture(32), false, {});
    // Four characters are 240 wide, less than the 480 of the icon, so in this button the icon sets
    // the frame width: 45 + 480 + 45 = 570.
    r2.addButton(u"B"_s, u"G"_s, chars(4), squarePicture(32), false, {});
    r2.refresh();
    QCOMPARE(two.element(u"ButMouse"_s, 2).left, 180.0f + 690 + 30);
    // Icon wider than caption: the icon at the centre's left, the caption centred under it.
    QCOMPARE(two.element(u"Button_Icon"_s, 2).left, 180.0f + 690 + 30 + 45);
    QCOMPARE(two.element(u"Button_Caption"_s, 2).left, 180.0f + 690 + 30 + 45 + (480 - 240) / 2.0f);
    QCOMPARE(two.element(u"ButMouse"_s, 2).width, 570.0f);
    QCOMPARE(two.element(u"Cat_Center_off"_s, 0).width, 690.0f + 30 + 570);
}

void tst_QozRibbon::emptyModelLeavesOnlyElementZero()
{
    RibbonTestHost host;
    QVERIFY(host.showAndWait());
    host.ribbon->refresh();
    const QStringList rows = {u"Tab_left"_s,
                              u"Tab_center"_s,
                              u"Tab_caption"_s,
                              u"TabMouse"_s,
                              u"Cat_Left_off"_s,
                              u"Cat_Center_off"_s,
                              u"Cat_Caption"_s,
                              u"CatMouse"_s,
                              u"Cat_Dlg"_s,
                              u"Button_left"_s,
                              u"Button_Icon"_s,
                              u"Button_Caption"_s,
                              u"ButMouse"_s,
                              u"Glip_off"_s,
                              u"RibbonTopImage"_s,
                              u"RibbonTop_over"_s,
                              u"TBMouse"_s};
    for (const QString &row : rows) {
        // Index 0 of a name stays in the scene even when nothing uses it. An empty ribbon
        // therefore shows as a hidden element 0, not as a missing one, and code that looks up
        // index 0 still finds an element.
        QCOMPARE(host.ribbon->scene().lastIndex(row), 0);
        QVERIFY2(!host.shown(row), qPrintable(row));
    }
    // The caption bar and the main button still work.
    QVERIFY(host.shown(u"Barra"_s) && host.shown(u"Minoff"_s) && host.shown(u"ButtonRibbon"_s));
    QSignalSpy mainMenu(host.ribbon, &QozRibbon::mainMenuClick);
    // Row 44 is 660 twips down, still on the main button's hot spot; one pixel lower the click
    // would miss it.
    QTest::mouseClick(host.ribbon, Qt::LeftButton, {}, QPoint(20, 44));
    QCOMPARE(mainMenu.count(), 1);
}

void tst_QozRibbon::twoGroupsOfOneIdEachShowTheButtons()
{
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;
    r.setTextMeasure(fixedMeasure);
    r.addTab(u"1"_s, u"Tab"_s);
    r.addCat(u"G"_s, u"1"_s, u"First"_s, false);
    // A repeated group ID is accepted, and buttons are matched to groups by ID alone. Both buttons
    // are therefore drawn in both groups, 2 × 2 = 4 hot spots, in the order a, b, a, b.
    r.addCat(u"G"_s, u"1"_s, u"Second"_s, false);
    r.addButton(u"a"_s, u"G"_s, u"A"_s, squarePicture(32), false, {});
    r.addButton(u"b"_s, u"G"_s, u"B"_s, squarePicture(32), false, {});
    r.refresh();

    QCOMPARE(r.scene().lastIndex(u"ButMouse"_s), 4);
    QCOMPARE(host.element(u"ButMouse"_s, 1).tag, u"a"_s);
    QCOMPARE(host.element(u"ButMouse"_s, 2).tag, u"b"_s);
    QCOMPARE(host.element(u"ButMouse"_s, 3).tag, u"a"_s);
    QCOMPARE(host.element(u"ButMouse"_s, 4).tag, u"b"_s);
    // The second group's buttons begin at its own centre.
    QCOMPARE(host.element(u"ButMouse"_s, 3).left, host.element(u"Cat_Center_off"_s, 1).left);
    QVERIFY(host.element(u"ButMouse"_s, 3).left > host.element(u"Cat_Right_off"_s, 0).left);
    for (int k = 1; k <= 4; ++k)
        QVERIFY(host.shown(u"ButMouse"_s, k));
}

void tst_QozRibbon::buttonWithoutPictureKeepsItsIconBox()
{
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;
    r.setTextMeasure(fixedMeasure);
    r.addTab(u"1"_s, u"Tab"_s);
    r.addCat(u"G"_s, u"1"_s, u"G"_s, false);
    r.addButton(u"a"_s, u"G"_s, u"A"_s, QPixmap(), false, {});
    r.refresh();
    const RibbonElement &icon = host.element(u"Button_Icon"_s, 1);
    // Without a picture the icon takes a fixed box of 615 by 495. Being wider than the
    // one-character caption, it sets the button's width, and its height enters the centring: 810 +
    // (990 - 675) / 2 = 967.5.
    QCOMPARE(icon.width, 615.0f);
    QCOMPARE(icon.height, 495.0f);
    QVERIFY(icon.picture.isNull());
    QCOMPARE(host.element(u"Button_center"_s, 1).width, 615.0f);
    QCOMPARE(icon.top, 810.0f + (990 - (495 + 180)) / 2.0f);
}

void tst_QozRibbon::selectingAnotherTabRebuildsTheGroups()
{
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;
    r.addTab(u"1"_s, u"One"_s);
    r.addTab(u"2"_s, u"Two"_s);
    r.addCat(u"a"_s, u"1"_s, u"A"_s, false);
    r.addCat(u"b"_s, u"1"_s, u"B"_s, false);
    r.addCat(u"c"_s, u"2"_s, u"C"_s, false);
    for (int i = 0; i < 3; ++i)
        r.addButton(u"x"_s, u"a"_s, u"X"_s, squarePicture(32), false, {});
    r.addButton(u"y"_s, u"c"_s, u"Y"_s, squarePicture(32), false, {});
    r.refresh();
    QVERIFY(host.showAndWait());
    QCOMPARE(r.scene().lastIndex(u"CatMouse"_s), 1);
    QCOMPARE(r.scene().lastIndex(u"ButMouse"_s), 3);

    host.click(u"TabMouse"_s, 1);
    QCOMPARE(r.model().activeTab(), u"2"_s);
    // The highest indices go down as well as up: the first tab's second group and its extra
    // buttons leave the scene, so nothing of them remains to be drawn or hit while the other tab
    // is active.
    QCOMPARE(r.scene().lastIndex(u"CatMouse"_s), 0);
    QCOMPARE(r.scene().lastIndex(u"ButMouse"_s), 1);
    QCOMPARE(r.scene().lastIndex(u"Button_center"_s), 1);
    QCOMPARE(host.element(u"Cat_Caption"_s, 0).text, u"C"_s);
    QCOMPARE(host.element(u"ButMouse"_s, 1).tag, u"y"_s);
    // A tab without groups: the group area is empty.
    r.addTab(u"3"_s, u"Three"_s);
    r.refresh();
    host.click(u"TabMouse"_s, 2);
    QVERIFY(!host.shown(u"CatMouse"_s) && !host.shown(u"Cat_Caption"_s));
    QCOMPARE(r.scene().lastIndex(u"ButMouse"_s), 0);
}

// Model and programming interface

void tst_QozRibbon::addingAndSelection()
{
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;
    // Zero is the result for an accepted entry, the same value as QozRibbon::Added. A tab without
    // an ID is accepted but does not become active; that falls to the first tab that has one, and
    // later tabs leave the choice alone.
    QCOMPARE(r.addTab(QString(), u"No ID"_s), 0);
    QVERIFY(r.model().activeTab().isEmpty());
    QCOMPARE(r.addTab(u"t1"_s, u"First"_s), 0);
    QCOMPARE(r.addTab(u"t2"_s, u"Second"_s), 0);
    QCOMPARE(r.model().activeTab(), u"t1"_s);
    QCOMPARE(r.model().tabCount(), 3);

    // An empty or unknown parent is no reason for refusal: the entry is stored and the add still
    // returns 0.
    QCOMPARE(r.addCat(u"c"_s, QString(), u"Never"_s, false), 0);
    QCOMPARE(r.addCat(u"d"_s, u"t1"_s, u"Shown"_s, false), 0);
    QCOMPARE(r.addButton(u"b"_s, u"d"_s, u"Caption"_s, QPixmap(), false, QString()), 0);
    QCOMPARE(r.model().button(0).toolTip, u"Caption"_s);
    QCOMPARE(r.addButton(u"b"_s, u"nowhere"_s, u"Lost"_s, QPixmap(), true, u"Tip"_s), 0);
    QCOMPARE(r.model().button(1).toolTip, u"Tip"_s);
    r.refresh();
    // A group without a tab, a button without a group: kept, never shown.
    QCOMPARE(r.model().catCount(), 2);
    // Scene indices count what is shown, not what the model holds: this group is second in the
    // model and has index 0 here. The button of the unknown group gets no hot spot either, so the
    // one shown button is the last, at index 1.
    QCOMPARE(host.element(u"Cat_Caption"_s, 0).text, u"Shown"_s);
    QCOMPARE(r.scene().lastIndex(u"CatMouse"_s), 0);
    QCOMPARE(r.scene().lastIndex(u"ButMouse"_s), 1);
    // The tab with an empty ID draws first but is not selected: the selected look goes to the
    // tab the groups are shown for.
    QVERIFY(!host.shown(u"Tab_center"_s, 0));
    QVERIFY(host.shown(u"Tab_center"_s, 1));

    // Refreshed while only the tab without ID existed, then again after a tab with an ID: one
    // tab has the selected look, the one whose groups are shown.
    RibbonTestHost later;
    QozRibbon &l = *later.ribbon;
    l.addTab(QString(), u"No ID"_s);
    l.refresh();
    // While no ID is active, the tab without one carries the selected look. The next refresh has
    // to take it away again, caption colour included, once a tab with an ID has become active.
    QVERIFY(later.shown(u"Tab_center"_s, 0));
    l.addTab(u"t1"_s, u"First"_s);
    l.refresh();
    QVERIFY(!later.shown(u"Tab_center"_s, 0) && !later.shown(u"Tab_left"_s, 0)
            && !later.shown(u"Tab_right"_s, 0));
    QCOMPARE(later.element(u"Tab_caption"_s, 0).color, QColor(Qt::white));
    QVERIFY(later.shown(u"Tab_center"_s, 1));
}

void tst_QozRibbon::capacityIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("capacity");
    QTest::newRow("tabs") << u"tab"_s << 31;
    QTest::newRow("groups") << u"group"_s << 31;
    QTest::newRow("quick-access buttons") << u"top"_s << 31;
    QTest::newRow("big buttons") << u"button"_s << 91;
}

void tst_QozRibbon::capacityIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(int, capacity);
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;
    // Groups go under tab 1 and buttons under group 1 though neither has been added, because an
    // entry counts against the limit whether or not it can be shown.
    const auto add = [&](int i) -> qint16 {
        const QString id = QString::number(i);
        if (kind == u"tab"_s)
            return r.addTab(id, id);
        if (kind == u"group"_s)
            return r.addCat(id, u"1"_s, id, false);
        if (kind == u"top"_s)
            return r.addTopButton(id, id, squarePicture(16));
        return r.addButton(id, u"1"_s, id, QPixmap(), false, {});
    };
    const auto count = [&]() -> int {
        if (kind == u"tab"_s)
            return r.model().tabCount();
        if (kind == u"group"_s)
            return r.model().catCount();
        if (kind == u"top"_s)
            return r.model().topButtonCount();
        return r.model().buttonCount();
    };
    for (int i = 0; i < capacity; ++i)
        QCOMPARE(add(i), qint16(QozRibbon::Added));
    QCOMPARE(count(), capacity);
    // A refused entry leaves the model as it was: the count stays, and the last tab keeps its own
    // ID, 30, so nothing was written over it.
    QCOMPARE(add(capacity), qint16(QozRibbon::OutOfRange));
    QCOMPARE(count(), capacity);
    if (kind == u"top"_s)
        QCOMPARE(r.scene().lastIndex(u"TBMouse"_s), capacity - 1);
    if (kind == u"tab"_s)
        QCOMPARE(r.model().tab(capacity - 1).id, QString::number(capacity - 1));
}

void tst_QozRibbon::quickAccessButtonsAreBuiltAtOnce()
{
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;
    r.addTopButton(u"q1"_s, u"Save"_s, squarePicture(16));
    r.addTopButton(u"q2"_s, u"Undo"_s, squarePicture(16));
    // No refresh: the buttons stand at the bar's left end and 330 further, with their tooltips.
    const float barLeft = host.element(u"RibbonTop"_s).left;
    QCOMPARE(barLeft, 735.0f);
    QCOMPARE(host.element(u"TBMouse"_s, 0).left, barLeft);
    // Each button takes 330, so the second starts at 735 + 330 = 1065. Its 16-pixel picture is 240
    // twips wide and sits centred in 330 by 390: 45 in from the left and 75 from the top.
    QCOMPARE(host.element(u"TBMouse"_s, 1).left, barLeft + 330);
    QCOMPARE(host.element(u"RibbonTop_over"_s, 1).left, barLeft + 330);
    QCOMPARE(host.element(u"RibbonTopImage"_s, 1).left, barLeft + 330 + (330 - 240) / 2.0f);
    QCOMPARE(host.element(u"RibbonTopImage"_s, 1).top, (390 - 240) / 2.0f);
    QCOMPARE(host.element(u"TBMouse"_s, 1).toolTip, u"Undo"_s);
    QVERIFY(host.shown(u"TBMouse"_s, 1) && host.shown(u"RibbonTopImage"_s, 1));
    QVERIFY(!host.shown(u"RibbonTop_over"_s, 1));
    // The bar's width follows at the next layout.
    QCOMPARE(host.element(u"RibbonTop"_s).width, 0.0f);
    // Adding builds the buttons only. It is refresh that gives the bar their total width, 2 × 330
    // = 660.
    r.refresh();
    QCOMPARE(host.element(u"RibbonTop"_s).width, 660.0f);
}

void tst_QozRibbon::persistedProperties()
{
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;

    // The store stays empty for a new ribbon because values equal to their defaults are left out.
    // The three entries counted further down are thus the three values set in between.
    PropertyStore empty;
    r.writeProperties(empty);
    QVERIFY2(empty.values().isEmpty(), "defaults are not written");

    r.setCaption(u"Ombrelinvigil - 考场"_s);
    r.setShowCustomMenu(true);
    r.setPicture(squarePicture(24, Qt::red));
    PropertyStore saved;
    r.writeProperties(saved);
    QCOMPARE(saved.values().size(), 3);

    RibbonTestHost other;
    QSignalSpy changes(other.ribbon, &QozRibbon::propertyChanged);
    other.ribbon->readProperties(saved);
    QCOMPARE(other.ribbon->caption(), u"Ombrelinvigil - 考场"_s);
    QVERIFY(other.ribbon->showCustomMenu());
    QCOMPARE(other.ribbon->picture().size(), QSize(24, 24));
    QCOMPARE(other.ribbon->picture().toImage().pixelColor(3, 3), QColor(Qt::red));
    // Caption and flag are stored directly; only the picture goes through its setter.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), u"Picture"_s);

    // A description without "Picture" clears the logo.
    PropertyStore noPicture(saved.values());
    // Value and default are both empty here, so the copy is left without its picture entry, while
    // caption and flag remain in it.
    noPicture.writeProperty(u"Picture"_s, QByteArray(), QByteArray());
    other.ribbon->readProperties(noPicture);
    QVERIFY(other.ribbon->picture().isNull());

    // Caption and flag are still set from what was read, so finding them empty and false
    // afterwards shows that initProperties resets them.
    other.ribbon->initProperties();
    QVERIFY(other.ribbon->caption().isEmpty());
    QVERIFY(!other.ribbon->showCustomMenu());
}

void tst_QozRibbon::captionAndCustomMenuChanges()
{
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;
    r.setTextMeasure(fixedMeasure);
    QSignalSpy changes(&r, &QozRibbon::propertyChanged);
    r.setCaption(u"Title"_s);
    QCOMPARE(host.element(u"Titulo"_s).text, u"Title"_s); // laid out at once

    r.setShowCustomMenu(true);
    QVERIFY(!host.shown(u"RibbonTopCustom"_s)); // nothing visible until the next layout
    r.refresh();
    QVERIFY(host.shown(u"RibbonTopCustom"_s));

    // 40 pixels are 600 twips. The setter takes over the size at once but leaves the place alone;
    // refresh then centres the picture in the 675 square, (675 - 600) / 2 = 37.5 from the left and
    // the top.
    const float logoLeft = host.element(u"Logo"_s).left;
    r.setPicture(squarePicture(40));
    QCOMPARE(host.element(u"Logo"_s).left, logoLeft); // not moved
    QCOMPARE(host.element(u"Logo"_s).width, 600.0f);
    r.refresh();
    QCOMPARE(host.element(u"Logo"_s).left, (675 - 600) / 2.0f);
    QCOMPARE(host.element(u"Logo"_s).top, (675 - 600) / 2.0f);
    QCOMPARE(changes.count(), 3);
}

// Caption bar and window frame

void tst_QozRibbon::titleSplit_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("secondShown");

    QTest::newRow("title and subtitle")
        << u"Ombrelinvigil - 期末考试"_s << u"Ombrelinvigil - "_s << u"期末考试"_s << true;
    QTest::newRow("no separator") << u"Ombrelinvigil"_s << u"Ombrelinvigil"_s << QString() << false;
    // Only the first separator splits the caption, and it stays at the end of the first part, so
    // the two parts side by side read as the whole caption again.
    QTest::newRow("two separators") << u"A - B - C"_s << u"A - "_s << u"B - C"_s << true;
    // The second part is shown because a separator was found, not because it has text: this
    // caption leaves it visible and empty.
    QTest::newRow("ends with separator") << u"Title - "_s << u"Title - "_s << QString() << true;
    // The separator is a hyphen with a space on both sides. Neither hyphen here has both, so the
    // caption stays whole.
    QTest::newRow("hyphen without spaces") << u"A-B -C"_s << u"A-B -C"_s << QString() << false;
    QTest::newRow("empty") << QString() << QString() << QString() << false;
}

void tst_QozRibbon::titleSplit()
{
    QFETCH(QString, caption);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, secondShown);

    RibbonTestHost host(900);
    QozRibbon &r = *host.ribbon;
    r.setTextMeasure(fixedMeasure);
    r.setCaption(caption);

    const RibbonElement &titulo = host.element(u"Titulo"_s);
    const RibbonElement &titulo2 = host.element(u"Titulo2"_s);
    QCOMPARE(titulo.text, first);
    QVERIFY(titulo.visible);
    QCOMPARE(titulo2.visible, secondShown);
    if (secondShown)
        QCOMPARE(titulo2.text, second);
    QCOMPARE(titulo.color, QColor(255, 255, 255));
    QCOMPARE(titulo2.color, QColor(138, 209, 255));

    // Centred between the title start (930) and W - 1800.
    const float start = 930;
    const float width = 900 * 15 - 1800 - start;
    // For "A - B - C" the parts are 240 and 300 wide. The room is 13500 - 1800 - 930 = 10770, so
    // the first part starts at 930 + (10770 - 540) / 2 = 6045 and the second at 6285. A hidden
    // second part must add no width, or the title would sit too far left.
    const float total = titulo.width + (secondShown ? titulo2.width : 0);
    QCOMPARE(titulo.left, start + (width - total) / 2);
    if (secondShown)
        QCOMPARE(titulo2.left, titulo.left + titulo.width);
}

void tst_QozRibbon::titleStart_data()
{
    QTest::addColumn<int>("topButtons");
    QTest::addColumn<bool>("customMenu");
    QTest::addColumn<float>("start");

    // One sum covers all four rows: 735 for the bar's left, 330 for each quick-access button, 195,
    // and 225 more when the arrow is shown. With neither buttons nor arrow this is 735 + 195 =
    // 930, with both 735 + 660 + 195 + 225 = 1815.
    QTest::newRow("no button, no arrow") << 0 << false << 930.0f;
    QTest::newRow("no button, arrow") << 0 << true << 1155.0f;
    QTest::newRow("two buttons, no arrow") << 2 << false << 735.0f + 660 + 195;
    QTest::newRow("two buttons, arrow") << 2 << true << 735.0f + 660 + 195 + 225;
}

void tst_QozRibbon::titleStart()
{
    QFETCH(int, topButtons);
    QFETCH(bool, customMenu);
    QFETCH(float, start);

    RibbonTestHost host(800);
    QozRibbon &r = *host.ribbon;
    for (int i = 0; i < topButtons; ++i)
        r.addTopButton(QString::number(i), QString::number(i), squarePicture(16));
    r.setShowCustomMenu(customMenu);
    r.refresh();
    QCOMPARE(host.element(u"Barra"_s).left, start);
    // The right 1800 is left out of the title area, which shrinks by as much as its start moves:
    // 12000 - 2730 = 9270 in the first row, 12000 - 3615 = 8385 in the last.
    QCOMPARE(host.element(u"Barra"_s).width, 800 * 15 - (start + 1800));
    QCOMPARE(host.shown(u"RibbonTopCustom"_s), customMenu);
    // The arrow has its place even while it is hidden, which is why its position can be compared
    // in all four rows.
    QCOMPARE(host.element(u"RibbonTopCustom"_s).left, 735.0f + 330 * topButtons + 195);
}

void tst_QozRibbon::windowButtonsFromTheRight()
{
    RibbonTestHost host(800);
    const float w = 800 * 15;
    // The ribbon is laid out when it is created, to the width the host already has by then, so
    // these values hold before the window is shown.
    QCOMPARE(host.ribbon->width(), 800);
    QCOMPARE(host.ribbon->height(), 142);
    QCOMPARE(host.element(u"Barra2"_s).width, w);
    QCOMPARE(host.element(u"BarraRight"_s).left, w - 105);
    QCOMPARE(host.element(u"Endoff"_s).left, w - 680);
    QCOMPARE(host.element(u"Maxoff"_s).left, w - 1360);
    QCOMPARE(host.element(u"Minoff"_s).left, w - 2040);
    QCOMPARE(host.element(u"Minon"_s).left, w - 2040);

    // Where title area and minimise button overlap, the minimise button takes the pointer.
    QVERIFY(host.showAndWait());
    // The title area ends at 12000 - 1800 = 10200 and the minimise button begins at 12000 - 2040 =
    // 9960, so 10100 lies in both. Ten pixels down are the 150 twips that elementAt is asked for.
    const QPoint overlap(twips::toPixels(w - 1900), 10);
    const RibbonElement *hit = host.ribbon->scene().elementAt(float(w - 1900), 150);
    QVERIFY(hit);
    QCOMPARE(hit->name, u"Minoff"_s);
    host.hoverAt(overlap);
    QVERIFY(host.shown(u"Minon"_s));

    // The ribbon follows the host's width.
    host.resize(1000, 480);
    QCOMPARE(host.ribbon->width(), 1000);
    QCOMPARE(host.element(u"Endoff"_s).left, 15000.0f - 680);
}

void tst_QozRibbon::narrowHostSkipsOnlyTheTitleWidth()
{
    // Narrower than the fixed parts: the title area cannot take its negative width and keeps the
    // one it had; every other step of the layout is still carried out.
    RibbonTestHost host(800);
    QozRibbon &r = *host.ribbon;
    r.setTextMeasure(fixedMeasure);
    r.setCaption(u"Title"_s);
    QCOMPARE(host.element(u"Barra"_s).width, 12000.0f - 930 - 1800);
    // The host is shown before it is resized, because Qt holds back the resize event of a hidden
    // widget until it is shown, and the checks below need the new size to arrive at once.
    QVERIFY(host.showAndWait());

    host.resize(120, 480);
    // A host of 1800 twips leaves 1800 - 930 - 1800 = -930 for the title area. The title is still
    // placed from that figure, 930 + (-930 - 300) / 2 = 315, and the minimise button lands at
    // -240, beyond the left edge.
    const float w = 120 * 15;
    QCOMPARE(r.width(), 120);
    QCOMPARE(host.element(u"Barra2"_s).width, w);
    QCOMPARE(host.element(u"Barra"_s).left, 930.0f);
    QCOMPARE(host.element(u"Barra"_s).width, 12000.0f - 930 - 1800);
    QCOMPARE(host.element(u"Titulo"_s).left, 930 + (w - 930 - 1800 - 300) / 2);
    QCOMPARE(host.element(u"Endoff"_s).left, w - 680);
    QCOMPARE(host.element(u"Minoff"_s).left, w - 2040);
}

void tst_QozRibbon::draggingMovesTheHost_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left button") << Qt::LeftButton;
    QTest::newRow("right button") << Qt::RightButton;
}

void tst_QozRibbon::draggingMovesTheHost()
{
    QFETCH(Qt::MouseButton, button);
    RibbonTestHost host(800);
    QVERIFY(host.showAndWait());
    const QPoint start = host.pos();
    const QPoint on = host.pointOn(u"Barra"_s);

    QTest::mousePress(host.ribbon, button, {}, on);
    QVERIFY(host.ribbon->dragActive());
    QTest::mouseMove(host.ribbon, on + QPoint(30, 20));
    QCOMPARE(host.pos(), start + QPoint(30, 20));
    // The window has followed; the pointer moves on from where it now is on the title area.
    QTest::mouseMove(host.ribbon, on + QPoint(5, -4));
    // The host has moved by (30, 20) under the pointer, so the pressed point is back at its first
    // place within the ribbon. A move to an offset of (5, -4) therefore adds just that: 30 + 5 =
    // 35 and 20 - 4 = 16.
    QCOMPARE(host.pos(), start + QPoint(35, 16));
    QTest::mouseRelease(host.ribbon, button, {}, on + QPoint(5, -4));
    QVERIFY(!host.ribbon->dragActive());

    // After the release, moves over the title area leave the window where it is.
    host.hoverAt(on + QPoint(40, 2));
    QCOMPARE(host.pos(), start + QPoint(35, 16));
}

void tst_QozRibbon::noDraggingWhileMaximised()
{
    // The host starts narrower than the screen, so a width above 600 shows that the maximised size
    // has arrived.
    RibbonTestHost host(600);
    QVERIFY(host.showAndWait());
    host.showMaximized();
    QTRY_VERIFY(host.width() > 600);
    const QRect maximised = host.geometry();
    const QPoint on = host.pointOn(u"Barra"_s);
    QTest::mousePress(host.ribbon, Qt::LeftButton, {}, on);
    QTest::mouseMove(host.ribbon, on + QPoint(40, 30));
    QCOMPARE(host.geometry(), maximised);
    QTest::mouseRelease(host.ribbon, Qt::LeftButton, {}, on + QPoint(40, 30));

    // Restored, the window can be dragged again.
    host.showNormal();
    QTRY_COMPARE(host.width(), 600);
    const QPoint start = host.pos();
    // The title area changes its width with the window, so its middle has to be looked up again
    // after restoring.
    const QPoint again = host.pointOn(u"Barra"_s);
    QTest::mousePress(host.ribbon, Qt::LeftButton, {}, again);
    QTest::mouseMove(host.ribbon, again + QPoint(-12, 9));
    QCOMPARE(host.pos(), start + QPoint(-12, 9));
    QTest::mouseRelease(host.ribbon, Qt::LeftButton, {}, again + QPoint(-12, 9));
}

void tst_QozRibbon::doubleClickTogglesMaximised()
{
    RibbonTestHost host(600); // narrower than the screen
    QVERIFY(host.showAndWait());
    const QPoint start = host.pos();
    // The steps are those of a full double click: the first press may begin a drag, and its
    // release must end it before the second press toggles the window. The point is worked out on
    // each call because maximising widens the title area.
    const auto doubleClick = [&] {
        const QPoint on = host.pointOn(u"Barra"_s);
        QTest::mousePress(host.ribbon, Qt::LeftButton, {}, on);
        QTest::mouseRelease(host.ribbon, Qt::LeftButton, {}, on);
        QTest::mouseDClick(host.ribbon, Qt::LeftButton, {}, on);
        QTest::mouseRelease(host.ribbon, Qt::LeftButton, {}, on);
    };
    doubleClick();
    QVERIFY(host.isMaximized());
    QVERIFY(!host.ribbon->dragActive());
    // Laid out again to the new width.
    QTRY_VERIFY(host.width() > 600);
    QCOMPARE(host.ribbon->width(), host.width());
    QCOMPARE(host.element(u"Endoff"_s).left, float(host.width() * 15 - 680));

    doubleClick();
    QTRY_VERIFY(!host.isMaximized());
    QTRY_COMPARE(host.width(), 600);
    QCOMPARE(host.ribbon->width(), 600);
    QCOMPARE(host.element(u"Endoff"_s).left, float(600 * 15 - 680));
    // The presses came without moves between them, so toggling twice must bring the window back to
    // exactly where it began.
    QCOMPARE(host.pos(), start);
}

void tst_QozRibbon::windowButtonsActOnTheHost()
{
    RibbonTestHost host(600);
    QVERIFY(host.showAndWait());

    // Without the hover image shown, a click reaches the normal image and does nothing.
    host.click(u"Endoff"_s);
    host.click(u"Maxoff"_s);
    QCOMPARE(host.closes, 0);
    QVERIFY(!host.isMaximized());

    host.hover(u"Minoff"_s);
    QVERIFY(host.shown(u"Minon"_s));
    host.hover(u"Maxoff"_s);
    QVERIFY(host.shown(u"Maxon"_s));
    QVERIFY(!host.shown(u"Minon"_s));
    host.hover(u"Endoff"_s);
    QVERIFY(host.shown(u"Endon"_s));
    QVERIFY(!host.shown(u"Maxon"_s));
    // Any other move over the ribbon hides them.
    host.hoverAt(QPoint(500, 120));
    QVERIFY(!host.shown(u"Endon"_s));

    // Maximising takes two steps: the move brings up Maxon over Maxoff, and the click then lands
    // on Maxon. The click hides that image again and the button moves with the new width, so
    // restoring needs both steps once more.
    host.hover(u"Maxoff"_s);
    host.click(u"Maxon"_s);
    QVERIFY(host.isMaximized());
    QTRY_VERIFY(host.width() > 600);
    QCOMPARE(host.ribbon->width(), host.width());
    QVERIFY(!host.shown(u"Maxon"_s));
    host.hover(u"Maxoff"_s);
    host.click(u"Maxon"_s);
    QVERIFY(!host.isMaximized());
    QTRY_COMPARE(host.width(), 600);

    host.hover(u"Minoff"_s);
    host.click(u"Minon"_s);
    QTRY_VERIFY(host.isMinimized());
    QVERIFY(!host.shown(u"Minon"_s));
    host.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    host.hover(u"Endoff"_s);
    host.click(u"Endon"_s);
    QCOMPARE(host.closes, 1);
    // The host's closeEvent records this flag while the click is still being handled. A look at
    // the image afterwards could not tell whether it went before or after the close.
    QVERIFY(!host.closeHoverShownAtClose); // the hover image went before the window closed
    QVERIFY(!host.isVisible());
}

void tst_QozRibbon::logoBoxCoversTheMainButton()
{
    RibbonTestHost host;
    host.ribbon->setPicture(squarePicture(32));
    host.ribbon->refresh();
    QVERIFY(host.showAndWait());
    QSignalSpy mainMenu(host.ribbon, &QozRibbon::mainMenuClick);

    const QPoint onLogo = host.ribbon->pixelRect(host.element(u"Logo"_s)).center();
    // The logo is 480 wide and centred in 675, from 97.5 to 577.5, so 360 lies inside it. It is
    // above the main button's hot spot and takes the click without raising mainMenuClick.
    QCOMPARE(host.ribbon->scene().elementAt(360, 360)->name, u"Logo"_s);
    QTest::mouseClick(host.ribbon, Qt::LeftButton, {}, onLogo);
    QTest::mouseClick(host.ribbon, Qt::LeftButton, {}, QPoint(44, 5)); // the box beside the logo
    QCOMPARE(mainMenu.count(), 0);

    // The 30-twip strip of the main-button hot spot below the logo box takes the click.
    QTest::mouseClick(host.ribbon, Qt::LeftButton, {}, QPoint(20, 43));
    QCOMPARE(mainMenu.count(), 1);
    QTest::mouseClick(host.ribbon, Qt::LeftButton, {}, QPoint(20, 45)); // below the hot spot
    QCOMPARE(mainMenu.count(), 1);
}

// Tab strip

void tst_QozRibbon::tabGeometry()
{
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;
    r.setTextMeasure(fixedMeasure);
    r.addTab(u"1"_s, u"One"_s);
    r.addTab(u"2"_s, u"Second"_s);
    r.addTab(u"3"_s, u"x"_s);
    r.refresh();

    // A tab is its caption plus 150 on either side, and the first starts at 690. The three thus
    // start at 690, 1170 and 1830, and left ends the loop at 2190, where the fourth tab is
    // expected below.
    float left = 690;
    const QList<float> captions = {180, 360, 60};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(host.element(u"Tab_left"_s, k).left, left);
        QCOMPARE(host.element(u"TabMouse"_s, k).left, left);
        QCOMPARE(host.element(u"TabMouse"_s, k).width, captions[k] + 300);
        QCOMPARE(host.element(u"Tab_caption"_s, k).left, left + 150);
        QCOMPARE(host.element(u"Tab_center"_s, k).width, captions[k]);
        QCOMPARE(host.element(u"Tab_center_over"_s, k).width, captions[k]);
        QCOMPARE(host.element(u"Tab_right"_s, k).left, left + 150 + captions[k]);
        QCOMPARE(host.element(u"Tab_right_over"_s, k).left, left + 150 + captions[k]);
        QCOMPARE(host.element(u"TabMouse"_s, k).top, 395.0f);
        QCOMPARE(host.element(u"Tab_caption"_s, k).top, 455.0f);
        QCOMPARE(host.shown(u"Tab_center"_s, k), k == 0);
        QCOMPARE(host.shown(u"Tab_left"_s, k), k == 0);
        QCOMPARE(host.element(u"Tab_caption"_s, k).color,
                 k == 0 ? QColor(Qt::black) : QColor(Qt::white));
        QVERIFY(!host.shown(u"Tab_center_over"_s, k));
        left += captions[k] + 300; // the next tab touches this one
    }

    // Refresh after more tabs: the strip is rebuilt with all of them, tab 0 again selected.
    r.addTab(u"4"_s, u"Four"_s);
    r.refresh();
    QCOMPARE(r.scene().lastIndex(u"TabMouse"_s), 3);
    QCOMPARE(host.element(u"TabMouse"_s, 3).left, left);
    QVERIFY(host.shown(u"Tab_center"_s, 0));
    QVERIFY(!host.shown(u"Tab_center"_s, 3));
}

void tst_QozRibbon::tabClickSelectsAndRebuildsGroups()
{
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;
    r.addTab(u"1"_s, u"One"_s);
    r.addTab(u"2"_s, u"Two"_s);
    r.addTab(u"3"_s, u"Three"_s);
    r.addCat(u"a"_s, u"1"_s, u"Group of one"_s, false);
    r.addCat(u"c"_s, u"3"_s, u"Group of three"_s, false);
    r.refresh();
    QVERIFY(host.showAndWait());

    // The hover comes first so that the click has a hover frame to remove: the newly selected tab
    // must not carry both looks.
    host.hover(u"TabMouse"_s, 2);
    QVERIFY(host.shown(u"Tab_center_over"_s, 2));
    host.click(u"TabMouse"_s, 2);
    QVERIFY(!host.shown(u"Tab_center_over"_s, 2));
    QVERIFY(host.shown(u"Tab_center"_s, 2) && host.shown(u"Tab_left"_s, 2));
    QVERIFY(!host.shown(u"Tab_center"_s, 0) && !host.shown(u"Tab_right"_s, 0));
    QCOMPARE(host.element(u"Tab_caption"_s, 0).color, QColor(Qt::white));
    QCOMPARE(host.element(u"Tab_caption"_s, 2).color, QColor(Qt::black));
    QCOMPARE(r.model().activeTab(), u"3"_s);
    QCOMPARE(host.element(u"Cat_Caption"_s, 0).text, u"Group of three"_s);

    // Clicking the selected tab again rebuilds the groups: their feedback is gone.
    host.click(u"CatMouse"_s, 0);
    QVERIFY(host.shown(u"Cat_Center_on"_s, 0));
    // The rebuild runs even though the active tab does not change. Skipping it for the same tab
    // would leave the group's highlight on.
    host.click(u"TabMouse"_s, 2);
    QVERIFY(!host.shown(u"Cat_Center_on"_s, 0));
    QVERIFY(host.shown(u"Tab_center"_s, 2));

    // A later refresh keeps the selected look on the tab whose groups are shown.
    r.refresh();
    QVERIFY(host.shown(u"Tab_center"_s, 2));
    QVERIFY(!host.shown(u"Tab_center"_s, 0));
    QCOMPARE(host.element(u"Cat_Caption"_s, 0).text, u"Group of three"_s);
}

void tst_QozRibbon::tabHover()
{
    RibbonTestHost host;
    QozRibbon &r = *host.ribbon;
    r.addTab(u"1"_s, u"One"_s);
    r.addTab(u"2"_s, u"Two"_s);
    r.addTab(u"3"_s, u"Three"_s);
    r.refresh();
    QVERIFY(host.showAndWait());

    host.hover(u"TabMouse"_s, 1);
    QVERIFY(host.shown(u"Tab_center_over"_s, 1) && host.shown(u"Tab_left_over"_s, 1)
            && host.shown(u"Tab_right_over"_s, 1));
    host.hover(u"TabMouse"_s, 2);
    QVERIFY(!host.shown(u"Tab_center_over"_s, 1));
    QVERIFY(host.shown(u"Tab_center_over"_s, 2));
    // Over the selected tab: no hover frame anywhere.
    host.hover(u"TabMouse"_s, 0);
    for (int k = 0; k < 3; ++k)
        QVERIFY(!host.shown(u"Tab_center_over"_s, k));
    // From the band straight onto the selected tab.
    host.hoverAt(QPoint(700, 120));
    host.hover(u"TabMouse"_s, 0);
    QVERIFY(!host.shown(u"Tab_center_over"_s, 0));
}

// Hover, press and quick-access feedback

namespace {

// Two tabs; tab "1" has a group with a launcher holding a button with a drop-down glyph and a
// second group with one button; three quick-access buttons; the customise arrow shown.
void fillForFeedback(QozRibbon &r)
{
    // The order of adding gives the indices the tests use: hot spot 1 is b1 in group 0, the group
    // with the launcher, and hot spot 2 is b2 in group 1. No fixed text measure is set, so widths
    // depend on the font, and tests must take their points from the elements and not from fixed
    // numbers.
    r.addTab(u"1"_s, u"Home"_s);
    r.addTab(u"2"_s, u"Other"_s);
    r.addCat(u"g1"_s, u"1"_s, u"Group one"_s, true);
    r.addCat(u"g2"_s, u"1"_s, u"Group two"_s, false);
    r.addButton(u"b1"_s, u"g1"_s, u"Open"_s, squarePicture(32), true, u"Opens"_s);
    r.addButton(u"b2"_s, u"g2"_s, u"Check"_s, squarePicture(32), false, {});
    r.addTopButton(u"q0"_s, u"Save"_s, squarePicture(16));
    r.addTopButton(u"q1"_s, u"Undo"_s, squarePicture(16));
    r.addTopButton(u"q2"_s, u"Redo"_s, squarePicture(16));
    r.setShowCustomMenu(true);
    r.refresh();
}

// A point on a group away from its buttons and launcher: on the caption strip, near the left.
QPoint groupFreePoint(const RibbonTestHost &host, int group)
{
    // 45 twips are 3 pixels and less than the 60 of the left cap, so the point stays left of the
    // first button, which begins at the group's centre.
    const RibbonElement &mouse = host.element(u"CatMouse"_s, group);
    return QPoint(twips::toPixels(mouse.left + 45), twips::toPixels(1950));
}

// A point on the band only: the group area right of every group.
QPoint bandPoint(const RibbonTestHost &host)
{
    // This holds only while the groups end before the point, which is at 860 on a host 900 pixels
    // wide. Adding groups or longer captions to fillForFeedback can bring a group under it.
    return QPoint(host.ribbon->width() - 40, 130);
}

} // namespace

void tst_QozRibbon::hoverReset_data()
{
    // A row names where the pointer goes first, which element must then be visible, and where the
    // pointer goes next. The words band and group are no element names; they stand for the two
    // helper points.
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("firstIndex");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<int>("feedbackIndex");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("secondIndex");

    // Every kind's hover feedback is hidden when the pointer moves over another kind.
    QTest::newRow("tab, then band")
        << u"TabMouse"_s << 1 << u"Tab_center_over"_s << 1 << u"band"_s << 0;
    QTest::newRow("group, then band")
        << u"group"_s << 0 << u"Cat_Center_on"_s << 0 << u"band"_s << 0;
    QTest::newRow("group, then tab")
        << u"group"_s << 1 << u"Cat_Left_on"_s << 1 << u"TabMouse"_s << 1;
    // Pointing at the group is enough to bring up the launcher's hover look; the pointer need not
    // be on the launcher.
    QTest::newRow("launcher hover, then tab")
        << u"group"_s << 0 << u"Cat_Dlg_on"_s << 0 << u"TabMouse"_s << 1;
    QTest::newRow("button, then title area")
        << u"ButMouse"_s << 2 << u"Button_center"_s << 2 << u"Barra"_s << 0;
    QTest::newRow("glyph, then quick-access")
        << u"ButMouse"_s << 1 << u"Glip_on"_s << 1 << u"TBMouse"_s << 0;
    QTest::newRow("quick-access, then window button")
        << u"TBMouse"_s << 2 << u"RibbonTop_over"_s << 2 << u"Maxoff"_s << 0;
    QTest::newRow("customise arrow, then band")
        << u"RibbonTopCustom"_s << 0 << u"RibbonTopCustom_over"_s << 0 << u"band"_s << 0;
    QTest::newRow("window button, then group")
        << u"Minoff"_s << 0 << u"Minon"_s << 0 << u"group"_s << 1;
    QTest::newRow("window button, then button")
        << u"Endoff"_s << 0 << u"Endon"_s << 0 << u"ButMouse"_s << 1;
    QTest::newRow("tab, then button")
        << u"TabMouse"_s << 1 << u"Tab_left_over"_s << 1 << u"ButMouse"_s << 2;
}

void tst_QozRibbon::hoverReset()
{
    QFETCH(QString, first);
    QFETCH(int, firstIndex);
    QFETCH(QString, feedback);
    QFETCH(int, feedbackIndex);
    QFETCH(QString, second);
    QFETCH(int, secondIndex);

    RibbonTestHost host(900);
    fillForFeedback(*host.ribbon);
    QVERIFY(host.showAndWait());
    // The two invented names are turned into points here. Other names go to pointOn, which ends
    // the whole run through qFatal if the element does not exist.
    const auto pointAt = [&](const QString &name, int index) {
        if (name == u"band"_s)
            return bandPoint(host);
        if (name == u"group"_s)
            return groupFreePoint(host, index);
        return host.pointOn(name, index);
    };

    host.hoverAt(pointAt(first, firstIndex));
    // The feedback has to be seen first, or its absence after the second move would prove nothing.
    QVERIFY(host.shown(feedback, feedbackIndex));
    host.hoverAt(pointAt(second, secondIndex));
    QVERIFY(!host.shown(feedback, feedbackIndex));
}

void tst_QozRibbon::groupHighlightKeptOnItsButtons()
{
    RibbonTestHost host(900);
    fillForFeedback(*host.ribbon);
    QVERIFY(host.showAndWait());

    host.hoverAt(groupFreePoint(host, 0));
    QVERIFY(host.shown(u"Cat_Center_on"_s, 0) && host.shown(u"Cat_Right_on"_s, 0));
    host.hover(u"ButMouse"_s, 1);
    QVERIFY(host.shown(u"Button_left"_s, 1) && host.shown(u"Button_center"_s, 1));
    QVERIFY(host.shown(u"Cat_Center_on"_s, 0));
    // Back on the free area of the group: the button's frame goes, the highlight stays.
    host.hoverAt(groupFreePoint(host, 0));
    QVERIFY(!host.shown(u"Button_center"_s, 1));
    QVERIFY(host.shown(u"Cat_Center_on"_s, 0));

    // Onto a button of the neighbouring group: the first group keeps its highlight until the
    // pointer reaches a group area.
    host.hover(u"ButMouse"_s, 1);
    host.hover(u"ButMouse"_s, 2);
    QVERIFY(host.shown(u"Button_center"_s, 2));
    QVERIFY(!host.shown(u"Button_center"_s, 1));
    QVERIFY(host.shown(u"Cat_Center_on"_s, 0));
    QVERIFY(!host.shown(u"Cat_Center_on"_s, 1));
    host.hoverAt(groupFreePoint(host, 1));
    QVERIFY(!host.shown(u"Cat_Center_on"_s, 0));
    QVERIFY(host.shown(u"Cat_Center_on"_s, 1));
    QVERIFY(!host.shown(u"Button_center"_s, 2));

    // Leaving the ribbon straight into the host's other controls: the feedback stays.
    host.hover(u"ButMouse"_s, 1);
    // These moves go to the host itself, at row 300 and so below the ribbon's height of 142, and
    // the ribbon gets none of them. What it last showed stays, including the highlight of group 1,
    // although the pointer was last on a button of group 0.
    QTest::mouseMove(&host, QPoint(100, 300));
    QTest::mouseMove(&host, QPoint(101, 300));
    QVERIFY(host.shown(u"Button_center"_s, 1));
    QVERIFY(host.shown(u"Cat_Center_on"_s, 1));

    // A click on a group selects its highlight, and no event is raised.
    QSignalSpy buttons(host.ribbon, &QozRibbon::buttonClick);
    // No move over the ribbon precedes this click, so it is the click itself that shifts the
    // highlight from group 1 to group 0.
    QTest::mouseClick(host.ribbon, Qt::LeftButton, {}, groupFreePoint(host, 0));
    QVERIFY(host.shown(u"Cat_Center_on"_s, 0));
    QVERIFY(!host.shown(u"Cat_Center_on"_s, 1));
    QCOMPARE(buttons.count(), 0);
}

void tst_QozRibbon::pressFrameAndButtonClick()
{
    RibbonTestHost host(900);
    fillForFeedback(*host.ribbon);
    QVERIFY(host.showAndWait());

    QStringList received;
    // Starting at true makes the later check fail if the handler never ran.
    bool pressedFrameAtClick = true;
    // With a direct connection the handler runs within the release, so it sees the ribbon just as
    // it is when the signal is raised.
    connect(
        host.ribbon,
        &QozRibbon::buttonClick,
        this,
        [&](const QString &id, const QString &caption) {
            // Each click adds two strings, ID and caption, so a size that is still 2 further down
            // means that no second click came through.
            received << id << caption;
            pressedFrameAtClick = host.shown(u"Button_center_over"_s, 2);
        },
        Qt::DirectConnection);

    const QPoint on = host.pointOn(u"ButMouse"_s, 2);
    host.hoverAt(on);
    QTest::mousePress(host.ribbon, Qt::LeftButton, {}, on);
    QVERIFY(host.shown(u"Button_left_over"_s, 2) && host.shown(u"Button_center_over"_s, 2)
            && host.shown(u"Button_right_over"_s, 2));
    QVERIFY(received.isEmpty());
    QTest::mouseRelease(host.ribbon, Qt::LeftButton, {}, on);
    // The host's handler has run inside the release, after the pressed frame went.
    QCOMPARE(received, (QStringList{u"b2"_s, u"Check"_s}));
    QVERIFY(!pressedFrameAtClick);
    QVERIFY(!host.shown(u"Button_center_over"_s, 2));
    QVERIFY(host.shown(u"Button_center"_s, 2)); // the hover frame stays

    // The right button shows the pressed frame too, but clicks nothing.
    QTest::mousePress(host.ribbon, Qt::RightButton, {}, on);
    QVERIFY(host.shown(u"Button_center_over"_s, 2));
    QTest::mouseRelease(host.ribbon, Qt::RightButton, {}, on);
    QVERIFY(!host.shown(u"Button_center_over"_s, 2));
    QCOMPARE(received.size(), 2);

    // Pressed on the button and released elsewhere: no click.
    QTest::mousePress(host.ribbon, Qt::LeftButton, {}, on);
    // The release falls outside the button, yet the pressed frame must still go, or the button
    // would go on looking held down.
    QTest::mouseRelease(host.ribbon, Qt::LeftButton, {}, bandPoint(host));
    QVERIFY(!host.shown(u"Button_center_over"_s, 2));
    QCOMPARE(received.size(), 2);

    // The tooltip of a big button.
    QHelpEvent help(QEvent::ToolTip,
                    host.pointOn(u"ButMouse"_s, 1),
                    host.ribbon->mapToGlobal(host.pointOn(u"ButMouse"_s, 1)));
    // The help event is sent by hand in place of resting the pointer and waiting for it. Button b1
    // has a tooltip of its own, so Opens is expected and not the caption Open.
    QApplication::sendEvent(host.ribbon, &help);
    QTRY_COMPARE(QToolTip::text(), u"Opens"_s);
}

void tst_QozRibbon::secondButtonPressGoesToThePressedElement()
{
    // While a button is held, the element that took the press keeps the pointer: a second button
    // pressed over the title area neither starts a drag nor lets later moves carry the window.
    RibbonTestHost host(900);
    fillForFeedback(*host.ribbon);
    QVERIFY(host.showAndWait());
    const QPoint start = host.pos();
    const QPoint button = host.pointOn(u"ButMouse"_s, 2);
    const QPoint title = host.pointOn(u"Barra"_s);

    // The left button stays down on b2 while the pointer moves to the title area and the right
    // button is pressed there. If that second press went to the element under the pointer, it
    // would start a drag.
    QTest::mousePress(host.ribbon, Qt::LeftButton, {}, button);
    QTest::mouseMove(host.ribbon, title);
    QTest::mousePress(host.ribbon, Qt::RightButton, {}, title);
    QVERIFY(!host.ribbon->dragActive());
    QVERIFY(host.shown(u"Button_center_over"_s, 2));
    QTest::mouseRelease(host.ribbon, Qt::RightButton, {}, title);
    QTest::mouseRelease(host.ribbon, Qt::LeftButton, {}, title);
    QVERIFY(!host.shown(u"Button_center_over"_s, 2));
    // A drag left active would carry the window along with these moves, so the unchanged position
    // confirms that none began.
    host.hoverAt(title + QPoint(25, 3));
    QCOMPARE(host.pos(), start);
}

void tst_QozRibbon::launcherFeedbackAndCatClick()
{
    RibbonTestHost host(900);
    fillForFeedback(*host.ribbon);
    QVERIFY(host.showAndWait());
    QSignalSpy cats(host.ribbon, &QozRibbon::catClick);
    // The launcher has a normal image, Cat_Dlg, a hover look, Cat_Dlg_on, that comes with the
    // group's highlight, and a pointed look, Cat_Dlg_over. The pointed look appears only if the
    // group was lit first, and catClick is raised only while it is shown.
    const QPoint launcher = host.pointOn(u"Cat_Dlg"_s, 0);

    // Straight onto the launcher from outside the group: nothing is shown, a click raises nothing.
    host.hoverAt(bandPoint(host));
    host.hoverAt(launcher);
    QVERIFY(!host.shown(u"Cat_Dlg_on"_s, 0) && !host.shown(u"Cat_Dlg_over"_s, 0));
    QTest::mouseClick(host.ribbon, Qt::LeftButton, {}, launcher);
    QCOMPARE(cats.count(), 0);

    // Through the group: its hover look, then its pointed look on the launcher.
    host.hoverAt(groupFreePoint(host, 0));
    QVERIFY(host.shown(u"Cat_Dlg_on"_s, 0));
    QVERIFY(!host.shown(u"Cat_Dlg_over"_s, 0));
    host.hoverAt(launcher);
    QVERIFY(host.shown(u"Cat_Dlg_over"_s, 0));
    QVERIFY(host.shown(u"Cat_Center_on"_s, 0));
    QTest::mouseClick(host.ribbon, Qt::LeftButton, {}, launcher);
    QCOMPARE(cats.count(), 1);
    QCOMPARE(cats.at(0).at(0).toString(), u"g1"_s);
    QCOMPARE(cats.at(0).at(1).toString(), u"Group one"_s);

    // Back onto the group: the launcher returns to its hover look.
    host.hoverAt(groupFreePoint(host, 0));
    QVERIFY(host.shown(u"Cat_Dlg_on"_s, 0));
    QVERIFY(!host.shown(u"Cat_Dlg_over"_s, 0));
}

void tst_QozRibbon::quickAccessHoverAndMenuClick()
{
    RibbonTestHost host(900);
    fillForFeedback(*host.ribbon);
    QVERIFY(host.showAndWait());
    QSignalSpy menus(host.ribbon, &QozRibbon::menuClick);

    host.hover(u"TBMouse"_s, 0);
    QVERIFY(host.shown(u"RibbonTop_over"_s, 0));
    host.hover(u"TBMouse"_s, 1);
    QVERIFY(!host.shown(u"RibbonTop_over"_s, 0));
    QVERIFY(host.shown(u"RibbonTop_over"_s, 1));
    host.hover(u"TBMouse"_s, 2);
    QVERIFY(!host.shown(u"RibbonTop_over"_s, 1));
    QVERIFY(host.shown(u"RibbonTop_over"_s, 2));

    // The pointer was last moved over button 2, so button 1 shows no frame when it is clicked.
    // Unlike the launcher and the customise arrow, a quick-access button raises its signal without
    // having been hovered.
    host.click(u"TBMouse"_s, 1);
    QCOMPARE(menus.count(), 1);
    QCOMPARE(menus.at(0).at(0).toString(), u"q1"_s);
    QCOMPARE(menus.at(0).at(1).toString(), u"Undo"_s);
}

void tst_QozRibbon::customiseArrowRaisesCustomClick()
{
    RibbonTestHost host(900);
    fillForFeedback(*host.ribbon);
    QVERIFY(host.showAndWait());
    QSignalSpy customs(host.ribbon, &QozRibbon::customClick);

    // Not yet pointed at: the click reaches the arrow itself, which raises nothing.
    host.click(u"RibbonTopCustom"_s);
    QCOMPARE(customs.count(), 0);
    // The move puts RibbonTopCustom_over in view, and it is this image, not the arrow under it,
    // that raises customClick.
    host.hover(u"RibbonTopCustom"_s);
    QVERIFY(host.shown(u"RibbonTopCustom_over"_s));
    host.click(u"RibbonTopCustom_over"_s);
    QCOMPARE(customs.count(), 1);
}

// Widgets need a QApplication, which QTEST_MAIN creates before it runs the slots. The moc output
// is included after it because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_QozRibbon)
#include "tst_qozribbon.moc"
