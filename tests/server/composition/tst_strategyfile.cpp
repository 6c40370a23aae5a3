/*
 * Exercises saving, listing, naming, loading and deleting of strategy files, the .obzj files in
 * the zujuan folder below the bank's folder. Each test works in a temporary folder: the functions
 * get paths built with backslashes, while the test looks at the same files through m_zujuan with
 * forward slashes. save() takes selection rows, but load() gives back plain text lines. Failures
 * are shown in a box, which a ScriptedResponder created before the call records.
 */
#include "server/composition/strategyfile.h"

#include "common/gbk.h"
#include "platform/dialogs.h"

#include "selectiontestrows.h"
#include "strategytestfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {} // namespace

class tst_StrategyFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_mdbDir = m_dir->path() + u'\\';
        // Only the path is set here. The folder itself is not made, since some tests need it to be
        // absent or to be a plain file.
        m_zujuan = m_dir->filePath(u"zujuan"_s);
    }
    void cleanup() { m_dir.reset(); }

    void pathsInTheBankFolder()
    {
        // The parts are simply joined: the bank folder must bring its closing backslash, and its
        // forward slashes stay as they are.
        QCOMPARE(strategyfile::folder(u"/srv/bank\\"_s), u"/srv/bank\\zujuan\\"_s);
        QCOMPARE(strategyfile::path(u"/srv/bank\\"_s, u"exam1"_s),
                 u"/srv/bank\\zujuan\\exam1.obzj"_s);
        QCOMPARE(strategyfile::fileName(u"/srv/bank\\zujuan\\exam1.obzj"_s), u"exam1.obzj"_s);
    }

    // One group of two rows: the header line with its leading blank, two 8-field detail lines
    // with two blanks in fields 6 and 7 and an empty score on the row without one, the closing
    // empty line; GBK bytes. Columns 6, 8 and 9 are not written; the folder is made.
    void savesTheRowsAsLines()
    {
        const SelectionRows rows = selectionRows(
            {u"\t 单选题\t\t\t\t\t\t5"_s,
             u"\t\t01-力学\t<不限>\t2\t<不限>\t7\t3\t\t 1 2 3 4 5 6 7 \t5"_s,
             u"\t\t01-力学\t02-牛顿\\01-定律\t<不限>\t高一\t4\t2\t\t 8 9 10 11 "_s});
        const QString zjname = strategyfile::path(m_mdbDir, u"期中"_s);
        QVERIFY(strategyfile::save(rows, zjname));

        // Of the first detail row's 7 and 3 only the 3, its count, is written; the 7 is the size
        // of the pool, which is left out too, as is the header's 5. The backslash inside a section
        // name is kept as it is.
        const QByteArray expected
            = gbk::encode(u" 单选题\r\n"
                          u"01-力学\t<不限>\t2\t<不限>\t3\t  \t  \t5\r\n"
                          u"01-力学\t02-牛顿\\01-定律\t<不限>\t高一\t2\t  \t  \t\r\n"
                          u"\r\n"_s);
        QCOMPARE(readBytes(m_zujuan + u"/期中.obzj"_s), expected);
        QVERIFY(expected.contains("\xb5\xa5\xd1\xa1\xcc\xe2")); // 单选题 in GBK
        // One file in the folder also means that no temporary file was left beside it.
        QCOMPARE(QDir(m_zujuan).entryList(QDir::Files), QStringList{u"期中.obzj"_s});
    }

    // Saving again under a name that exists in another letter case replaces that file.
    void replacesAnExistingFile()
    {
        QVERIFY(QDir().mkpath(m_zujuan));
        writeBytes(m_zujuan + u"/Exam1.OBZJ"_s, "old contents\r\n");
        const SelectionRows rows = selectionRows({u"\t 判断题"_s});
        QVERIFY(strategyfile::save(rows, strategyfile::path(m_mdbDir, u"exam1"_s)));
        // The file keeps the spelling it had on disk. A second file named exam1.obzj would mean
        // that the lookup had been case-sensitive.
        QCOMPARE(QDir(m_zujuan).entryList(QDir::Files), QStringList{u"Exam1.OBZJ"_s});
        QCOMPARE(readBytes(m_zujuan + u"/Exam1.OBZJ"_s),
                 QByteArray(" \xc5\xd0\xb6\xcf\xcc\xe2\r\n\r\n"));
    }

    // A file that cannot be written: a box names the file and the reason; nothing half-written
    // stays behind.
    void saveFailureIsReported_data()
    {
        QTest::addColumn<bool>("zujuanIsAFile");
        QTest::newRow("folder cannot be made") << true;
        QTest::newRow("target is a folder") << false;
    }
    void saveFailureIsReported()
    {
        QFETCH(bool, zujuanIsAFile);
        // The two cases fail at different steps: a plain file named zujuan keeps the folder from
        // being made, and a folder named like the target keeps the file from being written.
        if (zujuanIsAFile)
            writeBytes(m_zujuan, "not a folder");
        else
            QVERIFY(QDir().mkpath(m_zujuan + u"/exam1.obzj"_s));
        const SelectionRows rows = selectionRows({u"\t 判断题"_s});
        dialogs::ScriptedResponder responder;
        QVERIFY(!strategyfile::save(rows, strategyfile::path(m_mdbDir, u"exam1"_s)));
        QCOMPARE(responder.records().size(), 1);
        const dialogs::BoxRecord box = responder.records().at(0);
        QCOMPARE(box.title, u"Ombrel局域网考试系统 2.0"_s);
        QVERIFY2(box.text.startsWith(u"组卷策略文件保存失败！\r\n"_s), qPrintable(box.text));
        // The box names what stood in the way: the zujuan folder in the first case, the target
        // file in the second.
        QVERIFY2(box.text.contains(zujuanIsAFile ? m_zujuan : m_zujuan + u"/exam1.obzj"_s),
                 qPrintable(box.text));
        // Two line breaks separate three parts, the message, the path and the reason, with none
        // after the reason.
        QVERIFY(box.text.count(u"\r\n"_s) == 2 && !box.text.endsWith(u"\r\n"_s));
        if (zujuanIsAFile) {
            QCOMPARE(readBytes(m_zujuan), QByteArray("not a folder"));
        } else {
            // Folders are listed too, so the only entry must be the one the test made.
            QCOMPARE(QDir(m_zujuan).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList{u"exam1.obzj"_s});
        }
    }

    // The list: "*.obzj" files in any letter case, without their last 5 characters, in the
    // folder listing's order; other files and folders are left out.
    void listsTheStrategyNames()
    {
        // A folder that does not exist yet gives an empty list.
        QCOMPARE(strategyfile::names(m_mdbDir), QStringList());
        QVERIFY(QDir().mkpath(m_zujuan + u"/sub.obzj"_s));
        // Only the first two names count: "obzj" lacks the dot and "c.obzj.bak" ends differently.
        // The folder sub.obzj has the right ending but is no file.
        for (const QString &name :
             {u"exam1.obzj"_s, u"B卷.OBZJ"_s, u"a.txt"_s, u"obzj"_s, u"c.obzj.bak"_s})
            writeBytes(m_zujuan + u'/' + name, " x\r\n");
        QCOMPARE(strategyfile::names(m_mdbDir), (QStringList{u"B卷"_s, u"exam1"_s}));
    }

    void refusesNamesOutsideTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        const QString chars
            = u"组卷策略名称中不能包含\\/:*?\"<>|等特殊字符和控制字符！请重新输入名称"_s;
        const QString dots = u"组卷策略名称不能是.或..！请重新输入名称"_s;
        QTest::newRow("plain") << u"期中 A-1"_s << QString();
        // Dots are refused only when they are the whole name, "." or ".."; inside or in front of
        // other characters they are allowed.
        QTest::newRow("dots inside") << u"a..b"_s << QString();
        QTest::newRow("leading dot") << u".x"_s << QString();
        // The slash decides here: the message is the one about characters, not the one about dots.
        QTest::newRow("parent") << u"../x"_s << chars;
        QTest::newRow("slash") << u"a/b"_s << chars;
        QTest::newRow("backslash") << u"a\\b"_s << chars;
        QTest::newRow("nul") << u"a"_s + QChar(u'\0') + u"b"_s << chars;
        QTest::newRow("tab") << u"a\tb"_s << chars;
        QTest::newRow("colon") << u"C:x"_s << chars;
        QTest::newRow("star") << u"*"_s << chars;
        QTest::newRow("question mark") << u"a?"_s << chars;
        QTest::newRow("quote") << u"a\"b"_s << chars;
        QTest::newRow("angle") << u"<x>"_s << chars;
        QTest::newRow("bar") << u"a|b"_s << chars;
        QTest::newRow("dot") << u"."_s << dots;
        QTest::newRow("dot dot") << u".."_s << dots;
        QTest::newRow("250 bytes") << QString(250, u'x') << QString();
        QTest::newRow("251 bytes") << QString(251, u'x') << u"组卷策略名称太长！请重新输入名称"_s;
        // The limit counts bytes, not characters. A Chinese character takes 3 bytes in UTF-8, so
        // 83 of them make 249 and pass, while 84 make 252 and exceed the 250 allowed.
        QTest::newRow("83 chinese") << QString(83, u'卷') << QString();
        QTest::newRow("84 chinese") << QString(84, u'卷') << u"组卷策略名称太长！请重新输入名称"_s;
    }
    void refusesNamesOutsideTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(strategyfile::nameProblem(name), problem);
        dialogs::ScriptedResponder responder;
        // nameProblem() only returns the text, empty for a good name. checkName() shows the same
        // text in an information box and returns false, or returns true without a box.
        QCOMPARE(strategyfile::checkName(name), problem.isEmpty());
        QCOMPARE(responder.records().size(), problem.isEmpty() ? 0 : 1);
        if (!problem.isEmpty()) {
            QCOMPARE(responder.records().at(0).text, problem);
            QCOMPARE(responder.records().at(0).icon(), int(dialogs::Information));
        }
    }

    // Reading stops at the first line that holds only blanks; CR LF, LF and CR all end lines;
    // lines keep their blanks and fields.
    void readsUpToTheFirstBlankLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("closing empty line")
            << QByteArray(" A\r\nc\t<x>\t1\r\n\r\n") << QStringList{u" A"_s, u"c\t<x>\t1"_s};
        // The line of three blanks ends the reading, so the group B after it is not returned.
        QTest::newRow("blank line in the middle")
            << QByteArray(" A\r\nc\t1\r\n   \r\n B\r\nd\t2\r\n\r\n")
            << QStringList{u" A"_s, u"c\t1"_s};
        // A last line without a line end still counts.
        QTest::newRow("no closing line")
            << QByteArray(" A\r\nc\t1") << QStringList{u" A"_s, u"c\t1"_s};
        // Each of the three endings closes a line, and the one at the very end does not add an
        // empty line.
        QTest::newRow("LF and CR")
            << QByteArray(" A\nc\t1\r B\n") << QStringList{u" A"_s, u"c\t1"_s, u" B"_s};
        // Only blanks make a blank line; a tab is content, and reading goes on after it.
        QTest::newRow("tab line is no blank line")
            << QByteArray(" A\r\n\t\r\nc\t1\r\n") << QStringList{u" A"_s, u"\t"_s, u"c\t1"_s};
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("GBK") << QByteArray(" \xc5\xd0\xb6\xcf\xcc\xe2\r\n")
                             << QStringList{u" 判断题"_s};
    }
    void readsUpToTheFirstBlankLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QVERIFY(QDir().mkpath(m_zujuan));
        writeBytes(m_zujuan + u"/s.obzj"_s, bytes);
        dialogs::ScriptedResponder responder;
        // The file is s.obzj but is asked for as S, so loading ignores letter case as well.
        const auto read = strategyfile::load(strategyfile::path(m_mdbDir, u"S"_s));
        // An empty file is a success with no lines, which differs from the failed read below.
        QVERIFY(read);
        QCOMPARE(*read, lines);
        QVERIFY(responder.records().isEmpty());
    }

    void readFailureIsReported_data()
    {
        QTest::addColumn<bool>("asFolder");
        QTest::newRow("missing file") << false;
        QTest::newRow("a folder") << true;
    }
    void readFailureIsReported()
    {
        QFETCH(bool, asFolder);
        QVERIFY(QDir().mkpath(m_zujuan));
        if (asFolder)
            QVERIFY(QDir().mkpath(m_zujuan + u"/gone.obzj"_s));
        dialogs::ScriptedResponder responder;
        QVERIFY(!strategyfile::load(strategyfile::path(m_mdbDir, u"gone"_s)));
        QCOMPARE(responder.records().size(), 1);
        const QString text = responder.records().at(0).text;
        // The path appears in the box with forward slashes, although it was passed in with
        // backslashes.
        QVERIFY2(text.startsWith(u"组卷策略文件读取失败！\r\n"_s + m_zujuan + u"/gone.obzj\r\n"_s),
                 qPrintable(text));
        // ".obzj" and CR LF are 5 + 2 = 7 characters, so a longer text means that a reason follows
        // the path.
        QVERIFY(text.size() > text.indexOf(u".obzj\r\n"_s) + 7);
    }

    // Delete removes the file at once, without a question; a file that is not there is
    // reported.
    void deletesWithoutAsking()
    {
        QVERIFY(QDir().mkpath(m_zujuan));
        writeBytes(m_zujuan + u"/Exam1.obzj"_s, " A\r\n");
        writeBytes(m_zujuan + u"/exam2.obzj"_s, " A\r\n");
        dialogs::ScriptedResponder responder;
        // The name is matched without regard to case, so exam1 removes Exam1.obzj.
        QVERIFY(strategyfile::remove(strategyfile::path(m_mdbDir, u"exam1"_s)));
        QVERIFY(responder.records().isEmpty());
        QCOMPARE(strategyfile::names(m_mdbDir), QStringList{u"exam2"_s});

        // The same call again finds nothing. It must fail with a box and leave exam2 alone.
        QVERIFY(!strategyfile::remove(strategyfile::path(m_mdbDir, u"exam1"_s)));
        QCOMPARE(responder.records().size(), 1);
        QVERIFY(responder.records().at(0).text.startsWith(u"组卷策略文件删除失败！\r\n"_s + m_zujuan
                                                          + u"/exam1.obzj\r\n"_s));
        QCOMPARE(strategyfile::names(m_mdbDir), QStringList{u"exam2"_s});
    }

private:
    std::optional<QTemporaryDir> m_dir;
    // The bank folder as the functions expect it, ending in a backslash.
    QString m_mdbDir;
    QString m_zujuan;
};

QTEST_GUILESS_MAIN(tst_StrategyFile)
#include "tst_strategyfile.moc"
