/*
 * Checks how the detail lines of a saved strategy become selection rows, against a question bank
 * built once in a temporary folder. initTestCase opens the bank and its pool of questions, and the
 * tests share both through m_bank. addsOrDropsADetailLine hands one line at a time to addrow and
 * compares count, points and row text. roundTrip writes rows to a strategy file, reads the lines
 * back and applies them with load, while headersOfAppliedGroups gives load its lines directly. A
 * filter that a test sets on the pool stays set for the tests after it.
 */
#include "server/composition/strategyrows.h"

#include "platform/settingsstore.h"
#include "server/bankschema.h"
#include "server/composition/strategyfile.h"
#include "server/questionbank.h"

#include "selectiontestrows.h"
#include "strategypool.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString &kQuoted = kQuotedChapter;

// The ten texts of a row (type to score), joined by "|".
QString rowText(const SelectionRow &row)
{
    // An empty cell still takes its place between two bars, so a detail row begins with a bar for
    // its empty type cell, and a value in the wrong column shows up as a difference.
    return QStringList{row.type,
                       row.chapter,
                       row.section,
                       row.difficulty,
                       row.level,
                       row.matches,
                       row.count,
                       row.idsSel,
                       row.ids,
                       row.score}
        .join(u'|');
}

QStringList rowTexts(const SelectionRows &rows)
{
    QStringList texts;
    for (const SelectionRow &row : rows)
        texts.append(rowText(row));
    return texts;
}

} // namespace

class tst_StrategyRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        SettingsStore::setRootFolder(m_dir.filePath(u"settings"_s));
        m_bankFolder = m_dir.filePath(u"bank"_s);
        QVERIFY(makeCompositionBank(m_bankFolder, strategyBank()));
        QVERIFY2(m_bank.open(m_bankFolder + u"\\obqbpro.mdb"_s),
                 qPrintable(m_bank.lastError().text));
        QVERIFY(m_bank.rsMain().open(m_bank.bankCnn(),
                                     bankschema::selectQuestions(
                                         u"where 屏蔽标志=0 and 选取标志=1"_s)));
        QCOMPARE(m_bank.rsMain().recordCount(), 281);
    }

    void addsOrDropsADetailLine_data()
    {
        // A line holds chapter, section, difficulty, level, count, two further fields and score,
        // parted by tabs. In the expected row the matches come before the count. Points are count
        // times score: 2 questions at 5 give 10.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<QString>("row"); // columns 1 to 10 joined by "|"; empty when dropped

        QTest::newRow("all fields")
            << u"01-力学\t01-运动\t2\t高一\t2\t  \t  \t5"_s << u"单选题"_s << 2 << qint64(10)
            << u"|01-力学|01-运动|2|高一|5|2||%1|5"_s.arg(idRange(1, 5));
        QTest::newRow("5 fields without score")
            << u"01-力学\t01-运动\t2\t高一\t2"_s << u"单选题"_s << 2 << qint64(0)
            << u"|01-力学|01-运动|2|高一|5|2||%1|"_s.arg(idRange(1, 5));
        QTest::newRow("empty score")
            << u"01-力学\t01-运动\t2\t高一\t3\t  \t  \t"_s << u"单选题"_s << 3 << qint64(0)
            << u"|01-力学|01-运动|2|高一|5|3||%1|"_s.arg(idRange(1, 5));
        // The chapter has seven questions of this type, ids 1 to 7. Id 8 is in the same chapter
        // but of type 判断题, so it appears only where the group has that type.
        QTest::newRow("any section, difficulty, level")
            << u"01-力学\t<不限>\t<不限>\t<不限>\t7\t  \t  \t2"_s << u"单选题"_s << 7 << qint64(14)
            << u"|01-力学|<不限>|<不限>|<不限>|7|7||%1|2"_s.arg(idRange(1, 7));
        QTest::newRow("sub-section")
            << u"01-力学\t02-牛顿\\01-定律\t3\t高二\t1\t  \t  \t4"_s << u"单选题"_s << 1
            << qint64(4) << u"|01-力学|02-牛顿\\01-定律|3|高二|2|1|| 6 7 |4"_s;
        // The star stands for the rest of the section name: ids 1 to 5 in 01-运动 match, while 6 and
        // 7 in 02-牛顿 do not.
        QTest::newRow("section wildcard")
            << u"01-力学\t01-*\t<不限>\t<不限>\t1"_s << u"单选题"_s << 1 << qint64(0)
            << u"|01-力学|01-*|<不限>|<不限>|5|1||%1|"_s.arg(idRange(1, 5));
        QTest::newRow("type of the group")
            << u"01-力学\t<不限>\t<不限>\t<不限>\t1\t  \t  \t3"_s << u"判断题"_s << 1 << qint64(3)
            << u"|01-力学|<不限>|<不限>|<不限>|1|1|| 8 |3"_s;
        // With 250 matches a count of 100 is kept and 101, further down, is dropped, so the limit
        // lies on the count itself and not on the size of the pool.
        QTest::newRow("100 of 250 kept")
            << u"02-电学\t<不限>\t<不限>\t<不限>\t100\t  \t  \t1"_s << u"单选题"_s << 100
            << qint64(100)
            << u"|02-电学|<不限>|<不限>|<不限>|250|100||%1|1"_s.arg(idRange(100, 349));
        QTest::newRow("20 of 20 kept")
            << u"03-光学\t01-反射\t4\t高二\t20\t  \t  \t2"_s << u"单选题"_s << 20 << qint64(40)
            << u"|03-光学|01-反射|4|高二|20|20||%1|2"_s.arg(idRange(400, 419));
        QTest::newRow("score above 10 kept")
            << u"03-光学\t01-反射\t4\t高二\t3\t  \t  \t12"_s << u"单选题"_s << 3 << qint64(36)
            << u"|03-光学|01-反射|4|高二|20|3||%1|12"_s.arg(idRange(400, 419));
        QTest::newRow("quotes in names")
            << (kQuoted + u"\ta'b\t5\tx\"y'z\t2\t  \t  \t10"_s) << u"判断题"_s << 2 << qint64(20)
            << (u"|"_s + kQuoted + u"|a'b|5|x\"y'z|2|2|| 500 501 |10"_s);

        const QString dropped;
        // Asking for more than the pool holds drops the whole line; the count is not lowered to
        // the 20 questions that match.
        QTest::newRow("30 of 20 dropped") << u"03-光学\t<不限>\t<不限>\t<不限>\t30\t  \t  \t2"_s
                                          << u"单选题"_s << 0 << qint64(0) << dropped;
        QTest::newRow("101 of 250 dropped") << u"02-电学\t<不限>\t<不限>\t<不限>\t101\t  \t  \t1"_s
                                            << u"单选题"_s << 0 << qint64(0) << dropped;
        QTest::newRow("chapter begins with <")
            << u"<所有章>\t<不限>\t<不限>\t<不限>\t1\t  \t  \t1"_s << u"单选题"_s << 0 << qint64(0)
            << dropped;
        QTest::newRow("4 fields") << u"01-力学\t01-运动\t2\t高一"_s << u"单选题"_s << 0 << qint64(0)
                                  << dropped;
        QTest::newRow("no match") << u"09-热学\t<不限>\t<不限>\t<不限>\t1"_s << u"单选题"_s << 0
                                  << qint64(0) << dropped;
        QTest::newRow("section matches in full only")
            << u"01-力学\t01\t<不限>\t<不限>\t1"_s << u"单选题"_s << 0 << qint64(0) << dropped;
        // Five questions here pass the flags the pool was opened with. Asking for six would
        // succeed if an excluded one were counted too.
        QTest::newRow("blocked and unusable questions are no matches")
            << u"01-力学\t01-运动\t2\t高一\t6"_s << u"单选题"_s << 0 << qint64(0) << dropped;
        QTest::newRow("count not a number") << u"01-力学\t01-运动\t2\t高一\tabc\t  \t  \t5"_s
                                            << u"单选题"_s << 0 << qint64(0) << dropped;
        QTest::newRow("count 0") << u"01-力学\t01-运动\t2\t高一\t0\t  \t  \t5"_s << u"单选题"_s << 0
                                 << qint64(0) << dropped;
        QTest::newRow("negative count") << u"01-力学\t01-运动\t2\t高一\t-2\t  \t  \t5"_s
                                        << u"单选题"_s << 0 << qint64(0) << dropped;
        QTest::newRow("difficulty not a number")
            << u"01-力学\t01-运动\t2' or '1\t高一\t1"_s << u"单选题"_s << 0 << qint64(0) << dropped;
        QTest::newRow("difficulty 0")
            << u"01-力学\t01-运动\t0\t高一\t1"_s << u"单选题"_s << 0 << qint64(0) << dropped;
        // The level is compared as plain text. If its quote ended the string in a condition, the
        // rest would match any level and the line would be kept.
        QTest::newRow("quote does not widen the level")
            << (kQuoted + u"\ta'b\t5\tx\" or \"1\t1"_s) << u"判断题"_s << 0 << qint64(0) << dropped;
    }
    void addsOrDropsADetailLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, type);
        QFETCH(int, count);
        QFETCH(qint64, points);
        QFETCH(QString, row);

        const strategyrows::AddedRow added = strategyrows::addrow(m_bank.rsMain(), line, type);
        QCOMPARE(added.count, count);
        QCOMPARE(added.points, points);
        QCOMPARE(added.row.has_value(), !row.isEmpty());
        if (added.row)
            QCOMPARE(rowText(*added.row), row);
    }

    // Rows first made with a date restriction, saved and applied to the unchanged bank: the
    // same chapters, sections, difficulties, levels, counts and scores; matches and id pools from
    // the whole pool; each header with its group's total.
    void roundTrip()
    {
        // The first detail line was made from three questions, ids 3 to 5. Applying it must give 5
        // matches and ids 1 to 5, while its count of 2 and score of 5 stay.
        const SelectionRows made = selectionRows({
            u"\t 单选题\t\t\t\t\t3"_s,
            u"\t\t01-力学\t01-运动\t2\t高一\t3\t2\t\t 3 4 5 \t5"_s,
            u"\t\t01-力学\t<不限>\t3\t<不限>\t2\t1\t\t 6 7 "_s,
            u"\t 判断题\t\t\t\t\t2\t\t\t10"_s,
            u"\t\t"_s + kQuoted + u"\ta'b\t5\tx\"y'z\t2\t2\t\t 500 501 \t10"_s,
        });
        QDir().mkpath(m_dir.filePath(u"bank/zujuan"_s));
        const QString zjname = strategyfile::path(m_bankFolder + u'\\', u"期中"_s);
        QVERIFY(strategyfile::write(made, zjname).ok);
        const auto lines = strategyfile::readLines(zjname);
        QVERIFY(lines);

        // None of the applied chapters is 02-电学, so load finds questions only if it looks past
        // this filter. The 250 records counted at the end show that the filter is in force again.
        QVERIFY(m_bank.rsMain().setFilter(RowFilter().equals(u"章"_s, u"02-电学"_s)));
        const strategyrows::Loaded applied = strategyrows::load(m_bank.rsMain(), *lines);
        // The three detail lines ask for 2 + 1 + 2 questions. Their points are 2 × 5, nothing for
        // the line without a score, and 2 × 10, which makes 30.
        QCOMPARE(applied.count, qint64(5));
        QCOMPARE(applied.points, qint64(30));
        const QStringList expected = {
            u" 单选题||||||3|||"_s,
            u"|01-力学|01-运动|2|高一|5|2||%1|5"_s.arg(idRange(1, 5)),
            u"|01-力学|<不限>|3|<不限>|2|1|| 6 7 |"_s,
            u" 判断题||||||2|||"_s,
            u"|"_s + kQuoted + u"|a'b|5|x\"y'z|2|2|| 500 501 |10"_s,
        };
        QCOMPARE(rowTexts(applied.rows), expected);
        // The pool is filtered as before applying.
        QCOMPARE(m_bank.rsMain().recordCount(), 250);
    }

    // Header rows: the line as read in the type cell, the trimmed line as the type; a group whose
    // lines are all dropped keeps an empty count.
    void headersOfAppliedGroups()
    {
        const QStringList lines = {
            u"  判断题  "_s,
            u"01-力学\t<不限>\t<不限>\t<不限>\t1\t  \t  \t3"_s,
            u" 单选题"_s,
            u"03-光学\t<不限>\t<不限>\t<不限>\t30\t  \t  \t2"_s,
        };
        // After roundTrip the pool still carries its 02-电学 filter, and id 8 of 01-力学 is found all
        // the same. The line under 单选题 asks for 30 of 20 questions, so that header stands alone.
        const strategyrows::Loaded loaded = strategyrows::load(m_bank.rsMain(), lines);
        QCOMPARE(loaded.count, qint64(1));
        QCOMPARE(loaded.points, qint64(3));
        QCOMPARE(rowTexts(loaded.rows),
                 (QStringList{u"  判断题  ||||||1|||"_s,
                              u"|01-力学|<不限>|<不限>|<不限>|1|1|| 8 |3"_s,
                              u" 单选题|||||||||"_s}));
    }

private:
    // Members are destroyed in reverse order, so the bank goes before the folder holding its file
    // is removed. Keep m_dir declared ahead of m_bank.
    QTemporaryDir m_dir;
    QString m_bankFolder;
    QuestionBank m_bank;
};

QTEST_GUILESS_MAIN(tst_StrategyRows)
#include "tst_strategyrows.moc"
