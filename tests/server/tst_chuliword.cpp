/*
 * Builds small Word documents run by run, passes them to ChuliWord and reads the results back from
 * disk. One Word application, started before the first test and released after the last, serves
 * the whole class, so a test has to leave it without open documents and with screen updating on.
 * The tests cover a document with answer text, one without, and files that are missing or damaged.
 */
#include "server/chuliword.h"

#include "common/questionplaces.h"
#include "platform/nativepath.h"
#include "platform/office/wordapplication.h"
#include "platform/office/wordcolor.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace office;

namespace {

// The font is set before typing because typed text takes the format of the insertion point. Hidden
// is written on each call, so a hidden run does not carry over into the next one.
void typeRun(WordApplication &word, const QString &text, int color, bool hidden = false)
{
    word.selection().font().setColor(color);
    word.selection().font().setHidden(hidden);
    word.selection().typeText(text);
}

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_ChuliWord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_word.emplace();
    }

    // The bank document loses its blue and green text and keeps everything else, written back
    // in Word 97 format at the place the check derives from the question's value.
    void deletesKeyFromBankDocument()
    {
        // The folder deliberately mixes both kinds of slash; nativepath::resolve turns such a text
        // into a path that Qt can open.
        const QString mdbDir = m_dir.path() + u"/bank\\"_s;
        const QString value = u"#chap001\\第一章 质数~1"_s;
        const QString text = questionplaces::bankDocument(mdbDir, value);
        QVERIFY(nativepath::makeFolder(nativepath::resolve(mdbDir + u"tkdata\\chap001"_s)));
        const QString path = nativepath::resolve(text);

        Document doc = m_word->documents().add();
        typeRun(*m_word, u"题目 Question "_s, wordcolor::Black);
        typeRun(*m_word, u"答案 B"_s, wordcolor::Blue);
        typeRun(*m_word, u" 正文 "_s, wordcolor::Black);
        typeRun(*m_word, u"解析 green"_s, wordcolor::Green);
        m_word->selection().typeParagraph();
        typeRun(*m_word, u"white answer"_s, wordcolor::White);
        typeRun(*m_word, u" hidden"_s, wordcolor::Black, true);
        doc.saveAs(path);
        doc.close();

        // ChuliWord gets the unresolved text, while the checks below read through the resolved
        // path, so both must lead to the same file.
        ChuliWord(*m_word, text);
        QVERIFY(m_word->screenUpdating());
        QCOMPARE(m_word->documents().count(), 0);
        QCOMPARE(contents(path).left(8), QByteArray::fromHex("d0cf11e0a1b11ae1"));

        Document cleaned = m_word->documents().open(path);
        // The runs are fetched before closing, because a failing check returns at once and would
        // leave the document open for later tests.
        const QList<TextRun> runs = cleaned.textRuns();
        cleaned.close();
        QString all;
        for (const TextRun &run : runs) {
            QVERIFY(run.color != wordcolor::Blue);
            QVERIFY(run.color != wordcolor::Green);
            all += run.text;
        }
        // Two spaces meet where the blue text stood: one ends "Question ", the other starts " 正文
        // ".
        QCOMPARE(all, u"题目 Question  正文 \nwhite answer hidden"_s);
        QVERIFY(runs.last().hidden);
    }

    void documentWithoutKeyIsNotRewritten()
    {
        const QString path = m_dir.filePath(u"plain.doc"_s);
        Document doc = m_word->documents().add();
        typeRun(*m_word, u"只有题目"_s, wordcolor::Black);
        doc.saveAs(path);
        doc.close();
        const QByteArray before = contents(path);
        // Equal bytes alone would not reveal a rewrite with the same content, so the time is
        // compared too.
        const QDateTime modified = QFileInfo(path).lastModified();
        ChuliWord(*m_word, path);
        QCOMPARE(contents(path), before);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
    }

    void failuresReachTheCaller_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("number");
        // Empty content means that no file is created. The row name becomes the file name, here
        // missing.doc.
        QTest::newRow("missing") << QByteArray() << int(OfficeError::BadPath);
        QTest::newRow("damaged") << QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, 'x')
                                 << int(OfficeError::CannotOpen);
    }

    void failuresReachTheCaller()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, number);
        const QString path
            = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".doc"_s);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        try {
            ChuliWord(*m_word, path);
            // QFAIL returns from the test, so the lines after the catch block run only when an
            // OfficeError was caught.
            QFAIL("no error");
        } catch (const OfficeError &e) {
            QCOMPARE(e.number(), number);
        }
        // The check switches screen updating on again and goes on with the next question.
        QVERIFY(!m_word->screenUpdating());
        m_word->setScreenUpdating(true);
        QCOMPARE(m_word->documents().count(), 0);
        if (!content.isEmpty())
            QCOMPARE(contents(path), content);
    }

    void cleanupTestCase() { m_word.reset(); }

private:
    QTemporaryDir m_dir;
    // Optional, so that Word starts in initTestCase and not when the test object is constructed.
    std::optional<WordApplication> m_word;
};

QTEST_GUILESS_MAIN(tst_ChuliWord)
#include "tst_chuliword.moc"
