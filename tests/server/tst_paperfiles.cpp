/*
 * Checks the file names built from an admission number and the rule that accepts or rejects such a
 * number. The verdict of isUsableTicket is set beside a trial on disk, where each name from
 * writtenNames is created in an empty folder.
 */
#include "server/paperfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The names of one examinee's paper files, and which admission numbers may name them, against a
// real file system.
class tst_PaperFiles : public QObject
{
    Q_OBJECT

private slots:
    void namesOfOneExaminee()
    {
        // The comparison includes the order. The last entry, without an extension, is the folder;
        // the others are files, each followed by its ".part" name.
        QCOMPARE(paperfiles::writtenNames(u"2024001"_s),
                 (QStringList{u"2024001.txt"_s,
                              u"2024001.txt.part"_s,
                              u"2024001_ASK.txt"_s,
                              u"2024001_ASK.txt.part"_s,
                              u"2024001_key.txt"_s,
                              u"2024001_key.txt.part"_s,
                              u"2024001_ASK"_s}));
        // The line spells "_ask" in lower case although the file is written as "_ASK".
        QCOMPARE(paperfiles::indexListLine(u"2024001"_s), u"\\DATALIST\\2024001_ask.txt"_s);
    }

    void usableTickets_data()
    {
        QTest::addColumn<QString>("ticket");
        QTest::addColumn<bool>("usable");
        // Whether every written name can be made on disk.
        QTest::addColumn<bool>("fitsOnDisk");
        QTest::newRow("digits") << u"2024001"_s << true << true;
        // The paper of a ticket "c1_key" would be c1_key.txt, which is the key file of c1. The
        // disk would accept it, so only the rule can refuse it.
        QTest::newRow("another's key file") << u"c1_key"_s << false << true;
        QTest::newRow("another's paper index") << u"c1_ASK"_s << false << true;
        QTest::newRow("ask in mixed case") << u"c1_aSk"_s << false << true;
        QTest::newRow("key without underscore") << u"c1key"_s << true << true;
        // The longest endings, such as "_ASK.txt.part", take 13 bytes: 242 + 13 = 255, the usual
        // limit for one file name. 243 gives 256.
        QTest::newRow("242 bytes") << QString(242, u'7') << true << true;
        QTest::newRow("243 bytes") << QString(243, u'7') << false << false;
        // The limit counts bytes, not characters: 80 * 3 + 13 = 253 fits, 81 * 3 + 13 = 256 does
        // not.
        QTest::newRow("80 characters of 3 bytes") << QString(80, u'考') << true << true;
        QTest::newRow("81 characters of 3 bytes") << QString(81, u'考') << false << false;
        QTest::newRow("a folder in it") << u"a/b"_s << false << false;
    }

    void usableTickets()
    {
        QFETCH(QString, ticket);
        QFETCH(bool, usable);
        QFETCH(bool, fitsOnDisk);
        QCOMPARE(paperfiles::isUsableTicket(ticket), usable);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        bool made = true;
        const QStringList names = paperfiles::writtenNames(ticket);
        for (const QString &name : names) {
            QFile file(dir.filePath(name));
            // The folder entry has to be made with mkdir. After the first failure made stays false
            // and nothing more is created.
            if (name == paperfiles::indexFolder(ticket))
                made = made && QDir(dir.path()).mkdir(name);
            else
                made = made && file.open(QIODevice::WriteOnly);
        }
        QCOMPARE(made, fitsOnDisk);
    }
};

QTEST_GUILESS_MAIN(tst_PaperFiles)
#include "tst_paperfiles.moc"
