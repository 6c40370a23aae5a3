/*
 * Drives the strategy save window through its widgets and checks what reaches the disk. Before
 * each test a temporary bank folder with a zujuan sub-folder is made and the rows to save are
 * filled in. openForm gives the window a save function that records the name it is asked for and
 * hands the rows to the strategy writer. The tests then compare that record, the files on disk,
 * the message boxes caught by a scripted responder and the state of the window.
 */
#include "server/composition/form5.h"

#include "common/gbk.h"
#include "platform/bgrcolor.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "server/composition/strategyfile.h"

#include "selectiontestrows.h"
#include "strategytestfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every file below a folder, relative to it.
QStringList filesBelow(const QString &folder)
{
    // Hidden files and sub-folders are searched too, so an empty result means that no file was
    // left at any depth. Folders themselves are not listed. Sorting makes the result independent
    // of the order the file system gives.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// What the writer makes of the rows set up in init, in GBK. Of the detail row "01-力学, <不限>, 2,
// <不限>, 7, 3, 1 2 3, 5" the 7 and the list 1 2 3 do not appear, and neither does the 3 of the type
// row.
const QByteArray kSaved
    = gbk::encode(u" 单选题\r\n01-力学\t<不限>\t2\t<不限>\t3\t  \t  \t5\r\n\r\n"_s);

} // namespace

class tst_Form5 : public QObject
{
    Q_OBJECT

    // The window in save mode, shown, saving the test rows through the strategy writer.
    std::unique_ptr<Form5> openForm()
    {
        // The name is recorded before the writer runs, so an empty m_saved proves that the window
        // never asked for a save, not merely that a save failed. The writer's result goes back to
        // the window.
        auto form = std::make_unique<Form5>(m_mdbDir, [this](const QString &zjname) {
            m_saved.append(zjname);
            return strategyfile::save(m_rows, zjname);
        });
        form->formType = 1;
        form->show();
        return form;
    }

    void type(Form5 &form, const QString &text)
    {
        // setText replaces the whole text at once without key events; enterSaves types real keys
        // instead.
        form.Text1->setFocus();
        form.Text1->setText(text);
    }

private slots:
    void init()
    {
        // A new folder for each test, so no strategy file of one test can raise the replace
        // question in another.
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_bank = m_dir->filePath(u"bank"_s);
        m_zujuan = m_bank + u"/zujuan"_s;
        QVERIFY(QDir().mkpath(m_zujuan));
        // The window gets the bank folder with a closing backslash and puts "zujuan\name.obzj"
        // straight after it, as the names expected in m_saved show. The tests reach the same files
        // through m_zujuan with forward slashes.
        m_mdbDir = m_bank + u'\\';
        m_saved.clear();
        m_rows = selectionRows(
            {u"\t 单选题\t\t\t\t\t3"_s, u"\t\t01-力学\t<不限>\t2\t<不限>\t7\t3\t\t 1 2 3 \t5"_s});
    }
    // The window is a local of each test and is gone by now, so the folder is deleted after it.
    void cleanup() { m_dir.reset(); }

    void looksAsDesigned()
    {
        // The files are laid before the window opens. notes.txt has another extension and must
        // stay out of the list.
        writeBytes(m_zujuan + u"/exam1.obzj"_s, " A\r\n");
        writeBytes(m_zujuan + u"/B卷.obzj"_s, " A\r\n");
        writeBytes(m_zujuan + u"/notes.txt"_s, "x");
        const auto form = openForm();
        QCOMPARE(form->windowTitle(), u"保存组卷策略文件"_s);
        QVERIFY(!form->windowIcon().isNull());
        QCOMPARE(form->Label1[0]->text(), u"输入组卷策略名称"_s);
        QCOMPARE(form->Label1[1]->text(), u"已经存在的组卷策略"_s);
        QCOMPARE(form->Command1->text(), u"保存"_s);
        QCOMPARE(form->Label1[1]->parentWidget(), form->Frame2);
        QCOMPARE(form->List1->parentWidget(), form->Frame2);
        QCOMPARE(twips::fromPixels(form->Frame2->y()), 600);
        QCOMPARE(twips::fromPixels(form->height()), 6120 - 405);
        QVERIFY(form->Frame2->geometry().bottom() < form->height());
        // The casts give the braced list one element type, which the loop needs to deduce it. The
        // expected colour has equal red and blue parts, so it reads the same in either byte order.
        for (QWidget *w : {static_cast<QWidget *>(form.get()),
                           static_cast<QWidget *>(form->Frame2),
                           static_cast<QWidget *>(form->Label1[0]),
                           static_cast<QWidget *>(form->Label1[1])})
            QCOMPARE(bgrcolor::fromColor(w->palette().color(QPalette::Window)), quint32(0xC0FFC0));
        // The name strip lies side by side above the frame.
        QVERIFY(form->Label1[0]->geometry().right() < form->Text1->x());
        QVERIFY(form->Text1->geometry().right() < form->Command1->x());
        QVERIFY(form->Command1->geometry().bottom() < form->Frame2->y());
        // Names are listed without their extension and in sorted order: B卷 comes first though
        // exam1 was written first.
        QCOMPARE(listed(*form->List1), (QStringList{u"B卷"_s, u"exam1"_s}));
    }

    // Blanks around the name are dropped, in the box too; the file is written and the window
    // closes.
    void savesUnderTheTrimmedName()
    {
        const auto form = openForm();
        type(*form, u"  期中 A  "_s);
        // In place before the click, so that a box would be recorded and the empty record list
        // below can prove that none came.
        dialogs::ScriptedResponder responder;
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QCOMPARE(form->Text1->text(), u"期中 A"_s);
        // The blank inside the name stays; just the outer ones go. One entry means one save.
        QCOMPARE(m_saved, QStringList{m_mdbDir + u"zujuan\\期中 A.obzj"_s});
        QCOMPARE(readBytes(m_zujuan + u"/期中 A.obzj"_s), kSaved);
        QVERIFY(responder.records().isEmpty());
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Accepted));
    }

    // Clicking an existing name fills the box; saving asks the replace question: Yes replaces
    // the file and closes, No keeps it and the window stays open with the name.
    void replaceQuestion_data()
    {
        // The answer travels through the data table as an int and is cast back when it is handed
        // to the responder.
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(dialogs::Yes);
        QTest::newRow("no") << int(dialogs::No);
    }
    void replaceQuestion()
    {
        QFETCH(int, answer);
        // Two files, so that the click must pick the second row and the first can show that its
        // neighbour was not touched.
        writeBytes(m_zujuan + u"/exam1.obzj"_s, " old\r\n\r\n");
        writeBytes(m_zujuan + u"/exam2.obzj"_s, " old\r\n\r\n");
        const auto form = openForm();
        QCOMPARE(listed(*form->List1), (QStringList{u"exam1"_s, u"exam2"_s}));
        // visualItemRect answers in viewport coordinates, so the click has to go to the viewport
        // and not to the list itself.
        const QRect second = form->List1->visualItemRect(form->List1->item(1));
        QTest::mouseClick(form->List1->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(form->Text1->text(), u"exam2"_s);

        dialogs::ScriptedResponder responder;
        // Queued before the click, because the question is asked and answered while the click is
        // being handled.
        responder.answer(dialogs::Answer(answer));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QCOMPARE(responder.records().size(), 1);
        const dialogs::BoxRecord box = responder.records().at(0);
        QCOMPARE(box.text, u"已经存在同名组卷策略文件,是否替换?"_s);
        QCOMPARE(box.title, u"Ombrel局域网考试系统 2.0"_s);
        QCOMPARE(box.buttons(), int(dialogs::YesNo));
        QCOMPARE(box.icon(), int(dialogs::Question));

        QCOMPARE(readBytes(m_zujuan + u"/exam1.obzj"_s), QByteArray(" old\r\n\r\n"));
        if (answer == dialogs::Yes) {
            QCOMPARE(readBytes(m_zujuan + u"/exam2.obzj"_s), kSaved);
            QVERIFY(!form->isVisible());
        } else {
            QCOMPARE(readBytes(m_zujuan + u"/exam2.obzj"_s), QByteArray(" old\r\n\r\n"));
            // After No the save function is not even called.
            QVERIFY(m_saved.isEmpty());
            QVERIFY(form->isVisible());
            QCOMPARE(form->Text1->text(), u"exam2"_s);
        }
    }

    // Enter in the name box saves once, as the button does, and adds no character.
    void enterSaves_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    }
    void enterSaves()
    {
        QFETCH(int, key);
        const auto form = openForm();
        form->activateWindow();
        form->Text1->setFocus();
        // The trailing blank shows that Enter trims as the button does: "exam3 " is saved as
        // exam3.
        QTest::keyClicks(form->Text1, u"exam3 "_s);
        QTest::keyClick(form->Text1, Qt::Key(key));
        // A single entry rules out that Enter is acted on twice, once by the name box and once by
        // the button.
        QCOMPARE(m_saved, QStringList{m_mdbDir + u"zujuan\\exam3.obzj"_s});
        QCOMPARE(readBytes(m_zujuan + u"/exam3.obzj"_s), kSaved);
        QCOMPARE(form->Text1->text(), u"exam3"_s);
        QVERIFY(!form->isVisible());
    }

    // Nothing is written for an empty name, a name of blanks only or a name that could leave the
    // folder; the window stays open. A refused name is told in a box that says why.
    void savesNothing_data()
    {
        // The second column tells whether a box is expected: empty and blank names are passed over
        // without a word.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blanks") << u"    "_s << false;
        QTest::newRow("parent folder") << u"../x"_s << true;
        QTest::newRow("sub-folder") << u"a/b"_s << true;
        QTest::newRow("backslash") << u"..\\..\\x"_s << true;
        QTest::newRow("nul") << u"x"_s + QChar(u'\0') << true;
        QTest::newRow("dot dot") << u".."_s << true;
    }
    void savesNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        // With this folder in place "a/b" could really be written; without it a failed write could
        // hide a missing refusal.
        QVERIFY(QDir().mkpath(m_zujuan + u"/a"_s));
        const auto form = openForm();
        type(*form, name);
        dialogs::ScriptedResponder responder;
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QVERIFY(m_saved.isEmpty());
        // The whole temporary folder is searched, since "../x" would land in the bank folder and
        // "..\..\x" one level above it.
        QCOMPARE(filesBelow(m_dir->path()), QStringList());
        QVERIFY(form->isVisible());
        QCOMPARE(responder.records().size(), refused ? 1 : 0);
        if (refused)
            QVERIFY(responder.records().at(0).text.startsWith(u"组卷策略名称"_s));
    }

    // Closing the window by its close box saves nothing.
    void closeBoxSavesNothing()
    {
        const auto form = openForm();
        // A valid name is in the box, so there would be something to save.
        type(*form, u"exam4"_s);
        form->close();
        QVERIFY(m_saved.isEmpty());
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QCOMPARE(filesBelow(m_zujuan), QStringList());
    }

    // A save that fails keeps the window open, so another name can be tried.
    void failedSaveKeepsTheWindow()
    {
        // A folder bearing the file's name counts as an existing strategy and also cannot be
        // opened for writing, so one obstacle brings both the question and the failure.
        QVERIFY(QDir().mkpath(m_zujuan + u"/busy.obzj"_s));
        const auto form = openForm();
        type(*form, u"busy"_s);
        dialogs::ScriptedResponder responder;
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        // The replace question, then the writer's failure box.
        QCOMPARE(responder.records().size(), 2);
        QVERIFY(responder.records().at(1).text.startsWith(u"组卷策略文件保存失败！"_s));
        QVERIFY(form->isVisible());
        QCOMPARE(form->Text1->text(), u"busy"_s);
    }

private:
    // Optional, so that init can make a new folder and cleanup can delete it between tests.
    std::optional<QTemporaryDir> m_dir;
    QString m_bank;
    QString m_zujuan;
    QString m_mdbDir;
    // Read through the captured this at the moment of saving, not when the window is opened.
    SelectionRows m_rows;
    // The full names passed to the save function, in order, failed saves included.
    QStringList m_saved;
};

// The widgets need the application object this main function creates. The moc output is included
// below because the test class is declared in a source file.
QTEST_MAIN(tst_Form5)
#include "tst_form5.moc"
