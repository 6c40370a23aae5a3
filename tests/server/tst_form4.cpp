#include "server/form4.h"

#include "common/gbk.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

void writeRecord(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gbk::encode(text));
}

QStringList listed(const QListWidget &list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names.append(list.item(i)->text());
    return names;
}

QStringList column(const Grid &grid, int col)
{
    QStringList texts;
    for (int r = 1; r < grid.rows(); ++r)
        texts.append(grid.textMatrix(r, col));
    return texts;
}

} // namespace

class tst_Form4 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.emplace();
        m_appDir = m_dir->path() + u'\\';
        m_records = m_dir->filePath(u"成绩记录"_s);
    }
    void cleanup() { m_dir.reset(); }

    void loadsTheFolder()
    {
        Form4 form(m_appDir);
        QVERIFY(QDir(m_records).exists());
        QCOMPARE(form.windowTitle(), u"历次考试成绩记录"_s);
        QCOMPARE(form.Label1->text(), u"考试记录名称"_s);
        QCOMPARE(form.Label1->font().family(), u"微软雅黑"_s);
        QCOMPARE(form.File1->count(), 0);
        QCOMPARE(form.Flex->rows(), 1);
        QCOMPARE(form.Flex->cols(), 6);
        QCOMPARE(form.Flex->textMatrix(0, 4), u"考试成绩"_s);
        QCOMPARE(form.Flex->colWidth(5), 10695 - 5200);
        QCOMPARE(form.Flex->rowHeightMin(), 300);
        QCOMPARE(form.XPButton1->text(), u"删除考试记录"_s);
        QVERIFY(!form.windowIcon().isNull());
    }

    // The list holds the "*.txt" records in name order; a click shows one; header clicks sort it;
    // delete removes the chosen file, and the grid keeps showing it.
    void showSortAndDelete()
    {
        QDir().mkpath(m_records);
        writeRecord(m_records + u"/2026-03-08期末.txt"_s,
                    u"m1\t30\t甲\t0\t80\t1,\r\nm2\t4\t乙\t1\t100\t\r\nm3\t200\t丙\t2\t9\t2,3,\r\n"_s);
        writeRecord(m_records + u"/2026-03-07期中.txt"_s, u"m9\t1\t丁\t3\t70\t\r\n"_s);
        writeRecord(m_records + u"/notes.doc"_s, u"x"_s);
        Form4 form(m_appDir);
        form.show();
        QCOMPARE(listed(*form.File1),
                 (QStringList{u"2026-03-07期中.txt"_s, u"2026-03-08期末.txt"_s}));

        form.File1->setCurrentRow(1);
        QCOMPARE(form.Label1->text(), u"2026-03-08期末"_s);
        QCOMPARE(column(*form.Flex, 2), (QStringList{u"甲"_s, u"乙"_s, u"丙"_s}));
        QCOMPARE(form.Flex->textMatrix(3, 5), u"2,3,"_s);

        // A left release on the score header sorts as text; a right release does nothing.
        const QPoint score(twips::toPixels(form.Flex->colPos(4) + 100), 5);
        QTest::mouseClick(form.Flex->viewport(), Qt::RightButton, {}, score);
        QCOMPARE(column(*form.Flex, 4), (QStringList{u"80"_s, u"100"_s, u"9"_s}));
        form.Flex->setRowHeightMin(300);
        const int headerPixels = twips::toPixels(form.Flex->rowHeight(0)) / 2;
        QTest::mouseClick(form.Flex->viewport(),
                          Qt::LeftButton,
                          {},
                          QPoint(score.x(), headerPixels));
        QCOMPARE(column(*form.Flex, 4), (QStringList{u"100"_s, u"80"_s, u"9"_s}));
        QCOMPARE(form.Flex->textMatrix(0, 4), u"△考试成绩"_s);

        // The other record replaces the rows.
        form.File1->setCurrentRow(0);
        QCOMPARE(column(*form.Flex, 2), QStringList{u"丁"_s});

        // Delete the chosen record: gone from disk and list; the grid still shows it.
        dialogs::ScriptedResponder responder;
        form.XPButton1_Click();
        QVERIFY(!QFile::exists(m_records + u"/2026-03-07期中.txt"_s));
        QCOMPARE(listed(*form.File1), QStringList{u"2026-03-08期末.txt"_s});
        QCOMPARE(column(*form.Flex, 2), QStringList{u"丁"_s});
        QCOMPARE(form.Label1->text(), u"2026-03-07期中"_s);
        QVERIFY(responder.records().isEmpty());

        // Nothing chosen now: the button does nothing.
        form.XPButton1_Click();
        QCOMPARE(listed(*form.File1), QStringList{u"2026-03-08期末.txt"_s});
        QVERIFY(responder.records().isEmpty());
    }

    // Opening the viewer chooses nothing, even when the list takes the focus: the label and the
    // grid stay empty and delete keeps every file. A record chosen by a click or from the
    // keyboard is shown, and delete removes exactly that file.
    void showsAndDeletesOnlyTheChosenRecord_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("click") << false;
        QTest::newRow("keyboard") << true;
    }
    void showsAndDeletesOnlyTheChosenRecord()
    {
        QFETCH(bool, byKeyboard);
        QDir().mkpath(m_records);
        writeRecord(m_records + u"/2026-03-07期中.txt"_s, u"m9\t1\t丁\t3\t70\t\r\n"_s);
        writeRecord(m_records + u"/2026-03-08期末.txt"_s, u"m1\t30\t甲\t0\t80\t1,\r\n"_s);
        Form4 form(m_appDir);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.File1->setFocus();
        QTRY_VERIFY(form.File1->hasFocus());
        QCoreApplication::processEvents();
        QCOMPARE(form.Label1->text(), u"考试记录名称"_s);
        QCOMPARE(form.Flex->rows(), 1);

        dialogs::ScriptedResponder responder;
        QTest::mouseClick(form.XPButton1, Qt::LeftButton);
        QVERIFY(QFile::exists(m_records + u"/2026-03-07期中.txt"_s));
        QVERIFY(QFile::exists(m_records + u"/2026-03-08期末.txt"_s));
        QCOMPARE(form.File1->count(), 2);
        QVERIFY(responder.records().isEmpty());

        if (byKeyboard) {
            form.File1->setFocus();
            QTest::keyClick(form.File1, Qt::Key_End);
        } else {
            const QRect place = form.File1->visualItemRect(form.File1->item(1));
            QTest::mouseClick(form.File1->viewport(), Qt::LeftButton, {}, place.center());
        }
        QCOMPARE(form.Label1->text(), u"2026-03-08期末"_s);
        QCOMPARE(column(*form.Flex, 2), QStringList{u"甲"_s});

        QTest::mouseClick(form.XPButton1, Qt::LeftButton);
        QVERIFY(!QFile::exists(m_records + u"/2026-03-08期末.txt"_s));
        QVERIFY(QFile::exists(m_records + u"/2026-03-07期中.txt"_s));
        QCOMPARE(listed(*form.File1), QStringList{u"2026-03-07期中.txt"_s});
        QVERIFY(responder.records().isEmpty());
        // The list is read again and nothing is chosen: a second delete removes nothing.
        QTest::mouseClick(form.XPButton1, Qt::LeftButton);
        QVERIFY(QFile::exists(m_records + u"/2026-03-07期中.txt"_s));
        QCOMPARE(form.Label1->text(), u"2026-03-08期末"_s);
    }

    void failedDeleteIsReported()
    {
        QDir().mkpath(m_records);
        writeRecord(m_records + u"/2026-03-07a.txt"_s, u"m\t1\tn\t0\t5\t\r\n"_s);
        Form4 form(m_appDir);
        form.File1->setCurrentRow(0);
        // The file disappears behind the viewer's back: the delete fails.
        QVERIFY(QFile::remove(m_records + u"/2026-03-07a.txt"_s));
        dialogs::ScriptedResponder responder;
        form.XPButton1_Click();
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.records().at(0).text, u"删除成绩记录失败！"_s);
        QVERIFY(responder.records().at(0).systemModal());
        QCOMPARE(listed(*form.File1), QStringList{u"2026-03-07a.txt"_s});
    }

private:
    std::optional<QTemporaryDir> m_dir;
    QString m_appDir;
    QString m_records;
};

QTEST_MAIN(tst_Form4)
#include "tst_form4.moc"
