/*
 * Checks how a RibbonScene keeps elements by name and index, finds the one under a point, orders
 * them for painting and sizes them. Each test builds a scene of its own, changes it and reads the
 * result back from the scene, so the tests share no state and may run in any order. Hits go
 * through hitName(), which turns the element found into text that can be compared. No window is
 * shown, and text sizes come from a function the test supplies.
 */
#include "server/ribbon/ribbonscene.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The index keeps its default, and expected names such as Front(0) rely on that being 0.
RibbonElement spot(const QString &name, float left, float top, float width, float height)
{
    RibbonElement e;
    e.name = name;
    e.kind = RibbonElement::Kind::HotSpot;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    e.visible = true;
    return e;
}

// A miss becomes "none", so a null result fails the comparison instead of being dereferenced.
QString hitName(const RibbonScene &scene, float x, float y)
{
    const RibbonElement *e = scene.elementAt(x, y);
    return e ? u"%1(%2)"_s.arg(e->name).arg(e->index) : u"none"_s;
}

} // namespace

class tst_RibbonScene : public QObject
{
    Q_OBJECT

private slots:
    void rowElementsAreHiddenCopiesOfElementZero()
    {
        RibbonScene scene;
        RibbonElement model = spot(u"Row"_s, 10, 20, 30, 40);
        model.tag = u"tag"_s;
        model.toolTip = u"tip"_s;
        scene.add(model);

        // Index 3 is created while 1 and 2 do not exist: a row may have gaps.
        RibbonElement *copy = scene.create(u"Row"_s, 3);
        QVERIFY(copy);
        QCOMPARE(copy->index, 3);
        QVERIFY(!copy->visible);
        QCOMPARE(copy->left, 10.0f);
        QCOMPARE(copy->height, 40.0f);
        QCOMPARE(copy->tag, u"tag"_s);
        QCOMPARE(scene.lastIndex(u"Row"_s), 3);

        // An element that exists, or element 0, is not created again; element 0 never goes.
        QVERIFY(!scene.create(u"Row"_s, 3));
        QVERIFY(!scene.create(u"Row"_s, 0));
        QVERIFY(!scene.destroy(u"Row"_s, 0));
        QVERIFY(scene.find(u"Row"_s, 0));

        scene.create(u"Row"_s, 1);
        QVERIFY(scene.destroy(u"Row"_s, 3));
        // The last index is the highest one left, so it falls from 3 to 1 across the gap at 2.
        QCOMPARE(scene.lastIndex(u"Row"_s), 1);
        QVERIFY(!scene.destroy(u"Row"_s, 3));
        QVERIFY(scene.destroy(u"Row"_s, 1));
        QCOMPARE(scene.lastIndex(u"Row"_s), 0);
    }

    void pointerGoesToTheFrontMostShownElement()
    {
        RibbonScene scene;
        scene.add(spot(u"Back"_s, 0, 0, 100, 100));
        scene.add(spot(u"Front"_s, 50, 0, 100, 100));
        // Back spans 0 to 100 and Front 50 to 150, so x = 60 lies in both and the one added later
        // wins.
        QCOMPARE(hitName(scene, 60, 10), u"Front(0)"_s);
        QCOMPARE(hitName(scene, 10, 10), u"Back(0)"_s);
        QCOMPARE(hitName(scene, 200, 10), u"none"_s);
        // The right and bottom edges are outside.
        QCOMPARE(hitName(scene, 150, 10), u"none"_s);

        scene.bringToFront(u"Back"_s);
        QCOMPARE(hitName(scene, 60, 10), u"Back(0)"_s);
        scene.hide(u"Back"_s);
        QCOMPARE(hitName(scene, 60, 10), u"Front(0)"_s);

        // A created element lies in front of everything so far.
        scene.find(u"Back"_s)->visible = true;
        // Copies start hidden, so this one must be shown before it can be hit.
        scene.create(u"Front"_s, 1)->visible = true;
        QCOMPARE(hitName(scene, 60, 10), u"Front(1)"_s);
    }

    void pictureBoxesLieInFrontOfTheSurface()
    {
        RibbonScene scene;
        RibbonElement box = spot(u"Box"_s, 100, 100, 200, 200);
        box.kind = RibbonElement::Kind::PictureBox;
        scene.add(box);
        RibbonElement inside = spot(u"Inside"_s, 10, 10, 50, 50);
        inside.kind = RibbonElement::Kind::Image;
        inside.parent = u"Box"_s;
        scene.add(inside);
        scene.add(spot(u"Surface"_s, 0, 0, 1000, 1000)); // added last, still behind the box

        // Inside is placed relative to its box: 100 + 10 puts it at 110 to 160 on the surface,
        // which holds 120 but not 250.
        QCOMPARE(hitName(scene, 120, 120), u"Inside(0)"_s);
        QCOMPARE(scene.surfaceOrigin(*scene.find(u"Inside"_s)), QPointF(110, 110));
        QCOMPARE(hitName(scene, 250, 250), u"Box(0)"_s);
        QCOMPARE(hitName(scene, 50, 50), u"Surface(0)"_s);
        // What lies inside the box shows only where the box covers it.
        scene.find(u"Inside"_s)->left = 180;
        // Inside now spans 280 to 330, but the box ends at 300, so 305 falls through to the
        // surface.
        QCOMPARE(hitName(scene, 305, 120), u"Surface(0)"_s);

        const QList<const RibbonElement *> order = scene.paintOrder();
        QCOMPARE(order.first()->name, u"Surface"_s);
        QCOMPARE(order.last()->name, u"Inside"_s);
    }

    void labelsAndImagesSizeThemselves()
    {
        RibbonScene scene;
        // A fixed 60 per character keeps the expected widths independent of installed fonts. It is
        // set before add(), which already sizes the label: 3 * 60 = 180.
        scene.setTextMeasure(
            [](const QString &text, const QFont &) { return QSizeF(60.0 * text.size(), 240); });
        RibbonElement label;
        label.name = u"Label"_s;
        label.kind = RibbonElement::Kind::Label;
        label.text = u"abc"_s;
        scene.add(label);
        QCOMPARE(scene.find(u"Label"_s)->width, 180.0f);
        scene.setText(u"Label"_s, 0, u"abcdef"_s);
        QCOMPARE(scene.find(u"Label"_s)->width, 360.0f);
        QCOMPARE(scene.find(u"Label"_s)->height, 240.0f);

        RibbonElement image;
        image.name = u"Image"_s;
        image.width = 615;
        image.height = 495;
        scene.add(image);
        RibbonElement stretched = image;
        stretched.name = u"Stretched"_s;
        stretched.stretch = true;
        scene.add(stretched);
        QPixmap picture(32, 20);
        picture.fill(Qt::red);
        scene.setPicture(u"Image"_s, 0, picture);
        scene.setPicture(u"Stretched"_s, 0, picture);
        // The picture's pixels count 15 units each: 32 * 15 = 480 and 20 * 15 = 300.
        QCOMPARE(scene.find(u"Image"_s)->width, 480.0f);
        QCOMPARE(scene.find(u"Image"_s)->height, 300.0f);
        QCOMPARE(scene.find(u"Stretched"_s)->width, 615.0f);
        // Without a picture, an image keeps its box.
        scene.setPicture(u"Image"_s, 0, QPixmap());
        // The width kept is the one the last picture gave, not the initial 615.
        QCOMPARE(scene.find(u"Image"_s)->width, 480.0f);
    }
};

QTEST_MAIN(tst_RibbonScene)
#include "tst_ribbonscene.moc"
