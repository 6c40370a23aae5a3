/*
 * Checks the nativepath functions, which take paths written with backslashes and in any letter
 * case and find the matching entries on a case-sensitive file system. Before each test function
 * and each data row, init() builds a small tree in a new temporary folder, so a test may delete or
 * add files without affecting the next. Tests build their input from m_root in the wrong case or
 * with odd separators, then compare the result with the exact spelling on disk or look at the disk
 * through plain Qt classes. The tree needs a file system that can hold two names differing only in
 * case.
 */
#include "platform/nativepath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

class tst_NativePath : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls a slot of this name before every test function and every data row. Replacing the
    // QTemporaryDir removes the previous tree from disk.
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_root = m_dir->path();
        // The mixed case matters: the tests ask for these folders in other spellings. 123_TKDATA
        // stays empty and is counted again in makeFolderUnderExistingSpelling.
        QVERIFY(QDir(m_root).mkpath(u"DataList/123_TKDATA"_s));
        QVERIFY(QDir(m_root).mkpath(u"tkdata/AbcDefg"_s));
        // fileQueries expects a length of 5, the number of bytes in "paper".
        writeFile(u"DataList/123_ASK.txt"_s, "paper");
        writeFile(u"tkdata/AbcDefg/Name.doc"_s, "document");
        // Two spellings of one name in one folder: only possible on this file system.
        writeFile(u"tkdata/twin.TXT"_s, "upper");
        writeFile(u"tkdata/twin.txt"_s, "lower");
    }

    // The expected column is relative to m_root and gives the spelling on disk.
    void resolvesEachComponentIgnoringCase_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("expected");

        QTest::newRow("folder with trailing backslash")
            << u"\\DATALIST\\123_ask.txt"_s << u"/DataList/123_ASK.txt"_s;
        QTest::newRow("three levels")
            << u"\\TKDATA\\abcdefg\\NAME.DOC"_s << u"/tkdata/AbcDefg/Name.doc"_s;
        QTest::newRow("forward slashes")
            << u"/tkdata/ABCDEFG/name.doc"_s << u"/tkdata/AbcDefg/Name.doc"_s;
        QTest::newRow("doubled separators")
            << u"\\\\datalist\\\\123_TKDATA\\"_s << u"/DataList/123_TKDATA"_s;
        // "." is dropped and "x\.." cancels out in the text, although no folder x exists. What
        // remains is \tkdata\abcdefg, which is then matched to /tkdata/AbcDefg.
        QTest::newRow("dot and dot-dot by text")
            << u"\\tkdata\\.\\x\\..\\abcdefg"_s << u"/tkdata/AbcDefg"_s;
        // Only the part that exists is corrected: datalist becomes DataList, while the missing
        // file name keeps its case so that it can be created as written.
        QTest::newRow("missing file kept as written")
            << u"\\datalist\\123_Key.txt"_s << u"/DataList/123_Key.txt"_s;
        QTest::newRow("missing folder and all below it")
            << u"\\datalist\\New\\Sub\\A.doc"_s << u"/DataList/New/Sub/A.doc"_s;
        // Both twin files match when case is ignored, so an exact match has to be preferred over
        // the first one found.
        QTest::newRow("exact spelling wins") << u"\\tkdata\\twin.txt"_s << u"/tkdata/twin.txt"_s;
        QTest::newRow("exact spelling wins, upper")
            << u"\\tkdata\\twin.TXT"_s << u"/tkdata/twin.TXT"_s;
        // Neither spelling is exact: the first in code-point order ("T" < "t").
        QTest::newRow("ambiguous takes first in order")
            << u"\\tkdata\\TWIN.txt"_s << u"/tkdata/twin.TXT"_s;
    }

    // Most rows start with a separator of their own, so joining them to the folder yields two or
    // more in a row, which resolve() has to collapse into one.
    void resolvesEachComponentIgnoringCase()
    {
        QFETCH(QString, written);
        QFETCH(QString, expected);
        // The folder arrives in the programs' form: native text with a trailing "\".
        QCOMPARE(nativepath::resolve(m_root + u'\\' + written), m_root + expected);
    }

    // The result can be handed to QFile as it is, with no further conversion.
    void resolvedFilesCanBeRead()
    {
        QFile file(nativepath::resolve(m_root + u"\\TKDATA\\abcdefg\\NAME.DOC"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("document"));
    }

    // What a person is shown: "/" throughout, a folder ending in one "/", the spelling on disk.
    void shownForm_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("shown");

        // A path without a final separator does not gain one; the rows below show that an existing
        // one is kept and turned into a single "/".
        QTest::newRow("bank folder as given") << u"/a/b"_s << u"/a/b"_s;
        QTest::newRow("bank folder with /") << u"/a/b/"_s << u"/a/b/"_s;
        QTest::newRow("bank folder with \\") << u"/a/b\\"_s << u"/a/b/"_s;
        QTest::newRow("native folder normalised") << u"/a/b/\\"_s << u"/a/b/"_s;
        QTest::newRow("record file") << u"/srv/server\\成绩记录\\2026-12-21.txt"_s
                                     << u"/srv/server/成绩记录/2026-12-21.txt"_s;
        // The root is nothing but its separator, which must survive the trimming of separators at
        // the end.
        QTest::newRow("root") << u"/"_s << u"/"_s;
        QTest::newRow("empty") << QString() << QString();
        // Data slots run before init(), when the folder for the row does not exist yet, so a
        // placeholder stands for it and is replaced in the test itself.
        QTest::newRow("existing spelling")
            << u"<root>\\TKDATA\\abcdefg\\"_s << u"<root>/tkdata/AbcDefg/"_s;
    }
    void shownForm()
    {
        QFETCH(QString, written);
        QFETCH(QString, shown);
        written.replace(u"<root>"_s, m_root);
        shown.replace(u"<root>"_s, m_root);
        QCOMPARE(nativepath::shown(written), shown);
    }

    // A plain name is one single path component: not empty, not "." or "..", with no separator of
    // either kind and no control character.
    void plainNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");

        QTest::newRow("admission number") << u"20260101"_s << true;
        QTest::newRow("chinese title") << u"2026-06-01期中考试.txt"_s << true;
        QTest::newRow("dot file") << u".profile"_s << true;
        // Wildcards are allowed, so a name accepted here may still act as a pattern when passed to
        // the matching functions.
        QTest::newRow("pattern") << u"*.txt"_s << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("dot") << u"."_s << false;
        QTest::newRow("dot-dot") << u".."_s << false;
        QTest::newRow("backslash") << u"a\\b"_s << false;
        QTest::newRow("slash") << u"a/b"_s << false;
        QTest::newRow("NUL") << u"abc"_s + QChar(0) << false;
        QTest::newRow("tab") << u"a\tb"_s << false;
        QTest::newRow("CR LF") << u"a\r\n"_s << false;
        // A hex escape takes in every hex digit that follows it, so DEL has to be the last
        // character of the literal.
        QTest::newRow("DEL") << u"a\x7f"_s << false;
    }

    void plainNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(nativepath::isPlainName(name), plain);
    }

    // resolveInside() returns an optional that is empty when the name is refused. An empty
    // expected string can stand for that because even the folder itself, the last row, is refused.
    void namesFromOutsideStayInside_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expected"); // empty: refused

        // One leading backslash is read as relative to the folder. A leading "/" or a double
        // backslash, as in rows further down, is refused.
        QTest::newRow("transfer-list line")
            << u"\\DATALIST\\123_ask.txt"_s << u"/DataList/123_ASK.txt"_s;
        QTest::newRow("document line")
            << u"tkdata\\ABCDEFG\\name.doc"_s << u"/tkdata/AbcDefg/Name.doc"_s;
        // A file that does not exist yet is accepted, so that it can be created; its folder still
        // takes the spelling on disk.
        QTest::newRow("new file") << u"datalist\\999.txt"_s << u"/DataList/999.txt"_s;
        QTest::newRow("dot inside") << u".\\datalist\\.\\999.txt"_s << u"/DataList/999.txt"_s;
        QTest::newRow("dot-dot") << u"..\\secret.txt"_s << QString();
        QTest::newRow("dot-dot inside") << u"datalist\\..\\..\\x"_s << QString();
        // By text this would end up at x inside the folder, yet it is refused: here any ".." is
        // enough, whereas resolve() folds it away.
        QTest::newRow("dot-dot with slash") << u"datalist/../x"_s << QString();
        QTest::newRow("absolute path") << u"/etc/passwd"_s << QString();
        QTest::newRow("drive") << u"C:\\boot.ini"_s << QString();
        QTest::newRow("drive relative") << u"c:boot.ini"_s << QString();
        QTest::newRow("network share") << u"\\\\server\\share\\x"_s << QString();
        // System calls end a name at the NUL, so "a.txt", NUL, ".doc" would open a.txt although
        // the string ends in .doc.
        QTest::newRow("NUL") << u"a.txt"_s + QChar(0) + u".doc"_s << QString();
        QTest::newRow("newline") << u"a\n.txt"_s << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("folder itself") << u"\\.\\"_s << QString();
    }

    void namesFromOutsideStayInside()
    {
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        const auto resolved = nativepath::resolveInside(m_root + u'\\', relative);
        if (expected.isEmpty()) {
            // On failure the message shows the path that was wrongly accepted.
            QVERIFY2(!resolved, qPrintable(resolved.value_or(QString())));
        } else {
            QVERIFY(resolved);
            QCOMPARE(*resolved, m_root + expected);
        }
    }

    // A length of -1 means there is no normal file, for a folder as well as for a missing name,
    // while 0 is an existing empty file. Callers have to tell the two apart.
    void fileQueries()
    {
        const QString paper = m_root + u"\\datalist\\123_ask.TXT"_s;
        QVERIFY(nativepath::exists(paper));
        QVERIFY(nativepath::isNormalFile(paper));
        QCOMPARE(nativepath::fileLength(paper), 5);

        const QString folder = m_root + u"\\DATALIST\\"_s;
        QVERIFY(nativepath::exists(folder));
        QVERIFY(nativepath::isFolder(folder));
        QVERIFY(!nativepath::isNormalFile(folder));
        QCOMPARE(nativepath::fileLength(folder), -1);

        const QString missing = m_root + u"\\datalist\\none.txt"_s;
        QVERIFY(!nativepath::exists(missing));
        QVERIFY(!nativepath::isNormalFile(missing));
        QCOMPARE(nativepath::fileLength(missing), -1);
        QVERIFY(!nativepath::removeFile(missing));

        writeFile(u"DataList/empty.txt"_s, "");
        QCOMPARE(nativepath::fileLength(m_root + u"\\datalist\\EMPTY.txt"_s), 0);
        QVERIFY(nativepath::removeFile(m_root + u"\\datalist\\EMPTY.txt"_s));
        QVERIFY(!QFile::exists(m_root + u"/DataList/empty.txt"_s));
        // removeFile() handles files only: a folder gives false and stays in place.
        QVERIFY(!nativepath::removeFile(folder));
        QVERIFY(QFileInfo(m_root + u"/DataList"_s).isDir());
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");

        QTest::newRow("star dot txt") << u"123.txt"_s << u"*.txt"_s << true;
        QTest::newRow("case ignored") << u"123_ASK.TXT"_s << u"*.txt"_s << true;
        QTest::newRow("other extension") << u"123.doc"_s << u"*.txt"_s << false;
        QTest::newRow("txt inside name") << u"a.txt.doc"_s << u"*.txt"_s << false;
        QTest::newRow("star dot star") << u"a.doc"_s << u"*.*"_s << true;
        // "*.*" matches every name, even one without a dot, unlike a literal reading of the
        // pattern.
        QTest::newRow("star dot star, no dot") << u"README"_s << u"*.*"_s << true;
        QTest::newRow("star dot star, dot file") << u".hidden"_s << u"*.*"_s << true;
        // The same rule holds after a prefix: "abc*.*" needs no dot in the rest of "abcdef".
        QTest::newRow("prefix star dot star, no dot") << u"abcdef"_s << u"abc*.*"_s << true;
        QTest::newRow("question mark") << u"a1.obzj"_s << u"a?.obzj"_s << true;
        QTest::newRow("question mark needs one") << u"a.obzj"_s << u"a?.obzj"_s << false;
        QTest::newRow("two question marks") << u"ab.txt"_s << u"??.txt"_s << true;
        QTest::newRow("chinese") << u"2026-06-01期中.txt"_s << u"*期中*"_s << true;
        // The first star begins with "a", but ".b" does not fit ".c", so it has to grow to "a.b"
        // before ".c." matches; the last star then takes "txt".
        QTest::newRow("star backtracks") << u"a.b.c.txt"_s << u"*.c.*"_s << true;
        QTest::newRow("exact") << u"client.ini"_s << u"CLIENT.INI"_s << true;
    }

    void patterns()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QCOMPARE(nativepath::matchesPattern(name, pattern), matches);
    }

    // The left column is sorted by name ignoring case and always contains sub.txt, which is a
    // folder and so is never deleted or counted.
    void deleteByPatternKeepsOtherFiles_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QStringList>("left");

        // The three are a.txt, B.TXT and .hidden.txt: case is ignored and hidden files are
        // included.
        QTest::newRow("txt") << u"*.txt"_s << 3
                             << QStringList{u"keep.doc"_s, u"noext"_s, u"sub.txt"_s};
        QTest::newRow("everything") << u"*.*"_s << 5 << QStringList{u"sub.txt"_s};
        // "?" stands for exactly one character, which fits a.txt and B.TXT but not .hidden.txt.
        QTest::newRow("question mark")
            << u"?.txt"_s << 2
            << QStringList{u".hidden.txt"_s, u"keep.doc"_s, u"noext"_s, u"sub.txt"_s};
        QTest::newRow("nothing matches") << u"*.obzj"_s << 0
                                         << QStringList{u".hidden.txt"_s,
                                                        u"a.txt"_s,
                                                        u"B.TXT"_s,
                                                        u"keep.doc"_s,
                                                        u"noext"_s,
                                                        u"sub.txt"_s};
    }

    void deleteByPatternKeepsOtherFiles()
    {
        QFETCH(QString, pattern);
        QFETCH(int, deleted);
        QFETCH(QStringList, left);

        // The paper written by init() would match "*.txt" and raise the count, so the folder is
        // emptied first; mkpath below creates it again.
        QVERIFY(QDir(m_root + u"/DataList"_s).removeRecursively());
        // A folder whose name matches is not touched, nor what it holds.
        QVERIFY(QDir(m_root).mkpath(u"DataList/sub.txt"_s));
        writeFile(u"DataList/sub.txt/inner.txt"_s, "x");
        for (const auto name : {"a.txt", "B.TXT", ".hidden.txt", "keep.doc", "noext"})
            writeFile(u"DataList/"_s + QString::fromLatin1(name), "x");

        QCOMPARE(nativepath::deleteMatching(m_root + u"\\DATALIST\\"_s, pattern), deleted);
        // Without QDir::Hidden the list would leave out .hidden.txt, and the check could not tell
        // whether it had been deleted.
        QStringList remaining
            = QDir(m_root + u"/DataList"_s)
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDir::Name | QDir::IgnoreCase);
        QCOMPARE(remaining, left);
        QVERIFY(QFile::exists(m_root + u"/DataList/sub.txt/inner.txt"_s));
    }

    void deleteInMissingFolderDoesNothing()
    {
        // A missing folder counts as nothing to delete and gives 0. A pattern that carries a path,
        // as in the next line, is an error and gives -1.
        QCOMPARE(nativepath::deleteMatching(m_root + u"\\nothere\\"_s, u"*.*"_s), 0);
        QCOMPARE(nativepath::deleteMatching(m_root + u"\\datalist"_s, u"..\\*.*"_s), -1);
        QVERIFY(QFile::exists(m_root + u"/tkdata/AbcDefg/Name.doc"_s));
    }

    // Removing a file needs write permission on its folder, not on the file. Read and execute stay
    // set, so the names can still be listed and it is the removal that fails.
    void deleteFailureIsReported()
    {
        if (::geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        writeFile(u"DataList/a.txt"_s, "x");
        QFile folder(m_root + u"/DataList"_s);
        const auto permissions = folder.permissions();
        QVERIFY(folder.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
        const int result = nativepath::deleteMatching(m_root + u"\\datalist"_s, u"*.txt"_s);
        // Restored before the check, because a failing QCOMPARE leaves the function at once and
        // the temporary folder could then not be cleaned up.
        folder.setPermissions(permissions);
        QCOMPARE(result, -1);
    }

    // The result holds bare file names in their disk spelling, in sorted order. A folder that
    // matches the pattern is left out, and a missing folder gives an empty list.
    void listMatchingNamesFiles()
    {
        writeFile(u"DataList/b.obzj"_s, "");
        writeFile(u"DataList/A.OBZJ"_s, "");
        QVERIFY(QDir(m_root).mkpath(u"DataList/dir.obzj"_s));
        QCOMPARE(nativepath::listMatching(m_root + u"\\datalist\\"_s, u"*.obzj"_s),
                 (QStringList{u"A.OBZJ"_s, u"b.obzj"_s}));
        QVERIFY(nativepath::listMatching(m_root + u"\\missing"_s, u"*.*"_s).isEmpty());
    }

    // Unlike resolve(), this returns every entry that matches when case is ignored, even if one is
    // exact, and nothing for a name that is not on disk. twin.TXT comes first because "T" sorts
    // before "t".
    void everySpellingOfAName_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two spellings, neither exact")
            << u"\\TKDATA\\Twin.Txt"_s << QStringList{u"/tkdata/twin.TXT"_s, u"/tkdata/twin.txt"_s};
        QTest::newRow("two spellings, one exact")
            << u"\\tkdata\\twin.txt"_s << QStringList{u"/tkdata/twin.TXT"_s, u"/tkdata/twin.txt"_s};
        QTest::newRow("one spelling")
            << u"\\datalist\\123_ask.TXT"_s << QStringList{u"/DataList/123_ASK.txt"_s};
        QTest::newRow("a folder, written with its end")
            << u"\\datalist\\123_tkdata\\"_s << QStringList{u"/DataList/123_TKDATA"_s};
        QTest::newRow("none") << u"\\datalist\\123_key.txt"_s << QStringList{};
        QTest::newRow("missing folder") << u"\\nothing\\twin.txt"_s << QStringList{};
    }
    void everySpellingOfAName()
    {
        QFETCH(QString, written);
        QFETCH(QStringList, expected);
        // The rows hold relative paths; the root of the current temporary folder is added here.
        for (QString &path : expected)
            path.prepend(m_root);
        QCOMPARE(nativepath::everySpelling(m_root + written), expected);
    }

    void makeFolderUnderExistingSpelling()
    {
        // DATALIST has to be found as DataList. The new folder goes inside it, and no second
        // folder is made beside it.
        QVERIFY(nativepath::makeFolder(m_root + u"\\DATALIST\\456_TKDATA"_s));
        QVERIFY(QFileInfo(m_root + u"/DataList/456_TKDATA"_s).isDir());
        // Already there under another spelling: nothing new is made.
        QVERIFY(nativepath::makeFolder(m_root + u"\\datalist\\123_tkdata\\"_s));
        // The two are 123_TKDATA from init() and the new 456_TKDATA; a duplicate in lower case
        // would make three.
        QCOMPARE(QDir(m_root + u"/DataList"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
                 2);
        // None of the three levels exists, so the whole chain is created in one call.
        QVERIFY(nativepath::makeFolder(m_root + u"\\成绩记录\\a\\b"_s));
        QVERIFY(QFileInfo(m_root + u"/成绩记录/a/b"_s).isDir());
        // A file in the way is not a folder.
        QVERIFY(!nativepath::makeFolder(m_root + u"\\datalist\\123_ask.txt"_s));
    }

private:
    // Uses the exact path with "/" and does not go through nativepath, so the test tree does not
    // depend on the code being tested. The parent folder must exist. If opening fails, QVERIFY
    // records the failure but leaves only this helper, and the calling test carries on.
    void writeFile(const QString &relative, const QByteArray &content)
    {
        QFile file(m_root + u'/' + relative);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    // Optional so that init() can destroy one folder and create the next in place; the last one is
    // removed along with the test object.
    std::optional<QTemporaryDir> m_dir;
    // Has no separator at the end, so each test adds the one it needs.
    QString m_root;
};

// No widgets are used, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(tst_NativePath)
#include "tst_nativepath.moc"
