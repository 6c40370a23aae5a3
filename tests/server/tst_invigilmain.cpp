/*
 * Runs the start-up function Main inside the test process and checks where it finds the question
 * bank and when it refuses to start. Settings, program folder and bank lie in a temporary folder
 * that is rebuilt for every data row, while the lock folder lasts for the whole run. Main returns
 * a window on success and null on refusal. A ScriptedResponder, created before the call, records
 * the message boxes, so each test judges the window or the one recorded box.
 */
#include "server/invigilmain.h"

#include "platform/dialogs.h"
#include "platform/settingsstore.h"
#include "platform/singleinstance.h"
#include "server/questionbank.h"
#include "testbank.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_InvigilMain : public QObject
{
    Q_OBJECT

    Form1::Options options() const
    {
        Form1::Options o;
        // The folder is passed without a closing separator, yet the fallback rows expect
        // "<tmp>/program\", so the backslash has to be added on the way.
        o.programFolder = m_program;
        // Port 0 asks the system for any free port, so the tests do not collide with a server
        // already listening.
        o.port = 0;
        return o;
    }

private slots:
    // The program's single-copy lock in a runtime folder of the test's own, so that another
    // copy of the tests or a running invigil on this machine is not taken for a second copy.
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        // This has to be set before the first lock is taken. The check below proves that the lock
        // path really follows the variable.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QVERIFY(SingleInstance::lockFilePath(QCoreApplication::applicationName())
                    .startsWith(m_runtime.path()));
    }

    void init()
    {
        m_dir.emplace();
        // Every row starts with an empty store, so a path saved by an earlier row cannot leak into
        // the next.
        SettingsStore::setRootFolder(m_dir->filePath(u"settings"_s));
        m_program = m_dir->filePath(u"program"_s);
        m_bank = m_dir->filePath(u"bank"_s);
        QVERIFY(QDir().mkpath(m_program));
        QVERIFY(makeTestBank(m_bank));
        // This folder exists but holds no bank, unlike "gone", which is never created. The two
        // rows cover both ways a configured folder can be useless.
        QVERIFY(QDir().mkpath(m_dir->filePath(u"nobank"_s)));
    }
    void cleanup() { m_dir.reset(); }

    void bankFolder_data()
    {
        QTest::addColumn<QString>("setting"); // "<tmp>" stands for the temporary folder
        QTest::addColumn<bool>("programHasBank");
        QTest::addColumn<QString>("mdbDir"); // empty: the program ends with the message

        QTest::newRow("setting with \\") << u"<tmp>/bank\\"_s << false << u"<tmp>/bank\\"_s;
        QTest::newRow("setting without \\") << u"<tmp>/bank"_s << false << u"<tmp>/bank\\"_s;
        // The bank switch writes the folder as it is shown.
        QTest::newRow("setting with /") << u"<tmp>/bank/"_s << false << u"<tmp>/bank\\"_s;
        QTest::newRow("setting with blanks") << u"  <tmp>/bank  "_s << false << u"<tmp>/bank\\"_s;
        QTest::newRow("setting absent: program folder")
            << QString() << true << u"<tmp>/program\\"_s;
        QTest::newRow("folder without the bank: program folder")
            << u"<tmp>/nobank"_s << true << u"<tmp>/program\\"_s;
        QTest::newRow("missing folder: program folder")
            << u"<tmp>/gone"_s << true << u"<tmp>/program\\"_s;
        QTest::newRow("no bank anywhere") << u"<tmp>/nobank"_s << false << QString();
        QTest::newRow("absent, program folder without bank") << QString() << false << QString();
    }

    void bankFolder()
    {
        QFETCH(QString, setting);
        QFETCH(bool, programHasBank);
        QFETCH(QString, mdbDir);
        setting.replace(u"<tmp>"_s, m_dir->path());
        mdbDir.replace(u"<tmp>"_s, m_dir->path());
        // A null string means that no value is saved at all, and replace leaves it null. The name
        // is saved as "mdbpath" and read back below as "MdbPath", so the store has to ignore case.
        if (!setting.isNull())
            SettingsStore().saveSetting(u"setting"_s, u"mdbpath"_s, setting);
        if (programHasBank)
            QVERIFY(makeTestBank(m_program));

        dialogs::ScriptedResponder responder;
        // Declared before the window and therefore destroyed after it: the lock object outlives
        // the window it was passed in for.
        SingleInstance instance;
        const std::unique_ptr<Form1> window = Main(instance, options());
        if (mdbDir.isEmpty()) {
            QVERIFY(!window);
            QCOMPARE(responder.records().size(), 1);
            QCOMPARE(responder.records().at(0).text,
                     u"没有找到系统题库文件，请重新安装考试系统！"_s);
            QCOMPARE(responder.records().at(0).icon(), int(dialogs::Information));
            QVERIFY(responder.records().at(0).systemModal());
            return;
        }
        QVERIFY(window);
        QVERIFY(responder.records().isEmpty());
        QCOMPARE(window->mdbDir(), mdbDir);
        // The file name is simply appended, which works only because mdbDir ends in a backslash
        // whatever form the setting had.
        QCOMPARE(window->mdbFile(), mdbDir + u"obqbpro.mdb"_s);
        QVERIFY(window->bank().isOpen());
        QVERIFY(window->isVisible());
        // The label shows the folder in this system's own form, ending in "/".
        QCOMPARE(window->Label3->text(), u"当前题库路径："_s + mdbDir.chopped(1) + u'/');
        // Start-up never writes the setting.
        QCOMPARE(SettingsStore().getSetting(u"setting"_s, u"MdbPath"_s), setting);
    }

    void secondCopyIsRefused()
    {
        // A usable bank is configured, so the refusal can come only from the lock.
        SettingsStore().saveSetting(u"setting"_s, u"mdbpath"_s, m_bank);
        SingleInstance first;
        // The lock is taken under the application name, the name Main has to use as well. Two
        // SingleInstance objects in one process already count as two copies.
        QVERIFY(first.tryAcquire(QCoreApplication::applicationName()));
        dialogs::ScriptedResponder responder;
        SingleInstance second;
        QVERIFY(!Main(second, options()));
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.records().at(0).text, u"Ombrel局域网考试系统 2.0程序已经运行！"_s);
        QCOMPARE(responder.records().at(0).icon(), int(dialogs::Exclamation));
        QVERIFY(responder.records().at(0).systemModal());
        QCOMPARE(responder.records().at(0).title, QCoreApplication::applicationName());
    }

    void bankThatDoesNotOpenEnds()
    {
        const QString broken = m_dir->filePath(u"broken"_s);
        QVERIFY(QDir().mkpath(broken));
        // The file exists under the expected name, so the search for a bank succeeds and the
        // failure comes later, on opening it.
        QFile file(broken + u"/obqbpro.mdb"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is no database");
        file.close();
        SettingsStore().saveSetting(u"setting"_s, u"mdbpath"_s, broken);
        dialogs::ScriptedResponder responder;
        SingleInstance instance;
        QVERIFY(!Main(instance, options()));
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.records().at(0).buttons(), int(dialogs::OkOnly));
        QCOMPARE(responder.records().at(0).title, QCoreApplication::applicationName());
        QVERIFY(!responder.records().at(0).text.isEmpty());
        // The text begins with a digit; its wording is left open. The check for an empty text has
        // to come first, since at(0) needs a character.
        QVERIFY(responder.records().at(0).text.at(0).isDigit());
    }

private:
    QTemporaryDir m_runtime;
    // Held in an optional so that reset() deletes the folder after each row and emplace() makes a
    // new one.
    std::optional<QTemporaryDir> m_dir;
    QString m_program;
    QString m_bank;
};

QTEST_MAIN(tst_InvigilMain)
#include "tst_invigilmain.moc"
