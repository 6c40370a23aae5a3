#include "controls/buttonskin.h"
#include "controls/command.h"
#include "controls/controlerror.h"
#include "controls/fallbackfont.h"
#include "controls/ninepiece.h"
#include "platform/propertystore.h"

#include <QCursor>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize kButtonSize{65, 29};
constexpr QPoint kButtonPos{20, 20};

QPixmap makeIcon(QSize size = {16, 16})
{
    QPixmap icon(size);
    icon.fill(Qt::darkGreen);
    return icon;
}

QRgb cellPixel(int look, int cell, int x, int y)
{
    return buttonskin::strip(look).pixel(cell * buttonskin::kCellSize.width() + x, y);
}

} // namespace

class tst_Command : public QObject
{
    Q_OBJECT

private:
    // A shown host window holding one button, as the client window holds its buttons.
    struct Fixture
    {
        QWidget host;
        Command *button;

        Fixture()
            : button(new Command(&host))
        {
            host.resize(200, 100);
            button->setGeometry(QRect(kButtonPos, kButtonSize));
            button->setFont(fallbackFont(u"宋体"_s, 9));
            button->setCaption(u"下一道"_s);
            // The host keeps the focus unless a test gives it to the button.
            host.setFocusPolicy(Qt::StrongFocus);
            host.show();
            host.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&host));
            host.setFocus();
            QVERIFY(!button->hasFocus());
        }
        QLabel *lbl() const { return button->findChild<QLabel *>(u"lbl"_s); }
        QLabel *imgbutton() const { return button->findChild<QLabel *>(u"imgbutton"_s); }
        // Puts the pointer over the host (outside the button) or over the button.
        void pointerOutside() const { QTest::mouseMove(const_cast<QWidget *>(&host), {5, 5}); }
        void pointerInside(QPoint at = {30, 4}) const { QTest::mouseMove(button, at); }
        QImage picture() const { return button->grab().toImage(); }
    };

private slots:
    void cleanup() { QCursor::setPos(0, 0); }

    void ninePiecesStretchTheCell()
    {
        const auto pieces = ninePieces({65, 29}, buttonskin::kCellSize, 3);
        // Corners keep their size; edges and centre stretch to the button.
        QCOMPARE(pieces[0].target, QRect(0, 0, 3, 3));
        QCOMPARE(pieces[1].target, QRect(62, 0, 3, 3));
        QCOMPARE(pieces[1].source, QRect(15, 0, 3, 3));
        QCOMPARE(pieces[2].target, QRect(62, 26, 3, 3));
        QCOMPARE(pieces[2].source, QRect(15, 18, 3, 3));
        QCOMPARE(pieces[3].source, QRect(0, 18, 3, 3));
        QCOMPARE(pieces[4].target, QRect(3, 0, 59, 3));
        QCOMPARE(pieces[4].source, QRect(3, 0, 12, 3));
        QCOMPARE(pieces[5].target, QRect(62, 3, 3, 23));
        QCOMPARE(pieces[5].source, QRect(15, 3, 3, 15));
        QCOMPARE(pieces[8].target, QRect(3, 3, 59, 23));
        QCOMPARE(pieces[8].source, QRect(3, 3, 12, 15));
    }

    void skinIsPaintedFromTheCell()
    {
        Fixture f;
        f.button->setButtonLook(1); // square corners: every pixel of the cell is opaque
        f.button->setCaption(QString());
        const QImage image = f.picture();
        const int w = kButtonSize.width();
        const int h = kButtonSize.height();
        QCOMPARE(image.pixel(0, 0), cellPixel(1, 0, 0, 0));
        QCOMPARE(image.pixel(w - 1, h - 1), cellPixel(1, 0, 17, 20));
        QCOMPARE(image.pixel(w / 2, 0), cellPixel(1, 0, 9, 0));
        QCOMPARE(image.pixel(0, h / 2), cellPixel(1, 0, 0, 10));
        QCOMPARE(image.pixel(w - 1, h / 2), cellPixel(1, 0, 17, 10));
        // The centre's gradient runs from the cell's row 3 to its row 17.
        QCOMPARE(image.pixel(w / 2, 3), cellPixel(1, 0, 9, 3));
        QCOMPARE(image.pixel(w / 2, h - 4), cellPixel(1, 0, 9, 17));
    }

    void hoverOncePerEntry()
    {
        Fixture f;
        QSignalSpy moves(f.button, &Command::MouseMove);
        f.pointerInside();
        QCOMPARE(moves.count(), 1);
        QCOMPARE(f.button->state(), int(buttonskin::Hover));
        QCOMPARE(f.button->shownCell(), int(buttonskin::Hover));
        QVERIFY(f.button->isPolling());
        f.pointerInside({40, 10});
        f.pointerInside({50, 20});
        QCOMPARE(moves.count(), 1);

        f.pointerOutside();
        QTRY_VERIFY(!f.button->isPolling());
        QCOMPARE(f.button->shownCell(), int(buttonskin::Normal));

        f.pointerInside();
        QCOMPARE(moves.count(), 2);
        // The event carries the receiver's coordinates.
        QCOMPARE(moves.last().at(2).toFloat(), 30.0f);
        QCOMPARE(moves.last().at(3).toFloat(), 4.0f);
    }

    void pollCountsTheRightAndBottomEdgesInside_data()
    {
        const int w = kButtonSize.width();
        const int h = kButtonSize.height();
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("outside");
        QTest::newRow("bottom-right edge line") << QPoint(w, h) << false;
        QTest::newRow("right edge line") << QPoint(w, 5) << false;
        QTest::newRow("right of it") << QPoint(w + 1, 5) << true;
        QTest::newRow("below the bottom edge line") << QPoint(5, h + 1) << true;
        QTest::newRow("left of the button") << QPoint(-1, 5) << true;
        QTest::newRow("above the button") << QPoint(5, -1) << true;
    }

    void pollCountsTheRightAndBottomEdgesInside()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, outside);
        Fixture f;
        f.pointerInside();
        QVERIFY(f.button->isPolling());
        QCursor::setPos(f.button->mapToGlobal(at));
        if (outside) {
            QTRY_VERIFY(!f.button->isPolling());
            QCOMPARE(f.button->shownCell(), int(buttonskin::Normal));
        } else {
            QTest::qWait(4 * Command::kPollInterval);
            QVERIFY(f.button->isPolling());
            QCOMPARE(f.button->shownCell(), int(buttonskin::Hover));
        }
    }

    void pressOnlyWithTheLeftButton_data()
    {
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::addColumn<bool>("pressed");
        QTest::newRow("left") << Qt::LeftButton << true;
        QTest::newRow("right") << Qt::RightButton << false;
        QTest::newRow("middle") << Qt::MiddleButton << false;
    }

    void pressOnlyWithTheLeftButton()
    {
        QFETCH(Qt::MouseButton, mouseButton);
        QFETCH(bool, pressed);
        Fixture f;
        f.button->setIcon(makeIcon());
        f.pointerInside();
        const QPoint captionAt = f.lbl()->pos();
        const QPoint iconAt = f.imgbutton()->pos();
        QSignalSpy downs(f.button, &Command::MouseDown);

        QTest::mousePress(f.button, mouseButton, {}, {30, 4});
        QCOMPARE(f.button->isPressed(), pressed);
        QCOMPARE(downs.count(), pressed ? 1 : 0);
        // Only the left press presses and gives the focus; the others leave the hover look.
        QCOMPARE(f.button->hasFocus(), pressed);
        QCOMPARE(f.button->shownCell(), int(pressed ? buttonskin::Pressed : buttonskin::Hover));
        const QPoint shift = pressed ? QPoint(1, 1) : QPoint();
        QCOMPARE(f.lbl()->pos(), captionAt + shift);
        QCOMPARE(f.imgbutton()->pos(), iconAt + shift);
        if (pressed) {
            QCOMPARE(downs.first().at(0).toInt(), 1);
            QCOMPARE(downs.first().at(2).toFloat(), 30.0f);
        }
        QTest::mouseRelease(f.button, mouseButton, {}, {30, 4});
        QCOMPARE(f.lbl()->pos(), captionAt);
        QCOMPARE(f.imgbutton()->pos(), iconAt);
    }

    void releaseRules_data()
    {
        QTest::addColumn<Qt::MouseButton>("pressWith");
        QTest::addColumn<Qt::MouseButton>("releaseWith");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left click") << Qt::LeftButton << Qt::LeftButton << QPoint(30, 10) << 1;
        QTest::newRow("released outside")
            << Qt::LeftButton << Qt::LeftButton << QPoint(90, 50) << 0;
        QTest::newRow("right button") << Qt::RightButton << Qt::RightButton << QPoint(30, 10) << 0;
    }

    void releaseRules()
    {
        QFETCH(Qt::MouseButton, pressWith);
        QFETCH(Qt::MouseButton, releaseWith);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, clicks);
        Fixture f;
        f.pointerInside();
        QSignalSpy ups(f.button, &Command::MouseUp);
        QSignalSpy clicked(f.button, &Command::Click);
        QTest::mousePress(f.button, pressWith, {}, {30, 10});
        // Held down, the pointer moves; no hover events arrive while pressed.
        QSignalSpy moves(f.button, &Command::MouseMove);
        QCursor::setPos(f.button->mapToGlobal(releaseAt));
        QTest::mouseRelease(f.button, releaseWith, {}, releaseAt);

        // Any release over an enabled button: hover look, not pressed, MouseUp.
        QCOMPARE(ups.count(), 1);
        QCOMPARE(ups.first().at(0).toInt(), releaseWith == Qt::LeftButton ? 1 : 2);
        QCOMPARE(f.button->isPressed(), false);
        QCOMPARE(f.button->shownCell(), int(buttonskin::Hover));
        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(moves.count(), 0);
        if (!QRect(QPoint(), kButtonSize).contains(releaseAt)) {
            // The poll then finds the pointer outside and ends the hover look; the press gave
            // the button the focus.
            QVERIFY(f.button->hasFocus());
            QTRY_COMPARE(f.button->shownCell(), int(buttonskin::Focused));
            QVERIFY(!f.button->isPolling());
        }
    }

    void clickOnEveryPart_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("button") << QString();
        QTest::newRow("caption") << u"lbl"_s;
        QTest::newRow("icon") << u"imgbutton"_s;
    }

    void clickOnEveryPart()
    {
        QFETCH(QString, part);
        Fixture f;
        f.button->setIcon(makeIcon());
        QWidget *target = part.isEmpty() ? static_cast<QWidget *>(f.button)
                                         : f.button->findChild<QWidget *>(part);
        QVERIFY(target && target->isVisible());
        QSignalSpy clicked(f.button, &Command::Click);
        QSignalSpy downs(f.button, &Command::MouseDown);
        QTest::mousePress(target, Qt::LeftButton, {}, {2, 2});
        QVERIFY(f.button->isPressed());
        QTest::mouseRelease(target, Qt::LeftButton, {}, {2, 2});
        QCOMPARE(clicked.count(), 1);
        // Coordinates are the part's own.
        QCOMPARE(downs.first().at(2).toFloat(), 2.0f);
    }

    void doubleClickPressesAgain()
    {
        Fixture f;
        f.pointerInside();
        QSignalSpy clicked(f.button, &Command::Click);
        QSignalSpy doubles(f.button, &Command::DblClick);
        QSignalSpy downs(f.button, &Command::MouseDown);
        QTest::mouseClick(f.button, Qt::LeftButton, {}, {30, 10});
        QTest::mouseDClick(f.button, Qt::LeftButton, {}, {30, 10});
        QCOMPARE(doubles.count(), 1);
        QCOMPARE(downs.count(), 2);
        // The simulated press is a left press at 0, 0.
        QCOMPARE(downs.last().at(0).toInt(), 1);
        QCOMPARE(downs.last().at(2).toFloat(), 0.0f);
        QVERIFY(f.button->isPressed());
        QCOMPARE(f.button->shownCell(), int(buttonskin::Pressed));
        QTest::mouseRelease(f.button, Qt::LeftButton, {}, {30, 10});
        QVERIFY(!f.button->isPressed());
        QCOMPARE(f.button->shownCell(), int(buttonskin::Hover));
        QCOMPARE(clicked.count(), 1);
    }

    void otherButtonsDoNotDoubleClick_data()
    {
        QTest::addColumn<Qt::MouseButton>("mouseButton");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void otherButtonsDoNotDoubleClick()
    {
        QFETCH(Qt::MouseButton, mouseButton);
        Fixture f;
        f.pointerInside();
        QSignalSpy doubles(f.button, &Command::DblClick);
        QSignalSpy downs(f.button, &Command::MouseDown);
        QTest::mouseDClick(f.button, mouseButton, {}, {30, 10});
        QCOMPARE(doubles.count(), 0);
        QCOMPARE(downs.count(), 0);
        QVERIFY(!f.button->isPressed());
        QVERIFY(!f.button->hasFocus());
        QCOMPARE(f.button->shownCell(), int(buttonskin::Hover));
        QTest::mouseRelease(f.button, mouseButton, {}, {30, 10});
    }

    void disabledButton()
    {
        Fixture f;
        f.button->setIcon(makeIcon());
        const QPoint iconAt = f.imgbutton()->pos();
        f.button->setEnabled(false);
        QCOMPARE(f.button->state(), int(buttonskin::Disabled));
        QCOMPARE(f.button->shownCell(), int(buttonskin::Disabled));
        QVERIFY(!f.lbl()->isEnabled());
        QVERIFY(!f.imgbutton()->isVisible());
        QCOMPARE(f.picture().pixel(3, 3), cellPixel(0, buttonskin::Disabled, 3, 3));

        // No mouse input reaches a disabled button.
        QSignalSpy clicked(f.button, &Command::Click);
        QSignalSpy moves(f.button, &Command::MouseMove);
        f.pointerInside();
        QTest::mouseClick(f.button, Qt::LeftButton, {}, {30, 10});
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(moves.count(), 0);
        QCOMPARE(f.button->shownCell(), int(buttonskin::Disabled));

        f.button->setEnabled(true);
        QCOMPARE(f.button->shownCell(), int(buttonskin::Normal));
        QVERIFY(f.imgbutton()->isVisible());
        QCOMPARE(f.imgbutton()->pos(), iconAt);
    }

    void placement_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("withIcon");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("captionLeft"); // -1: centred
        QTest::addColumn<int>("iconLeft");    // -1: not checked
        QTest::addColumn<bool>("iconVisible");
        // The button is 65 pixels wide; the icon 16.
        QTest::newRow("no icon: centred") << 0 << false << u"交卷"_s << -1 << -1 << false;
        QTest::newRow("icon left") << 1 << true << u"交卷"_s << 23 << 4 << true;
        QTest::newRow("icon left, empty caption") << 1 << true << QString() << 23 << 2 << true;
        QTest::newRow("icon right") << 2 << true << u"交卷"_s << 5 << 47 << true;
        QTest::newRow("align 0 keeps the icon's place")
            << 0 << true << u"交卷"_s << 23 << -1 << false;
        QTest::newRow("other alignment") << 5 << true << u"交卷"_s << 23 << 47 << true;
    }

    void placement()
    {
        QFETCH(int, align);
        QFETCH(bool, withIcon);
        QFETCH(QString, caption);
        QFETCH(int, captionLeft);
        QFETCH(int, iconLeft);
        QFETCH(bool, iconVisible);
        Fixture f;
        if (withIcon)
            f.button->setIcon(makeIcon());
        f.button->setIconAlign(align);
        f.button->setCaption(caption);
        QLabel *lbl = f.lbl();
        QLabel *img = f.imgbutton();
        if (captionLeft < 0)
            captionLeft = (kButtonSize.width() - lbl->width()) / 2;
        QCOMPARE(lbl->x(), captionLeft);
        QCOMPARE(lbl->y(), (kButtonSize.height() - lbl->height()) / 2);
        QCOMPARE(img->isVisible(), iconVisible);
        if (iconLeft >= 0) {
            QCOMPARE(img->x(), iconLeft);
            QCOMPARE(img->y(), (kButtonSize.height() - 16) / 2);
        }
    }

    void iconRaisesTheAlignment()
    {
        Fixture f;
        QCOMPARE(f.button->iconAlign(), 0);
        f.button->setIcon(QPixmap()); // none: nothing changes
        QCOMPARE(f.button->iconAlign(), 0);
        QVERIFY(!f.imgbutton()->isVisible());
        f.button->setIcon(makeIcon());
        QCOMPARE(f.button->iconAlign(), 1);
        QVERIFY(f.imgbutton()->isVisible());
        f.button->setIconAlign(0);
        QVERIFY(!f.imgbutton()->isVisible());
        // Alignment 2 does not show the hidden icon; the next refresh does.
        f.button->setIconAlign(2);
        QVERIFY(!f.imgbutton()->isVisible());
        f.button->setCaption(u"x"_s);
        QVERIFY(f.imgbutton()->isVisible());
    }

    void focus()
    {
        Fixture f;
        f.button->setButtonLook(1); // its focused cell equals the normal one
        f.button->setCaption(QString());
        const QImage before = f.picture();
        f.button->setFocus();
        QTRY_VERIFY(f.button->hasFocus());
        QCOMPARE(f.button->state(), int(buttonskin::Focused));
        QVERIFY(f.button->showsFocusFrame());
        const QImage focused = f.picture();
        // The dotted rectangle inverts every other pixel of the outline at 2, 2 .. W-3, H-3.
        QCOMPARE(focused.pixel(2, 2), before.pixel(2, 2) ^ 0x00FFFFFFu);
        QCOMPARE(focused.pixel(3, 2), before.pixel(3, 2));
        QCOMPARE(focused.pixel(62, 26), before.pixel(62, 26) ^ 0x00FFFFFFu);
        QCOMPARE(focused.pixel(10, 10), before.pixel(10, 10));

        f.button->clearFocus();
        QCOMPARE(f.button->state(), int(buttonskin::Normal));
        QVERIFY(!f.button->showsFocusFrame());
        QCOMPARE(f.picture(), before);
    }

    void focusWhilePressedKeepsThePressedLook()
    {
        Fixture f;
        f.pointerInside();
        QTest::mousePress(f.button, Qt::LeftButton, {}, {30, 10});
        QTRY_VERIFY(f.button->hasFocus()); // a click gives the focus
        f.button->clearFocus();
        f.button->setFocus();
        // Losing the focus drew the normal cell; gaining it while pressed draws nothing.
        QCOMPARE(f.button->state(), int(buttonskin::Focused));
        QCOMPARE(f.button->shownCell(), int(buttonskin::Normal));
        QTest::mouseRelease(f.button, Qt::LeftButton, {}, {30, 10});
        QCOMPARE(f.button->shownCell(), int(buttonskin::Hover));
        QVERIFY(f.button->showsFocusFrame());
        f.pointerOutside();
        QTRY_COMPARE(f.button->shownCell(), int(buttonskin::Focused));
    }

    void captionChangeEndsTheHoverLook()
    {
        Fixture f;
        f.pointerInside();
        QCOMPARE(f.button->shownCell(), int(buttonskin::Hover));
        f.button->setCaption(u"交卷"_s);
        QCOMPARE(f.button->shownCell(), int(buttonskin::Normal));
        f.pointerInside({40, 10});
        QCOMPARE(f.button->shownCell(), int(buttonskin::Hover));
    }

    void looks_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("look");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("stripOf"); // the look whose strip shows afterwards
        QTest::newRow("look 3") << 0 << 3 << false << 3;
        QTest::newRow("7 keeps look 0's strip") << 0 << 7 << false << 0;
        QTest::newRow("7 keeps look 2's strip") << 2 << 7 << false << 2;
        QTest::newRow("4 does not exist") << 2 << 4 << true << 2;
        QTest::newRow("-1 does not exist") << 1 << -1 << true << 1;
        QTest::newRow("8 does not exist") << 3 << 8 << true << 3;
    }

    void looks()
    {
        QFETCH(int, first);
        QFETCH(int, look);
        QFETCH(bool, refused);
        QFETCH(int, stripOf);
        Fixture f;
        f.button->setCaption(QString());
        f.button->setButtonLook(first);
        int error = 0;
        try {
            f.button->setButtonLook(look);
        } catch (const ControlError &e) {
            error = e.number();
        }
        QCOMPARE(error, refused ? 340 : 0);
        QCOMPARE(f.button->buttonLook(), refused ? first : look);
        const QImage image = f.picture();
        // Rows 0 to 2 are the cell's fixed top edge.
        QCOMPARE(image.pixel(30, 0), cellPixel(stripOf, 0, 9, 0));
        QCOMPARE(image.pixel(30, 1), cellPixel(stripOf, 0, 9, 1));
    }

    void storedLook()
    {
        Fixture f;
        f.button->setCaption(QString());
        // A stored look of 7 keeps the strip the button was made with: look 0's.
        f.button->readProperties(PropertyStore({{u"ButtonLook"_s, 7}, {u"Caption"_s, QString()}}));
        QCOMPARE(f.button->buttonLook(), 7);
        QCOMPARE(f.picture().pixel(30, 0), cellPixel(0, 0, 9, 0));
        // A stored look without strip fails the reading with 340.
        int error = 0;
        try {
            f.button->readProperties(PropertyStore({{u"ButtonLook"_s, 9}}));
        } catch (const ControlError &e) {
            error = e.number();
        }
        QCOMPARE(error, 340);
        QCOMPARE(f.button->buttonLook(), 7);
    }

    void newButtonPersistsOnlyWhatDiffers()
    {
        QWidget host;
        Command button(&host);
        QCOMPARE(button.caption(), u"Xp button"_s);
        QCOMPARE(button.toolTipText2(), u"---"_s);
        PropertyStore store;
        button.writeProperties(store);
        // Design texts differ from the store's defaults; everything else is at its default.
        QCOMPARE(store.values().keys(), (QStringList{u"Caption"_s, u"ToolTipText2"_s}));

        Command fromEmpty(&host);
        fromEmpty.readProperties(PropertyStore());
        QCOMPARE(fromEmpty.caption(), u"XpButton1"_s);
        QCOMPARE(fromEmpty.toolTipText2(), QString());
        QCOMPARE(fromEmpty.buttonLook(), 0);
        QVERIFY(fromEmpty.isEnabled());
    }

    void propertiesRoundTrip()
    {
        QWidget host;
        Command button(&host);
        button.setCaption(u"交卷"_s);
        button.setButtonLook(3);
        button.setFontColor(0x0000FF);
        button.setIcon(makeIcon());
        button.setIconAlign(2);
        button.setToolTipText2(u"提示"_s);
        button.setFont(fallbackFont(u"宋体"_s, 9));
        button.setEnabled(false);
        PropertyStore store;
        button.writeProperties(store);

        Command copy(&host);
        copy.readProperties(PropertyStore(store.values()));
        QCOMPARE(copy.caption(), u"交卷"_s);
        QCOMPARE(copy.buttonLook(), 3);
        QCOMPARE(copy.fontColor(), 0x0000FFu);
        QCOMPARE(copy.icon().size(), QSize(16, 16));
        QCOMPARE(copy.iconAlign(), 2);
        QCOMPARE(copy.toolTipText2(), u"提示"_s);
        QCOMPARE(copy.font(), button.font());
        QVERIFY(!copy.isEnabled());
        QCOMPARE(copy.shownCell(), int(buttonskin::Disabled));
    }

    void settersMarkTheirProperty()
    {
        Command button;
        QSignalSpy changed(&button, &Command::propertyChanged);
        button.setCaption(u"a"_s);
        button.setButtonLook(1);
        button.setFontColor(5);
        button.setToolTipText2(u"t"_s);
        button.setEnabled(false);
        button.setIconAlign(0); // setting 0 marks nothing
        QStringList names;
        for (const auto &args : std::as_const(changed))
            names << args.at(0).toString();
        QCOMPARE(names,
                 (QStringList{u"Caption"_s,
                              u"ButtonLook"_s,
                              u"FontColor"_s,
                              u"ToolTipText2"_s,
                              u"Enabled"_s}));
    }
};

QTEST_MAIN(tst_Command)
#include "tst_command.moc"
