/*
 * Checks how scores become dated text files in the record folder and how they are read back.
 * Records built from TAB-separated lines go to scorerecord::write with a fixed day, and the
 * outcome is judged by exact bytes, by the folder listing or by scorerecord::read.
 * scorerecord::save takes no day and is judged by the message box it raises. One test sends the
 * records through the session and the score grid first, to show that the order on screen reaches
 * the file.
 */
#include "server/scorerecord.h"

#include "common/gbk.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "server/flextools.h"
#include "server/sessiongrids.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Score records from lines of six TAB-separated fields.
QList<ScoreRecord> records(const QStringList &rows)
{
    QList<ScoreRecord> result;
    for (const QString &row : rows) {
        // Each row needs five TABs, or at() runs past the end. split keeps empty parts, so a row
        // ending in a TAB still gives a sixth, empty field.
        const QStringList f = row.split(u'\t');
        result.append({f.at(0), f.at(1), f.at(2), f.at(3).toInt(), f.at(4), f.at(5)});
    }
    return result;
}

// A file that cannot be opened gives an empty array, so a missing record shows up as a failed
// comparison.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fixed day makes the file names predictable: each one written with it starts with 2026-03-07.
const QDate kDay(2026, 3, 7);

} // namespace

class tst_ScoreRecord : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        // The application folder ends in a backslash, so write has to turn such a path into one
        // this system can open.
        m_appDir = m_dir->path() + u'\\';
    }

    // The record's bytes: GBK, six TAB-separated cells per row, CR LF, no header line; the
    // wrong-answer list keeps its trailing ",".
    void writesTheRecords()
    {
        const QList<ScoreRecord> scores
            = records({u"m01\t1001\t张三\t0\t95\t12,30,"_s, u"m02\t1002\t李四\t1\t100\t"_s});
        const auto result = scorerecord::write(scores, m_appDir, u"期中考试"_s, kDay);
        QVERIFY2(result.ok, qPrintable(result.error));
        // The reported path keeps the backslashes, while the file itself is looked up with slashes
        // on the next line.
        QCOMPARE(result.path, m_appDir + u"成绩记录\\2026-03-07期中考试.txt"_s);
        const QString file = m_dir->filePath(u"成绩记录/2026-03-07期中考试.txt"_s);
        QCOMPARE(contents(file),
                 gbk::encode(u"m01\t1001\t张三\t0\t95\t12,30,\r\nm02\t1002\t李四\t1\t100\t\r\n"_s));
        const auto lines = scorerecord::read(file);
        QVERIFY(lines);
        // The CR LF after the last row does not count as a further, empty row.
        QCOMPARE(lines->size(), 2);
        QCOMPARE(lines->at(0).size(), 6);
        QCOMPARE(lines->at(0).at(5), u"12,30,"_s);
    }

    // A TAB or line break inside a cell (a station named so) neither shifts the columns nor
    // splits the row: every line of the record keeps its six fields.
    void cellsKeepTheirColumns()
    {
        QList<ScoreRecord> scores = records({u"m01\t1001\tx\t0\t95\t3,"_s});
        // Set after the fact because records() splits at TABs and could not take one inside a
        // field.
        scores[0].machine = u"A\t01"_s;
        scores[0].name = u"张\r\n三"_s;
        const auto result = scorerecord::write(scores, m_appDir, u"t"_s, kDay);
        QVERIFY2(result.ok, qPrintable(result.error));
        const QString file = m_dir->filePath(u"成绩记录/2026-03-07t.txt"_s);
        // Each offending character becomes one blank, so CR LF leaves two between the parts of the
        // name.
        QCOMPARE(contents(file), gbk::encode(u"A 01\t1001\t张  三\t0\t95\t3,\r\n"_s));
        const auto lines = scorerecord::read(file);
        QVERIFY(lines);
        QCOMPARE(lines->size(), 1);
        QCOMPARE(lines->at(0).size(), 6);
        QCOMPARE(lines->at(0).at(4), u"95"_s);
    }

    void twoSavesOnOneDay_data()
    {
        QTest::addColumn<QString>("secondTitle");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("same title: replaced") << u"期中"_s << QStringList{u"2026-03-07期中.txt"_s};
        QTest::newRow("another title: both stay")
            << u"期末"_s << QStringList{u"2026-03-07期中.txt"_s, u"2026-03-07期末.txt"_s};
        QTest::newRow("empty title: the date alone")
            << QString() << QStringList{u"2026-03-07.txt"_s, u"2026-03-07期中.txt"_s};
    }

    void twoSavesOnOneDay()
    {
        QFETCH(QString, secondTitle);
        QFETCH(QStringList, files);
        QList<ScoreRecord> scores = records({u"m01\t1001\ta\t0\t50\t"_s});
        QVERIFY(scorerecord::write(scores, m_appDir, u"期中"_s, kDay).ok);
        // The second save holds both rows. With the same title the file must end with 2 lines;
        // appending to the first save would leave 3.
        scores += records({u"m02\t1002\tb\t1\t60\t"_s});
        QVERIFY(scorerecord::write(scores, m_appDir, secondTitle, kDay).ok);

        QDir folder(m_dir->filePath(u"成绩记录"_s));
        QStringList names = folder.entryList(QDir::Files);
        // Both lists are sorted the same way, so only the set of names counts and not the order
        // the folder returns.
        names.sort();
        files.sort();
        QCOMPARE(names, files);
        QCOMPARE(contents(folder.filePath(u"2026-03-07"_s + secondTitle + u".txt"_s)).count('\n'),
                 2);
    }

    // The score grid sorted by a header click: the records take its order.
    void sortedGridIsSavedInItsOrder()
    {
        Grid grid;
        grid.resize(600, 200);
        grid.show();
        sessiongrids::prepareScoreGrid(grid, 9135);
        SessionRecords session;
        // Connected before the first score is added, so every change redraws the grid. The session
        // is declared after the grid and destroyed before it, so the lambda never meets a dead
        // grid.
        connect(&session, &SessionRecords::scoresChanged, this, [&] {
            sessiongrids::showScores(grid, session.scores());
        });
        for (const ScoreRecord &score :
             records({u"m1\t30\ta\t0\t1\t"_s, u"m2\t4\tb\t1\t2\t"_s, u"m3\t200\tc\t2\t3\t"_s}))
            session.addScore(score);
        // The point lies 10 to the right of the left edge of column 1, the admission number, and
        // 50 down, inside the header. The result is empty when no header was hit.
        const auto choice = FlexTools().markHeader(grid, grid.colPos(1) + 10, 50);
        QVERIFY(choice);
        // The sort is applied to the session's records, not just to the grid, because the records
        // are what gets saved.
        sessiongrids::sortScores(session, choice->col, choice->order);
        QVERIFY(scorerecord::write(session.scores(), m_appDir, u"t"_s, kDay).ok);
        const auto lines = scorerecord::read(m_dir->filePath(u"成绩记录/2026-03-07t.txt"_s));
        QVERIFY(lines);
        QStringList tickets;
        for (const QStringList &line : *lines)
            tickets.append(line.at(1));
        // 4, 30, 200 rise as numbers; ascending text order would be 200, 30, 4.
        QCOMPARE(tickets, (QStringList{u"4"_s, u"30"_s, u"200"_s}));
    }

    // Whatever the title holds, the record lands in the record folder.
    void titlesStayInsideTheFolder_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        // Only the separators are replaced and the dots stay: "..\..\x" becomes ".._.._x", a plain
        // name that leads nowhere.
        QTest::newRow("backslash and dots") << u"..\\..\\x"_s << u"2026-03-07.._.._x.txt"_s;
        QTest::newRow("slash") << u"/etc/passwd"_s << u"2026-03-07_etc_passwd.txt"_s;
        // The dots follow the date, so the whole is an ordinary name: "2026-03-07" + ".." +
        // ".txt".
        QTest::newRow("dot dot alone") << u".."_s << u"2026-03-07...txt"_s;
        // The _s literal carries its length, so the title goes on past the NUL and all five
        // characters reach write.
        QTest::newRow("NUL and control") << u"a\0b\tc"_s << u"2026-03-07a_b_c.txt"_s;
        // One underscore for each sign: the five after "c" give five underscores.
        QTest::newRow("reserved signs") << u"a:b*c?\"<>|"_s << u"2026-03-07a_b_c_____.txt"_s;
    }

    void titlesStayInsideTheFolder()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        const auto result
            = scorerecord::write(records({u"m\t1\tn\t0\t9\t"_s}), m_appDir, title, kDay);
        QVERIFY2(result.ok, qPrintable(result.error));
        // Exactly one file under the expected name, and none beside the record folder in the
        // application folder.
        QCOMPARE(QDir(m_dir->filePath(u"成绩记录"_s)).entryList(QDir::Files), QStringList{name});
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
    }

    // The save button: no score does nothing; a record that cannot be written is
    // reported with its path, and an earlier record of that name is kept.
    void saveReportsOutcome()
    {
        dialogs::ScriptedResponder responder;
        // With no scores, save has to return before it creates the folder or shows a box.
        scorerecord::save({}, m_appDir, u"x"_s);
        QVERIFY(responder.records().isEmpty());
        QVERIFY(!QDir(m_dir->filePath(u"成绩记录"_s)).exists());

        scorerecord::save(records({u"m\t1\tn\t0\t9\t"_s}), m_appDir, u"x"_s);
        QCOMPARE(responder.records().size(), 1);
        // save dates the record itself, so the expected name is built from today's date.
        const QString name = QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u"x.txt"_s;
        QCOMPARE(responder.records().at(0).text,
                 u"本次考试成绩成功保存到文件：\r\n"_s + m_dir->path() + u"/成绩记录/"_s + name);
        QVERIFY(responder.records().at(0).systemModal());
        QCOMPARE(responder.records().at(0).title, u"Ombrel局域网考试系统 2.0"_s);
    }

    // A record that cannot be written is reported with its path and the reason.
    void failedSaveIsReported_data()
    {
        QTest::addColumn<bool>("folderIsAFile");
        QTest::newRow("a file stands where the folder goes") << true;
        QTest::newRow("a folder stands where the record goes") << false;
    }

    void failedSaveIsReported()
    {
        QFETCH(bool, folderIsAFile);
        const QString name = QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u"x.txt"_s;
        const QString folder = m_dir->filePath(u"成绩记录"_s);
        if (folderIsAFile) {
            // Opening for writing creates an empty file under the folder's name, so the record
            // folder cannot be made.
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            // Here the record folder exists, but a folder already bears the record's name, so no
            // file can be opened there.
            QVERIFY(QDir().mkpath(folder + u'/' + name));
        }
        dialogs::ScriptedResponder responder;
        scorerecord::save(records({u"m\t1\tn\t0\t9\t"_s}), m_appDir, u"x"_s);
        QCOMPARE(responder.records().size(), 1);
        const dialogs::BoxRecord box = responder.records().at(0);
        QVERIFY2(box.text.startsWith(u"考试成绩保存失败！\r\n"_s + m_dir->path() + u"/成绩记录/"_s
                                     + name + u"\r\n"_s),
                 qPrintable(box.text));
        // The 5 stands for "成绩记录/", which the sum leaves out. The sum is then exactly the length
        // of the expected beginning, so a longer text means that a reason follows the path.
        QVERIFY(box.text.size() > (u"考试成绩保存失败！\r\n\r\n"_s + m_appDir + name).size() + 5);
        QCOMPARE(box.icon(), int(dialogs::Critical));
    }

    void cleanup() { m_dir.reset(); }

private:
    // Replaced in init and reset in cleanup, so no record from one row is seen by the next.
    std::optional<QTemporaryDir> m_dir;
    QString m_appDir;
};

QTEST_MAIN(tst_ScoreRecord)
#include "tst_scorerecord.moc"
