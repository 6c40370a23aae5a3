/*
 * Exercises the message box and file dialog wrappers in two ways. While a ScriptedResponder is
 * alive, calls are answered from its queues and recorded, so no window opens. With no responder
 * current, the same calls open real Qt widgets. A callback must then be registered through
 * whenShown before the blocking call; it copies what it sees into locals and closes the window so
 * that the call can return. Slots ending in _data supply the rows that the slot of the same name
 * fetches.
 */
#include "platform/dialogs.h"
#include "whenshown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace dialogs;

namespace {

// boxIsAsWideAsItsTitle measures this text, so a shorter title lowers the width that test demands.
const QString Title = u"Ombrel局域网考试系统 2.0"_s;

// Holds what the callback in realMessageBox reads while the box is open, because the checks run
// after it has closed. The defaults for format and modality differ from the values expected later,
// so a field that was not filled in shows up as a failure.
struct ShownBox
{
    bool seen = false;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    bool onTop = false;
};

} // namespace

// QTest keeps column values in QVariant, which needs these types declared as metatypes. The macro
// has to stand at global scope, ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(dialogs::Modality)
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

class tst_Dialogs : public QObject
{
    Q_OBJECT

private slots:
    // Two answers are queued for five boxes. The first two calls use them up in order; the other
    // three fall back to the accepting button of their set: Ok, Yes, Ok.
    void recordsEveryBoxAndAnswersInOrder()
    {
        ScriptedResponder responder;
        responder.answer(No);
        responder.answer(Cancel);

        QCOMPARE(msgBox(u"确定要退出吗？"_s, YesNo + Question, Title), No);
        QCOMPARE(msgBox(u"保存？"_s, OkCancel + Exclamation, Title), Cancel);
        // The queue is empty now: the defaults answer.
        QCOMPARE(msgBox(u"完成"_s, Information + SystemModal, Title), Ok);
        QCOMPARE(msgBox(u"继续？"_s, YesNo + Question, Title), Yes);
        QCOMPARE(msgBox(u"再试？"_s, OkCancel, Title), Ok);

        // Boxes answered by default are recorded too, hence five records for two scripted answers.
        QCOMPARE(responder.records().size(), 5);
        const BoxRecord &first = responder.records().at(0);
        QCOMPARE(first.text, u"确定要退出吗？"_s);
        QCOMPARE(first.title, Title);
        QCOMPARE(first.buttons(), int(YesNo));
        QCOMPARE(first.icon(), int(Question));
        QVERIFY(!first.systemModal());
        // The third box names no button set in its style, and buttons() reads that back as OkOnly.
        // The icon and the system-modal flag are still separated correctly from the sum.
        const BoxRecord &notice = responder.records().at(2);
        QCOMPARE(notice.style, Information + SystemModal);
        QCOMPARE(notice.icon(), int(Information));
        QCOMPARE(notice.buttons(), int(OkOnly));
        QVERIFY(notice.systemModal());
        QCOMPARE(responder.pendingAnswers(), 0);
    }

    void noticeIsAnInformationBox_data()
    {
        QTest::addColumn<Modality>("modality");
        QTest::addColumn<int>("style");
        // QTest checks the type of each streamed value against its column, so a lone enumerator is
        // cast to int.
        QTest::newRow("application-modal") << Modality::Application << int(Information);
        QTest::newRow("system-modal") << Modality::System << Information + SystemModal;
    }

    void noticeIsAnInformationBox()
    {
        QFETCH(Modality, modality);
        QFETCH(int, style);
        ScriptedResponder responder;
        notice(u"请先进行【试卷设置】！"_s, Title, modality);
        QCOMPARE(responder.records().size(), 1);
        const BoxRecord &box = responder.records().first();
        QCOMPARE(box.style, style);
        QCOMPARE(box.title, Title);
        QCOMPARE(box.text, u"请先进行【试卷设置】！"_s);
    }

    // With the Decline default an unscripted box gets its refusing button: Cancel or No. A box
    // with only OK has nothing to refuse with and still gives Ok. Icon and modality flags in the
    // style must not affect the choice.
    void declineByDefault_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("expected");
        QTest::newRow("OK only") << int(OkOnly + Critical) << int(Ok);
        QTest::newRow("OK/Cancel") << int(OkCancel) << int(Cancel);
        QTest::newRow("Yes/No") << int(YesNo + Question + SystemModal) << int(No);
    }
    void declineByDefault()
    {
        QFETCH(int, style);
        QFETCH(int, expected);
        ScriptedResponder responder;
        responder.setDefault(ScriptedResponder::Default::Decline);
        QCOMPARE(int(msgBox(u"?"_s, style, Title)), expected);
    }

    // Responders nest by scope. The inner one takes the box shown during its lifetime, and its
    // destruction makes the outer one current again, with its queued No still unused and no trace
    // of the inner box in its records.
    void newestResponderAnswers()
    {
        ScriptedResponder outer;
        outer.answer(No);
        {
            ScriptedResponder inner;
            inner.answer(Cancel);
            QCOMPARE(msgBox(u"inner"_s, OkCancel, Title), Cancel);
            QCOMPARE(inner.records().size(), 1);
        }
        QCOMPARE(msgBox(u"outer"_s, YesNo, Title), No);
        QCOMPARE(outer.records().size(), 1);
        QCOMPARE(outer.records().first().text, u"outer"_s);
        QCOMPARE(ScriptedResponder::current(), &outer);
    }

    // File answers have a queue and a record list of their own, so records(), which holds message
    // boxes, stays empty. Each dialog is logged with its title, filter and folder, including the
    // cancelled one.
    void fileDialogsAnsweredFromQueue()
    {
        ScriptedResponder responder;
        responder.answerFile(u"/srv/bank/obqbpro.mdb"_s);
        const QString filter = u"Ombrel题库(*.mdb)|*.mdb"_s;
        QCOMPARE(getOpenFileName(u"打开题库"_s, filter, u"/srv"_s), u"/srv/bank/obqbpro.mdb"_s);
        // Nothing scripted: cancelled.
        QCOMPARE(getOpenFileName(u"打开题库"_s, filter), QString());
        QCOMPARE(responder.fileDialogs().size(), 2);
        QCOMPARE(responder.fileDialogs().first().title, u"打开题库"_s);
        QCOMPARE(responder.fileDialogs().first().filter, filter);
        QCOMPARE(responder.fileDialogs().first().folder, u"/srv"_s);
        QVERIFY(responder.records().isEmpty());
    }

    // The input alternates description and pattern between "|" signs; Qt wants "description
    // (patterns)" joined by ";;".
    void qtFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString();
        // The description already ends in the pattern, so it is kept as it is and the pattern is
        // not added a second time.
        QTest::newRow("description holds the pattern")
            << u"Ombrel题库(*.mdb)|*.mdb"_s << u"Ombrel题库(*.mdb)"_s;
        QTest::newRow("plain description") << u"考试策略|*.obzj"_s << u"考试策略 (*.obzj)"_s;
        // Patterns are split by ";" on input and by spaces in Qt's form: "*.doc;*.txt" becomes
        // "(*.doc *.txt)".
        QTest::newRow("several patterns") << u"文档|*.doc;*.txt"_s << u"文档 (*.doc *.txt)"_s;
        QTest::newRow("several pairs")
            << u"题库|*.mdb|所有文件|*.*"_s << u"题库 (*.mdb);;所有文件 (*.*)"_s;
        QTest::newRow("description without pattern") << u"全部"_s << u"全部 (*)"_s;
    }
    void qtFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(toQtFilter(filter), expected);
    }

    void realMessageBox_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<bool>("onTop");
        // Zero is free to mean Escape because no real StandardButton has that value.
        QTest::addColumn<int>("click");    // StandardButton to press, 0 = Escape
        QTest::addColumn<int>("expected"); // Answer

        QTest::newRow("information notice, system-modal")
            << int(OkOnly + Information + SystemModal) << QMessageBox::Information
            << QMessageBox::StandardButtons(QMessageBox::Ok) << true << int(QMessageBox::Ok)
            << int(Ok);
        QTest::newRow("error, escape gives Ok")
            << int(Critical) << QMessageBox::Critical
            << QMessageBox::StandardButtons(QMessageBox::Ok) << false << 0 << int(Ok);
        QTest::newRow("question answered No")
            << int(YesNo + Question) << QMessageBox::Question
            << (QMessageBox::Yes | QMessageBox::No) << false << int(QMessageBox::No) << int(No);
        QTest::newRow("question answered Yes")
            << int(YesNo + Question + SystemModal) << QMessageBox::Question
            << (QMessageBox::Yes | QMessageBox::No) << true << int(QMessageBox::Yes) << int(Yes);
        QTest::newRow("question, escape gives No")
            << int(YesNo + Question) << QMessageBox::Question
            << (QMessageBox::Yes | QMessageBox::No) << false << 0 << int(No);
        QTest::newRow("warning OK/Cancel, escape gives Cancel")
            << int(OkCancel + Exclamation) << QMessageBox::Warning
            << (QMessageBox::Ok | QMessageBox::Cancel) << false << 0 << int(Cancel);
        QTest::newRow("no icon") << int(OkCancel) << QMessageBox::NoIcon
                                 << (QMessageBox::Ok | QMessageBox::Cancel) << false
                                 << int(QMessageBox::Ok) << int(Ok);
    }
    void realMessageBox()
    {
        QFETCH(int, style);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(bool, onTop);
        QFETCH(int, click);
        QFETCH(int, expected);

        // A responder left alive would answer the call itself, and no box would appear for the
        // callback to inspect.
        QVERIFY(!ScriptedResponder::current());
        ShownBox shown;
        // Registered first because msgBox blocks until the box is closed. The callback must
        // therefore always end by closing it, or the test would hang.
        whenShown<QMessageBox>(this, [&shown, click](QMessageBox *box) {
            shown.seen = true;
            shown.title = box->windowTitle();
            shown.text = box->text();
            shown.format = box->textFormat();
            shown.icon = box->icon();
            shown.buttons = box->standardButtons();
            shown.modality = box->windowModality();
            shown.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // button() returns null for a button the box does not have, so the click column may
            // name only buttons listed in the same row.
            if (click == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(click))->click();
        });
        // Contains markup to show that it is displayed literally: the text must come back
        // unchanged and the format must be plain text.
        const QString text = u"<b>考号</b> 20240001"_s;
        const Answer answer = msgBox(text, style, Title);

        // Checked first, since without a callback the later comparisons would only be testing the
        // defaults of ShownBox.
        QVERIFY(shown.seen);
        QCOMPARE(int(answer), expected);
        QCOMPARE(shown.title, Title);
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.format, Qt::PlainText);
        QCOMPARE(shown.icon, icon);
        QCOMPARE(shown.buttons, buttons);
        // The same for every row: a system-modal style changes only the stay-on-top flag, not the
        // Qt modality.
        QCOMPARE(shown.modality, Qt::ApplicationModal);
        QCOMPARE(shown.onTop, onTop);
    }

    // A short text under a long title: the box is still wide enough for the window frame to
    // show the title whole, in a bold face, next to the frame's icon and three buttons (each
    // about a line high).
    void boxIsAsWideAsItsTitle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("text");
        QTest::newRow("notice") << int(Information + SystemModal) << u"好"_s;
        QTest::newRow("question") << int(YesNo + Question) << u"是否？"_s;
        // With neither text nor icon, the contents give the box hardly any width of their own, so
        // this is the hardest row.
        QTest::newRow("no icon") << int(OkOnly) << QString();
    }
    void boxIsAsWideAsItsTitle()
    {
        QFETCH(int, style);
        QFETCH(QString, text);
        int width = 0;
        int needed = 0;
        whenShown<QMessageBox>(this, [&](QMessageBox *box) {
            QFont bold = box->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            // One line height for the icon and three for the buttons. A title 200 px wide in a
            // font 20 px high needs 200 + 4 * 20 = 280 px.
            needed = metrics.horizontalAdvance(Title) + 4 * metrics.height();
            width = box->width();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        msgBox(text, style, Title);
        // Shows that the callback ran; otherwise both values would be 0 and the width check below
        // would pass.
        QVERIFY(needed > 0);
        QVERIFY2(width >= needed,
                 qPrintable(u"box %1 px, title needs %2 px"_s.arg(width).arg(needed)));
    }

    void realFileDialog()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString bank = dir.filePath(u"obqbpro.mdb"_s);
        // An open dialog does not accept the name of a file that is not there, so an empty one is
        // created first.
        QFile file(bank);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QString title;
        QStringList filters;
        whenShown<QFileDialog>(this, [&](QFileDialog *dialog) {
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            // The name goes into the name box itself: selectFile() leaves a focused box alone and
            // then relies on the folder's listing, which a background thread may not have read yet.
            if (auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s))
                name->setText(bank);
            else
                dialog->selectFile(bank);
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept();
        });
        const QString chosen
            = getOpenFileName(u"打开题库"_s, u"Ombrel题库(*.mdb)|*.mdb"_s, dir.path());
        QCOMPARE(title, u"打开题库"_s);
        QCOMPARE(filters, QStringList{u"Ombrel题库(*.mdb)"_s});
        QCOMPARE(chosen, bank);

        // A rejected dialog gives an empty string, the same result as an unscripted one under a
        // responder.
        whenShown<QFileDialog>(this, [](QFileDialog *dialog) { dialog->reject(); });
        QCOMPARE(getOpenFileName(u"打开题库"_s, u"题库|*.mdb"_s, dir.path()), QString());
    }
};

// Real boxes need a QApplication, which this macro creates when the test is built with Qt Widgets.
QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
