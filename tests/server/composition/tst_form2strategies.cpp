#include "server/composition/form2.h"

#include "common/gbk.h"
#include "platform/grid.h"
#include "platform/treeview.h"
#include "server/composition/droplist.h"
#include "server/composition/form5.h"

#include "compositionfixture.h"
#include "strategypool.h"
#include "strategytestfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

void writeText(const QString &path, const QString &text)
{
    writeBytes(path, gbk::encode(text));
}

// Rows 1 to the last, columns 1 to 10 joined by "|".
QStringList rowTexts(const Grid &grid)
{
    QStringList rows;
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 10; ++c)
            cells.append(grid.textMatrix(r, c));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

// Picks an entry by its text, or the first entry for the empty text.
void pickText(DropList &list, const QString &entry)
{
    const int index = entry.isEmpty() ? 0 : list.findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    pick(list, index);
}

struct Totals
{
    QString count;
    QString score;
    QString difficulty;
    friend bool operator==(const Totals &, const Totals &) = default;
};

Totals totals(const Form2 &form)
{
    return {form.lblTishu->text(), form.lblZongFen->text(), form.lblND->text()};
}

const QString kChars = u"组卷策略名称中不能包含\\/:*?\"<>|等特殊字符和控制字符！请重新输入名称"_s;

} // namespace

class tst_Form2Strategies : public QObject
{
    Q_OBJECT

    QString zujuan() const { return m_fixture.folder() + u"/zujuan"_s; }

    // Two groups made in the window: 判断题 with 01-力学 and no other choice (1 of 1, 3 points),
    // 单选题 with 01-力学 / 01-运动, entered within a year, difficulty 2, level 高一 (2 of 3, 5
    // points).
    void composeTwoGroups(Form2 &form)
    {
        form.Tree1_NodeClick(form.Tree1->findNode(u"01-力学\t01-运动"_s));
        pickText(*form.CTTX, u"单选题"_s);
        pickText(*form.CTDate, u"一年之内"_s);
        pickText(*form.CTND, u"2-中等"_s);
        pickText(*form.CTSYJB, u"高一"_s);
        QCOMPARE(form.Label1->text(), u"3"_s);
        form.CTTS->setCurrentIndex(1);
        form.Command1_Click();

        form.Tree1_NodeClick(form.Tree1->findNode(u"01-力学"_s));
        pickText(*form.CTTX, u"判断题"_s);
        pickText(*form.CTDate, QString());
        pickText(*form.CTND, QString());
        pickText(*form.CTSYJB, QString());
        QCOMPARE(form.Label1->text(), u"1"_s);
        form.Command1_Click();

        // The scores, given in the score editor as the examiner gives them.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (const auto &[row, score] : {std::pair{2, 3}, std::pair{4, 5}}) {
            m_fixture.clickCell(row, 10);
            QVERIFY(form.Combo2->isVisible());
            pick(*form.Combo2, score - 1);
        }
        QCOMPARE(rowTexts(*form.Flex),
                 (QStringList{u" 判断题||||||1|||"_s,
                              u"|01-力学|<不限>|<不限>|<不限>|1|1|| 8 |3"_s,
                              u" 单选题||||||2|||"_s,
                              u"|01-力学|01-运动|2|高一|3|2|| 3 4 5 |5"_s}));
        QCOMPARE(totals(form), (Totals{u"3"_s, u"13"_s, u"-"_s}));
    }

    // Answers the strategy name window that the save button opens: types the name and saves.
    void nameTheStrategy(const QString &name)
    {
        QTimer::singleShot(0, this, [name] {
            auto *form5 = qobject_cast<Form5 *>(QApplication::activeModalWidget());
            if (!form5) {
                if (QWidget *other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            form5->Text1->setText(name);
            QTest::mouseClick(form5->Command1, Qt::LeftButton);
            if (form5->isVisible())
                form5->close();
        });
    }

private slots:
    void init()
    {
        m_fixture.reset();
        QVERIFY(m_fixture.make(strategyBank()));
    }

    void saveNeedsATypeWithARow_data()
    {
        QTest::addColumn<int>("headers");
        QTest::newRow("empty grid") << 0;
        QTest::newRow("a type header only") << 1;
    }
    void saveNeedsATypeWithARow()
    {
        QFETCH(int, headers);
        Form2 &form = m_fixture.load();
        if (headers)
            form.Flex->addItem(u"\t 单选题"_s);
        nameTheStrategy(u"x"_s); // would save, were the name window opened
        form.Command4_Click();
        QTest::qWait(0);
        QCOMPARE(m_fixture.boxes.records().size(), 1);
        const dialogs::BoxRecord box = m_fixture.boxes.records().at(0);
        QCOMPARE(box.text, u"还没有试题选择项,不能保存!"_s);
        QCOMPARE(box.title, u"Ombrel局域网考试系统 2.0"_s);
        QCOMPARE(box.icon(), int(dialogs::Information));
        QCOMPARE(box.buttons(), int(dialogs::OkOnly));
        QVERIFY(!QDir(zujuan()).exists());
    }

    // Saved through the name window and listed; applied in a new window to the unchanged bank:
    // the same rows, with the matches and ids of the whole pool (no date), group totals in the
    // headers, the three totals of the rows shown, the file named in the caption.
    void saveAndApply()
    {
        Form2 &form = m_fixture.load();
        QCOMPARE(listed(*form.List1), QStringList());
        composeTwoGroups(form);
        nameTheStrategy(u"  期中  "_s);
        form.Command4_Click();
        QCOMPARE(readBytes(zujuan() + u"/期中.obzj"_s),
                 gbk::encode(u" 判断题\r\n"
                             u"01-力学\t<不限>\t<不限>\t<不限>\t1\t  \t  \t3\r\n"
                             u" 单选题\r\n"
                             u"01-力学\t01-运动\t2\t高一\t2\t  \t  \t5\r\n"
                             u"\r\n"_s));
        QCOMPARE(listed(*form.List1), QStringList{u"期中"_s});

        Form2 &applied = m_fixture.load();
        QCOMPARE(listed(*applied.List1), QStringList{u"期中"_s});
        applied.Command5_Click(); // nothing selected
        QCOMPARE(applied.Flex->rows(), 1);
        applied.List1->setCurrentRow(0);
        applied.Command5_Click();
        QCOMPARE(rowTexts(*applied.Flex),
                 (QStringList{u" 判断题||||||1|||"_s,
                              u"|01-力学|<不限>|<不限>|<不限>|1|1|| 8 |3"_s,
                              u" 单选题||||||2|||"_s,
                              u"|01-力学|01-运动|2|高一|5|2||%1|5"_s.arg(idRange(1, 5))}));
        QCOMPARE(totals(applied), (Totals{u"3"_s, u"13"_s, u"-"_s}));
        QCOMPARE(applied.windowTitle(), u"Ombrel题库智能组卷>>组卷策略文件：期中.obzj"_s);
        QVERIFY(m_fixture.boxes.records().isEmpty());
    }

    // A double click applies; the reading ends at a blank line; dropped lines leave no row; the
    // average difficulty is the one of the rows shown.
    void doubleClickApplies()
    {
        QVERIFY(QDir().mkpath(zujuan()));
        writeText(zujuan() + u"/B卷.obzj"_s,
                  u" 单选题\r\n"
                  u"01-力学\t01-运动\t2\t高一\t2\t  \t  \t5\r\n"
                  u"03-光学\t01-反射\t4\t高二\t30\t  \t  \t5\r\n"
                  u"03-光学\t01-反射\t4\t高二\t3\r\n"
                  u" \r\n"
                  u" 判断题\r\n"
                  u"01-力学\t<不限>\t<不限>\t<不限>\t1\t  \t  \t3\r\n"
                  u"\r\n"_s);
        Form2 &form = m_fixture.load();
        QCOMPARE(totals(form), (Totals{u"0"_s, u"0"_s, u"0"_s}));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect item = form.List1->visualItemRect(form.List1->item(0));
        QTest::mousePress(form.List1->viewport(), Qt::LeftButton, {}, item.center());
        QTest::mouseRelease(form.List1->viewport(), Qt::LeftButton, {}, item.center());
        QTest::mouseDClick(form.List1->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(rowTexts(*form.Flex),
                 (QStringList{u" 单选题||||||5|||"_s,
                              u"|01-力学|01-运动|2|高一|5|2||%1|5"_s.arg(idRange(1, 5)),
                              u"|03-光学|01-反射|4|高二|20|3||%1|"_s.arg(idRange(400, 419))}));
        // (2 x 2 + 3 x 4) / 5
        QCOMPARE(totals(form), (Totals{u"5"_s, u"10"_s, u"3.2"_s}));
        QCOMPARE(form.windowTitle(), u"Ombrel题库智能组卷>>组卷策略文件：B卷.obzj"_s);
    }

    // After applying, the next row added by hand is drawn from the window's own choice, not from
    // the strategy's last line.
    void addingAfterApplying()
    {
        QVERIFY(QDir().mkpath(zujuan()));
        writeText(zujuan() + u"/c.obzj"_s,
                  u" 判断题\r\n01-力学\t<不限>\t<不限>\t<不限>\t1\t  \t  \t3\r\n\r\n"_s);
        Form2 &form = m_fixture.load();
        form.Tree1_NodeClick(form.Tree1->findNode(u"02-电学"_s));
        pickText(*form.CTTX, u"单选题"_s);
        QCOMPARE(form.Label1->text(), u"250"_s);
        form.List1->setCurrentRow(0);
        form.Command5_Click();
        QCOMPARE(form.Flex->rows(), 3);
        form.Command1_Click();
        QCOMPARE(rowTexts(*form.Flex).mid(2),
                 (QStringList{u" 单选题||||||1|||"_s,
                              u"|02-电学|<不限>|<不限>|<不限>|250|1||%1|"_s.arg(
                                  idRange(100, 349))}));
    }

    // The public row adder appends one row and adds its points to the total score.
    void addrowAddsItsPoints()
    {
        Form2 &form = m_fixture.load();
        QCOMPARE(form.addrow(u"03-光学\t01-反射\t4\t高二\t7\t  \t  \t1"_s, u"单选题"_s), 7);
        QCOMPARE(form.lblZongFen->text(), u"7"_s);
        QCOMPARE(form.addrow(u"03-光学\t01-反射\t4\t高二\t3\t  \t  \t5"_s, u"单选题"_s), 3);
        QCOMPARE(form.lblZongFen->text(), u"22"_s);
        QCOMPARE(form.addrow(u"03-光学\t01-反射\t4\t高二\t2"_s, u"单选题"_s), 2);
        QCOMPARE(form.addrow(u"03-光学\t01-反射\t4\t高二\t21\t  \t  \t5"_s, u"单选题"_s), 0);
        QCOMPARE(form.lblZongFen->text(), u"22"_s);
        QCOMPARE(rowTexts(*form.Flex),
                 (QStringList{u"|03-光学|01-反射|4|高二|20|7||%1|1"_s.arg(idRange(400, 419)),
                              u"|03-光学|01-反射|4|高二|20|3||%1|5"_s.arg(idRange(400, 419)),
                              u"|03-光学|01-反射|4|高二|20|2||%1|"_s.arg(idRange(400, 419))}));
    }

    // The header rows of an applied strategy: the type and count columns styled, the score
    // column not; detail rows keep the plain look.
    void appliedHeadersLook()
    {
        QVERIFY(QDir().mkpath(zujuan()));
        writeText(zujuan() + u"/look.obzj"_s,
                  u"  判断题  \r\n01-力学\t<不限>\t<不限>\t<不限>\t1\t  \t  \t3\r\n"
                  u" 单选题\r\n03-光学\t<不限>\t<不限>\t<不限>\t30\t  \t  \t2\r\n\r\n"_s);
        Form2 &form = m_fixture.load();
        form.List1->setCurrentRow(0);
        form.Command5_Click();
        Grid &grid = *form.Flex;
        QCOMPARE(grid.rows(), 4);
        for (int header : {1, 3}) {
            grid.setRow(header);
            grid.setCol(1);
            QCOMPARE(grid.cellForeColor(), quint32(0x993300));
            QVERIFY(grid.cellFontBold());
            grid.setCol(7);
            QCOMPARE(grid.cellForeColor(), quint32(0xFF0000));
            QVERIFY(grid.cellFontBold());
            QCOMPARE(grid.cellAlignment(), Grid::AlignCenterCenter);
            grid.setCol(10);
            QVERIFY(!grid.cellFontBold());
        }
        grid.setRow(2);
        grid.setCol(1);
        QVERIFY(!grid.cellFontBold());
    }

    // A strategy that cannot be read is reported with its file; grid, totals and caption stay as
    // they were.
    void unreadableStrategyChangesNothing()
    {
        QVERIFY(QDir().mkpath(zujuan()));
        writeText(zujuan() + u"/gone.obzj"_s, u" 单选题\r\n\r\n"_s);
        Form2 &form = m_fixture.load();
        composeTwoGroups(form);
        const QStringList rows = rowTexts(*form.Flex);
        const QString caption = form.windowTitle();
        QVERIFY(QFile::remove(zujuan() + u"/gone.obzj"_s));
        form.List1->setCurrentRow(0);
        form.Command5_Click();
        QCOMPARE(m_fixture.boxes.records().size(), 1);
        QVERIFY(m_fixture.boxes.records().at(0).text.startsWith(u"组卷策略文件读取失败！\r\n"_s
                                                                + zujuan() + u"/gone.obzj\r\n"_s));
        QCOMPARE(rowTexts(*form.Flex), rows);
        QCOMPARE(totals(form), (Totals{u"3"_s, u"13"_s, u"-"_s}));
        QCOMPARE(form.windowTitle(), caption);
    }

    // Delete removes the selected strategy's file and entry without a question; a file that is
    // gone is reported and its entry stays.
    void deleteWithoutAQuestion()
    {
        QVERIFY(QDir().mkpath(zujuan()));
        writeText(zujuan() + u"/a.obzj"_s, u" 单选题\r\n\r\n"_s);
        writeText(zujuan() + u"/b.obzj"_s, u" 单选题\r\n\r\n"_s);
        Form2 &form = m_fixture.load();
        form.Command6_Click(); // nothing selected
        QCOMPARE(listed(*form.List1), (QStringList{u"a"_s, u"b"_s}));
        form.List1->setCurrentRow(1);
        form.Command6_Click();
        QVERIFY(m_fixture.boxes.records().isEmpty());
        QCOMPARE(listed(*form.List1), QStringList{u"a"_s});
        QVERIFY(!QFile::exists(zujuan() + u"/b.obzj"_s));
        QVERIFY(QFile::exists(zujuan() + u"/a.obzj"_s));

        QVERIFY(QFile::remove(zujuan() + u"/a.obzj"_s));
        form.List1->setCurrentRow(0);
        form.Command6_Click();
        QCOMPARE(m_fixture.boxes.records().size(), 1);
        QVERIFY(m_fixture.boxes.records().at(0).text.startsWith(u"组卷策略文件删除失败！"_s));
        QCOMPARE(listed(*form.List1), QStringList{u"a"_s});
    }

    // After a deletion no entry is left selected: a second press deletes nothing.
    void aSecondDeletePressDeletesNothing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("first") << 0 << QStringList{u"b"_s, u"c"_s};
        QTest::newRow("middle") << 1 << QStringList{u"a"_s, u"c"_s};
        QTest::newRow("last") << 2 << QStringList{u"a"_s, u"b"_s};
    }
    void aSecondDeletePressDeletesNothing()
    {
        QFETCH(int, row);
        QFETCH(QStringList, left);
        QVERIFY(QDir().mkpath(zujuan()));
        for (const QString &name : {u"a"_s, u"b"_s, u"c"_s})
            writeText(zujuan() + u'/' + name + u".obzj"_s, u" 单选题\r\n\r\n"_s);
        Form2 &form = m_fixture.load();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(listed(*form.List1), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        form.List1->setCurrentRow(row);
        QTest::mouseClick(form.Command6, Qt::LeftButton);
        QCOMPARE(listed(*form.List1), left);
        QVERIFY(form.List1->selectedItems().isEmpty());
        QTest::mouseClick(form.Command6, Qt::LeftButton);
        QCOMPARE(listed(*form.List1), left);
        QCOMPARE(QDir(zujuan()).entryList(QDir::Files),
                 (QStringList{left.at(0) + u".obzj"_s, left.at(1) + u".obzj"_s}));
        QVERIFY(m_fixture.boxes.records().isEmpty());
    }

    // A list entry that is no plain name reaches no file outside "zujuan": apply and delete
    // refuse it with the box that names the characters.
    void entriesStayInsideTheFolder_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("parent") << u"../x"_s;
        QTest::newRow("backslash parent") << u"..\\x"_s;
    }
    void entriesStayInsideTheFolder()
    {
        QFETCH(QString, entry);
        QVERIFY(QDir().mkpath(zujuan()));
        const QString outside = m_fixture.folder() + u"/x.obzj"_s;
        writeText(outside, u" 单选题\r\n01-力学\t<不限>\t<不限>\t<不限>\t1\r\n\r\n"_s);
        Form2 &form = m_fixture.load();
        form.List1->addItem(entry);
        form.List1->setCurrentRow(0);
        form.Command5_Click();
        form.Command6_Click();
        QCOMPARE(m_fixture.boxes.records().size(), 2);
        QCOMPARE(m_fixture.boxes.records().at(0).text, kChars);
        QCOMPARE(m_fixture.boxes.records().at(1).text, kChars);
        QVERIFY(QFile::exists(outside));
        QCOMPARE(form.Flex->rows(), 1);
        QCOMPARE(listed(*form.List1), QStringList{entry});
    }

private:
    CompositionFixture m_fixture;
};

QTEST_MAIN(tst_Form2Strategies)
#include "tst_form2strategies.moc"
