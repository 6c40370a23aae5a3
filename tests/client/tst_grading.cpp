/*
 * Checks the grading of a finished paper: marks, total score and list of wrong questions, then the
 * text made from that result, the rounding, the reading of the key file and the choice of question
 * types that are graded. The main test builds grid rows from a small paper, lets gradePaper change
 * them in place, and compares the mark and key columns along with the returned result. Most cases
 * are data rows, so a new rule usually needs only another row. An empty answer and a single blank
 * are different values throughout.
 */
#include "client/grading.h"

#include "client/stationgrid.h"
#include "common/gbk.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One question row of a paper: what grading reads.
struct Question
{
    // A wrong question is reported by this id, not by its row number.
    QString id;
    // Kept as text like the grid cell, so a fraction or something that is no number can be tested.
    QString score;
    QString type;
    QString answer; // " " for a question never left
};
using Paper = QList<Question>;

// The question rows as the station fills them from the paper index: column 0 and the unfilled
// columns one blank, the key column a blank until grading.
QList<QStringList> rowsOf(const Paper &paper)
{
    QList<QStringList> rows;
    int number = 0;
    for (const Question &q : paper) {
        ++number;
        // Every cell starts as a blank, so the mark and key columns hold one until gradePaper
        // writes to them.
        QStringList cells(stationgrid::ColumnCount, u" "_s);
        cells[stationgrid::QuestionId] = q.id;
        cells[stationgrid::Number] = QString::number(number);
        cells[stationgrid::Score] = q.score;
        cells[stationgrid::Answer] = q.answer;
        cells[stationgrid::Type] = q.type;
        cells[stationgrid::FileName] = u"#q%1"_s.arg(number);
        rows.append(cells);
    }
    return rows;
}

// One column from top to bottom, so that all marks can be compared in a single step.
QStringList column(const QList<QStringList> &rows, int col)
{
    QStringList texts;
    for (const QStringList &cells : rows)
        texts.append(cells.at(col));
    return texts;
}

} // namespace

// Lets a Paper travel through the test data table. It has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Paper)

class tst_Grading : public QObject
{
    Q_OBJECT

private slots:
    void gradePaper_data()
    {
        QTest::addColumn<Paper>("paper");
        QTest::addColumn<QStringList>("key");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("wrongList");

        QTest::newRow("choice AC right")
            << Paper{{u"11"_s, u"5"_s, u"多选题"_s, u"AC"_s}} << QStringList{u"AC"_s}
            << QStringList{u"√"_s} << 5 << QString();
        // The question was left with nothing chosen, so the answer is empty. It counts as wrong,
        // and its id enters the list followed by a comma, even when it is the only one.
        QTest::newRow("nothing ticked against a key")
            << Paper{{u"12"_s, u"5"_s, u"单选题"_s, QString()}} << QStringList{u"B"_s}
            << QStringList{u"×"_s} << 0 << u"12,"_s;
        QTest::newRow("true/false left without a choice against 错")
            << Paper{{u"13"_s, u"2"_s, u"判断题"_s, u"错"_s}} << QStringList{u"错"_s}
            << QStringList{u"√"_s} << 2 << QString();
        QTest::newRow("是非 graded like 判断")
            << Paper{{u"14"_s, u"2"_s, u"是非题"_s, u"错"_s}} << QStringList{u"对"_s}
            << QStringList{u"×"_s} << 0 << u"14,"_s;
        QTest::newRow("never shown keeps its blank")
            << Paper{{u"15"_s, u"3"_s, u"单选题"_s, u" "_s}} << QStringList{u"A"_s}
            << QStringList{u"×"_s} << 0 << u"15,"_s;
        // Answers are compared exactly, so AC does not match ac.
        QTest::newRow("letter case counts")
            << Paper{{u"16"_s, u"3"_s, u"多选题"_s, u"AC"_s}} << QStringList{u"ac"_s}
            << QStringList{u"×"_s} << 0 << u"16,"_s;
        // An empty key gives "?" with no points and no entry in the wrong list. Question 18 shows
        // why this must be decided before comparing: its empty answer equals the empty key and
        // would otherwise earn 3 points.
        QTest::newRow("empty key")
            << Paper{{u"17"_s, u"3"_s, u"单选题"_s, u"A"_s},
                     {u"18"_s, u"3"_s, u"单选题"_s, QString()}}
            << QStringList{QString(), QString()} << QStringList{u"?"_s, u"?"_s} << 0 << QString();
        // These types get "-" whatever the key says, and are neither scored nor listed as wrong.
        // Their key is still copied into the row.
        QTest::newRow("not objective")
            << Paper{{u"19"_s, u"10"_s, u"简答题"_s, QString()},
                     {u"20"_s, u"4"_s, u"填空题"_s, u" "_s}}
            << QStringList{u"text"_s, u"x"_s} << QStringList{u"-"_s, u"-"_s} << 0 << QString();
        // Rows without a key line keep the blank, which is no empty key: only the blank of a
        // question never shown matches it.
        QTest::newRow("short key file")
            << Paper{{u"21"_s, u"1"_s, u"单选题"_s, u"A"_s},
                     {u"22"_s, u"1"_s, u"单选题"_s, u"B"_s},
                     {u"23"_s, u"1"_s, u"单选题"_s, u" "_s}}
            << QStringList{u"A"_s} << QStringList{u"√"_s, u"×"_s, u"√"_s} << 2 << u"22,"_s;
        // Three keys for one question: the first is used, and no rows are added for the rest.
        QTest::newRow("extra key lines ignored")
            << Paper{{u"24"_s, u"3"_s, u"单选题"_s, u"D"_s}} << QStringList{u"D"_s, u"A"_s, u"B"_s}
            << QStringList{u"√"_s} << 3 << QString();
        // The total is rounded after every question: 0 + 2.5 gives 2, then 2 + 2.5 = 4.5 gives 4.
        // Rounding only the final sum would give 5.
        QTest::newRow("halves to even after each addition")
            << Paper{{u"25"_s, u"2.5"_s, u"单选题"_s, u"A"_s},
                     {u"26"_s, u"2.5"_s, u"单选题"_s, u"B"_s}}
            << QStringList{u"A"_s, u"B"_s} << QStringList{u"√"_s, u"√"_s} << 4 << QString();
        // 1.5 rounds to 2, and 2 + 1 gives 3. Rounding the sum of 2.5 once at the end would give
        // 2.
        QTest::newRow("half rounds up to even")
            << Paper{{u"27"_s, u"1.5"_s, u"单选题"_s, u"A"_s},
                     {u"28"_s, u"1"_s, u"单选题"_s, u"B"_s}}
            << QStringList{u"A"_s, u"B"_s} << QStringList{u"√"_s, u"√"_s} << 3 << QString();
        // The list follows the rows, not the size of the ids. AB against ABC earns nothing, as
        // there are no part marks, so the 5 points come from question 9 alone.
        QTest::newRow("wrong ids in grid order")
            << Paper{{u"17"_s, u"5"_s, u"单选题"_s, u"A"_s},
                     {u"9"_s, u"5"_s, u"单选题"_s, u"A"_s},
                     {u"4"_s, u"5"_s, u"多选题"_s, u"AB"_s},
                     {u"230"_s, u"5"_s, u"判断题"_s, u"错"_s}}
            << QStringList{u"B"_s, u"A"_s, u"ABC"_s, u"对"_s}
            << QStringList{u"×"_s, u"√"_s, u"×"_s, u"×"_s} << 5 << u"17,4,230,"_s;
        // The answer is still marked right and stays out of the wrong list; only its points are
        // lost.
        QTest::newRow("score not a number counts 0")
            << Paper{{u"29"_s, u"abc"_s, u"单选题"_s, u"A"_s}} << QStringList{u"A"_s}
            << QStringList{u"√"_s} << 0 << QString();
    }
    void gradePaper()
    {
        QFETCH(Paper, paper);
        QFETCH(QStringList, key);
        QFETCH(QStringList, marks);
        QFETCH(int, score);
        QFETCH(QString, wrongList);

        // gradePaper writes into these rows, so they are checked after the call as well as the
        // result.
        QList<QStringList> rows = rowsOf(paper);
        const grading::Result result = grading::gradePaper(rows, key);
        QCOMPARE(column(rows, stationgrid::Mark), marks);
        QCOMPARE(result.score, score);
        QCOMPARE(result.wrongList, wrongList);
        QCOMPARE(rows.size(), paper.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            // Rows past the end of the key list must keep their blank, not receive an empty
            // string, since an empty key is graded differently.
            const QString expected = r < key.size() ? key.at(r) : u" "_s;
            QCOMPARE(rows.at(r).at(stationgrid::Key), expected);
        }
    }

    void scoreArgument()
    {
        QCOMPARE(grading::scoreArgument({85, u"17,4,230,"_s}), u"85\t17,4,230,"_s);
        // The tab stays even when no question is wrong, so the text always has two fields.
        QCOMPARE(grading::scoreArgument({0, QString()}), u"0\t"_s);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("expected");
        // An exact half goes to the even neighbour: 2.5 down to 2, 3.5 up to 4. 2.6 is no tie and
        // rounds as usual.
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("4.5") << 4.5 << 4;
        QTest::newRow("2.6") << 2.6 << 3;
        // Negative halves go to the even neighbour too, so -2.5 becomes -2 and -3.5 becomes -4.
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("-3.5") << -3.5 << -4;
        // Beyond the range of int the result stops at the largest value instead of overflowing.
        QTest::newRow("huge") << 1e12 << 2147483647;
    }
    void roundHalfEven()
    {
        QFETCH(double, x);
        QFETCH(int, expected);
        QCOMPARE(grading::roundHalfEven(x), expected);
    }

    // The key file as the server writes it: GBK, CR LF after every line.
    void readKeyFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"123_key.txt"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Blanks around a key are trimmed, but the one inside the last line stays. The empty third
        // line must remain as an empty entry, or every key after it would move up to the wrong
        // question. The final CR LF adds no entry.
        file.write(gbk::encode(u"  AC \r\n对\r\n\r\n答案 文本\r\n"_s));
        // Closing writes out the buffered bytes before readKeyFile opens the same path.
        file.close();
        QCOMPARE(grading::readKeyFile(path),
                 (QStringList{u"AC"_s, u"对"_s, QString(), u"答案 文本"_s}));
        // A missing file gives an empty list rather than an error.
        QCOMPARE(grading::readKeyFile(dir.filePath(u"missing.txt"_s)), QStringList());
    }

    void isObjective_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("objective");
        QTest::newRow("单选题") << u"单选题"_s << true;
        QTest::newRow("多选题") << u"多选题"_s << true;
        QTest::newRow("判断题") << u"判断题"_s << true;
        QTest::newRow("是非题") << u"是非题"_s << true;
        // A fill-in question has a key but is not graded here, which is why gradePaper marks it
        // "-".
        QTest::newRow("填空题") << u"填空题"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void isObjective()
    {
        QFETCH(QString, type);
        QFETCH(bool, objective);
        QCOMPARE(grading::isObjective(type), objective);
    }
};

// No widgets are used, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_Grading)
#include "tst_grading.moc"
