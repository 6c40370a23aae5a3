/*
 * Writes Word documents for a chosen part of the sample bank into a temporary folder, then checks
 * where they lie, what they contain and what ChuliWord leaves of them. initTestCase builds the
 * question list, the folder and the Word instance once, and the tests share them. The order of the
 * tests matters: ChuliWord changes the files in place, so the test that looks for the key text has
 * to run before the cleaning test. Paths come from questionplaces in each test, not from the
 * writer.
 */
#include "common/questionplaces.h"
#include "platform/nativepath.h"
#include "platform/office/wordapplication.h"
#include "platform/office/wordcolor.h"
#include "server/chuliword.h"
#include "tools/samplebankreader.h"
#include "tools/samplequestiondocuments.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace office;

class tst_SampleQuestionDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QFile description(QStringLiteral(SAMPLE_BANK_SOURCE));
        QVERIFY(description.open(QIODevice::ReadOnly));
        QString error;
        // The date is a constant, so the questions read do not depend on the day of the run.
        const auto bank
            = readSampleBank(QString::fromUtf8(description.readAll()), QDate(2024, 6, 1), &error);
        QVERIFY2(bank, qPrintable(error));
        // A part of the sample bank that holds every kind of question: flat and in a
        // sub-folder, with a suffix, encrypted, with a picture, left without a document.
        m_bank = *bank;
        // Only the question list is emptied and refilled; the rest of the bank stays as read.
        m_bank.questions.clear();
        for (const SampleQuestion &q : bank->questions) {
            const bool special = q.fileName.startsWith(u'@') || sampleDocumentMissing(q)
                                 || q.fileName.contains(u'~') || q.fileName.contains(u'\\')
                                 || sampleDocumentHasPicture(q);
            // Ids 1 to 12 are taken whatever they are. Later ones need a special trait and a list
            // still below 60: a plain question with id 40 is left out, while one with ~ in its
            // name goes in.
            if (q.id <= 12 || (special && m_bank.questions.size() < 60))
                m_bank.questions.append(q);
        }
        QVERIFY(m_dir.isValid());
        m_word.emplace();
        int written = 0;
        QVERIFY2(writeSampleDocuments(*m_word, m_bank, m_dir.path(), &written, &error),
                 qPrintable(error));
        QVERIFY(written > 20);
    }

    // Every question with a marker has its document at the place the bank check derives;
    // the few chosen objective questions have none.
    void documentsLieWhereTheCheckLooks()
    {
        int missing = 0, encrypted = 0, nested = 0;
        for (const SampleQuestion &q : std::as_const(m_bank.questions)) {
            const QString path = nativepath::resolve(
                questionplaces::bankDocument(m_dir.path() + u'\\', q.fileName));
            // The comparison works both ways: a question marked as missing must not have a file
            // either.
            QCOMPARE(nativepath::isNormalFile(path), !sampleDocumentMissing(q));
            missing += sampleDocumentMissing(q) ? 1 : 0;
            encrypted += q.fileName.startsWith(u'@') ? 1 : 0;
            nested += q.fileName.contains(u'\\') ? 1 : 0;
        }
        // The three counts make sure that the chosen part really contains these kinds, as the loop
        // would pass without them.
        QVERIFY(missing > 0);
        QVERIFY(encrypted > 0);
        QVERIFY(nested > 0);
    }

    void documentCarriesQuestionKeyAndAnswer()
    {
        int pictures = 0;
        for (const SampleQuestion &q : std::as_const(m_bank.questions)) {
            if (sampleDocumentMissing(q))
                continue;
            const QString path = nativepath::resolve(
                questionplaces::bankDocument(m_dir.path() + u'\\', q.fileName));
            Document doc = m_word->documents().open(path);
            // Text and picture count are read before the document is closed, and the checks come
            // after. A failed check leaves the function at once and would otherwise leave the
            // document open in Word.
            const QList<TextRun> runs = doc.textRuns();
            const int pictureCount = doc.pictureCount();
            doc.close();
            // Joins the runs of one colour and visibility in document order, so a phrase is found
            // even if Word splits it into several runs.
            auto text = [&](int color, bool hidden) {
                QString all;
                for (const TextRun &run : runs) {
                    if (run.color == color && run.hidden == hidden)
                        all += run.text;
                }
                return all;
            };
            QVERIFY(text(wordcolor::Black, false).startsWith(u"1. "_s));
            QVERIFY(text(wordcolor::Black, false).contains(q.title));
            QVERIFY(text(wordcolor::Blue, false).contains(u"【答案】"_s));
            QVERIFY(text(wordcolor::Green, false).contains(u"【解析】"_s));
            // This heading is white but not hidden, while the hint below is black and hidden, so
            // colour and visibility have to be asked for separately.
            QVERIFY(text(wordcolor::White, false).contains(u"【参考答案】"_s));
            QVERIFY(text(wordcolor::Black, true).contains(u"hint"_s));
            // A null or blank answer gives no text to look for.
            if (q.answer.isValid() && !q.answer.toString().trimmed().isEmpty())
                QVERIFY(text(wordcolor::Blue, false).contains(q.answer.toString().trimmed()));
            QCOMPARE(pictureCount, sampleDocumentHasPicture(q) ? 1 : 0);
            pictures += pictureCount;
        }
        QVERIFY(pictures > 0);
    }

    // The bank check's cleaning leaves every sample document without key text and with the rest.
    void chuliWordCleansEverySampleDocument()
    {
        for (const SampleQuestion &q : std::as_const(m_bank.questions)) {
            if (sampleDocumentMissing(q))
                continue;
            const QString path = nativepath::resolve(
                questionplaces::bankDocument(m_dir.path() + u'\\', q.fileName));
            // The document is opened again from its path afterwards, so the checks see what was
            // saved on disk.
            ChuliWord(*m_word, path);
            Document doc = m_word->documents().open(path);
            const QList<TextRun> runs = doc.textRuns();
            doc.close();
            QString all;
            for (const TextRun &run : runs) {
                // Each run is checked, hidden ones too, and the message names the document and the
                // text left behind. The joined text ignores colour, so the white heading counts in
                // the checks below.
                QVERIFY2(run.color != wordcolor::Blue && run.color != wordcolor::Green,
                         qPrintable(q.fileName + u": "_s + run.text));
                all += run.text;
            }
            QVERIFY(all.contains(q.title));
            QVERIFY(all.contains(u"【参考答案】"_s));
            QVERIFY(!all.contains(u"【答案】"_s));
            QVERIFY(!all.contains(u"【解析】"_s));
        }
    }

    // Word is released here, before m_dir is destroyed and removes the folder with the documents.
    void cleanupTestCase() { m_word.reset(); }

private:
    SampleBank m_bank;
    QTemporaryDir m_dir;
    std::optional<WordApplication> m_word;
};

QTEST_GUILESS_MAIN(tst_SampleQuestionDocuments)
#include "tst_samplequestiondocuments.moc"
