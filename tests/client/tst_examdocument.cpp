/*
 * Drives loadDoc and toggleAnswer against a running office and reads the result back through the
 * document's text, colour runs and selection. Two question files are written once at the start,
 * and the tests share them and one office instance. Tests that need a question on screen load it
 * first, which resets what an earlier toggle changed. The order matters at both ends: the view is
 * prepared before the first test, and the last one quits the office. ScriptedResponder records
 * message boxes, so a test can check both their wording and their absence.
 */
#include "client/examdocument.h"

#include "officetext.h"

#include "platform/dialogs.h"
#include "platform/office/wordcolor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace office;
using namespace officetext;
using examdocument::LoadResult;

namespace {

// A file that can't be opened and an empty one both give an empty array.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_ExamDocument : public QObject
{
    Q_OBJECT

private slots:
    // Order matters: the questions are saved and closed before prepareExamView sets up the view
    // that the tests work in.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_word.emplace();
        // A question as the bank holds it: text, key in blue and green, the answer in white and
        // a hidden hint.
        m_question = m_dir.filePath(u"question.doc"_s);
        Document doc = m_word->documents().add();
        // typeRun gets the application, not the document, so the text goes where the selection is:
        // in the document just added. The leading X is a placeholder that loading replaces with
        // the row number.
        typeRun(*m_word, u"X下列哪个是质数？"_s, wordcolor::Black);
        typeRun(*m_word, u"答案B"_s, wordcolor::Blue);
        typeRun(*m_word, u" A.4 B.7 "_s, wordcolor::Black);
        typeRun(*m_word, u"解析：7只有两个因数"_s, wordcolor::Green);
        m_word->selection().typeParagraph();
        typeRun(*m_word, u"白色答案"_s, wordcolor::White);
        typeRun(*m_word, u"隐藏提示"_s, wordcolor::Black, true);
        doc.saveAs(m_question);
        doc.close();
        // Read only after the document is closed; later tests compare the file with these bytes to
        // prove that loading and toggling never write to it.
        m_stored = contents(m_question);

        m_second = m_dir.filePath(u"second.doc"_s);
        Document other = m_word->documents().add();
        typeRun(*m_word, u"Y第二题"_s, wordcolor::Black);
        other.saveAs(m_second);
        other.close();

        examdocument::prepareExamView(*m_word, u"期中测验"_s);
    }

    // The display settings the exam asks for, read back from the office.
    void examView()
    {
        // Both question files were closed in initTestCase, so the one document counted here is
        // neither of them.
        QCOMPARE(m_word->documents().count(), 1);
        View view = m_word->activeWindow().view();
        QCOMPARE(view.type(), ViewType::Web);
        QVERIFY(view.fullScreen());
        QCOMPARE(view.zoomPercentage(), 200);
        QVERIFY(!view.showBookmarks());
        QVERIFY(m_word->activeWindow().displayHorizontalScrollBar());
        QVERIFY(m_word->activeWindow().displayVerticalScrollBar());
        QVERIFY(m_word->visible());
    }

    // The question's first character gives way to the row number; no key text is left; the
    // stored file stays as it was.
    void showsQuestionWithRowNumber()
    {
        dialogs::ScriptedResponder boxes;
        QCOMPARE(examdocument::loadDoc(&*m_word, m_question, 7, u"42"_s), LoadResult::Shown);
        QVERIFY(boxes.records().isEmpty());
        Document exam = m_word->activeDocument();
        const QString text = exam.text();
        // X became 7 and the blue and green runs are gone, which joins the black text on either
        // side of them. The white answer is still part of the text, only not visible by its
        // colour.
        QVERIFY2(text.startsWith(u"7下列哪个是质数？ A.4 B.7 \n白色答案"_s), qPrintable(text));
        const QList<TextRun> runs = exam.textRuns();
        QVERIFY(!hasColour(runs, wordcolor::Blue));
        QVERIFY(!hasColour(runs, wordcolor::Green));
        // The edits live in the open document alone: it counts as changed while the file keeps its
        // bytes.
        QVERIFY(!exam.saved());
        QVERIFY(m_word->screenUpdating());
        QCOMPARE(contents(m_question), m_stored);

        // Showing it again starts from the stored file, not from what is displayed.
        QCOMPARE(examdocument::loadDoc(&*m_word, m_question, 12, u"42"_s), LoadResult::Shown);
        QVERIFY(m_word->activeDocument().text().startsWith(u"12下列哪个是质数？"_s));
    }

    // The answer shows once: shown white text turns blue and is deleted with the key after that.
    void showHideShow()
    {
        QCOMPARE(examdocument::loadDoc(&*m_word, m_question, 1, u"42"_s), LoadResult::Shown);
        QVERIFY(hasHidden(m_word->activeDocument().textRuns()));

        // toggleAnswer takes the button's present caption, which selects showing or hiding, and
        // returns the caption to set next.
        QCOMPARE(examdocument::toggleAnswer(&*m_word, u"显示答案"_s), u"隐藏答案"_s);
        QList<TextRun> runs = m_word->activeDocument().textRuns();
        QVERIFY(hasColour(runs, wordcolor::Blue));
        QVERIFY(!hasColour(runs, wordcolor::White));
        QVERIFY(!hasHidden(runs));
        // The hidden hint follows the white answer directly once both are shown.
        QVERIFY(m_word->activeDocument().text().contains(u"白色答案隐藏提示"_s));
        const int length = m_word->activeDocument().text().size();
        QCOMPARE(m_word->selection().start(), m_word->selection().end());
        // The selection is collapsed at the end of the text; one position of slack allows for the
        // closing paragraph mark.
        QVERIFY(m_word->selection().start() >= length - 1);

        // The shown answer is blue by now, the key's colour, so hiding removes it from the
        // document instead of turning it white again.
        QCOMPARE(examdocument::toggleAnswer(&*m_word, u"隐藏答案"_s), u"显示答案"_s);
        QVERIFY(!m_word->activeDocument().text().contains(u"白色答案"_s));

        // No white text is left to show, yet the caption still changes.
        QCOMPARE(examdocument::toggleAnswer(&*m_word, u"显示答案"_s), u"隐藏答案"_s);
        const QString again = m_word->activeDocument().text();
        QVERIFY2(!again.contains(u"白色答案"_s), qPrintable(again));
        QVERIFY(again.startsWith(u"1下列哪个是质数？"_s));
        QVERIFY(m_word->screenUpdating());
        QCOMPARE(contents(m_question), m_stored);

        // Loading the question again brings the answer back.
        QCOMPARE(examdocument::loadDoc(&*m_word, m_question, 1, u"42"_s), LoadResult::Shown);
        QVERIFY(m_word->activeDocument().text().contains(u"白色答案"_s));
    }

    // Showing an answer where there is none changes the caption and leaves the text alone.
    void documentWithoutWhiteText()
    {
        QCOMPARE(examdocument::loadDoc(&*m_word, m_second, 2, u"43"_s), LoadResult::Shown);
        QCOMPARE(examdocument::toggleAnswer(&*m_word, u"显示答案"_s), u"隐藏答案"_s);
        QCOMPARE(m_word->activeDocument().text().trimmed(), u"2第二题"_s);
    }

    // A missing file and an empty path both give NoFile without a box, and the question on screen
    // stays. A file that exists but can't be opened as a document gives Failed and a box instead.
    void missingDocumentKeepsThePreviousQuestion()
    {
        QCOMPARE(examdocument::loadDoc(&*m_word, m_question, 3, u"42"_s), LoadResult::Shown);
        const QString before = m_word->activeDocument().text();
        dialogs::ScriptedResponder boxes;
        QCOMPARE(examdocument::loadDoc(&*m_word, m_dir.filePath(u"gone.doc"_s), 4, u"44"_s),
                 LoadResult::NoFile);
        QCOMPARE(examdocument::loadDoc(&*m_word, QString(), 4, u"44"_s), LoadResult::NoFile);
        QVERIFY(boxes.records().isEmpty());
        QCOMPARE(m_word->activeDocument().text(), before);
    }

    void damagedDocument_data()
    {
        QTest::addColumn<QByteArray>("content");
        // 8 header bytes and 600 filler bytes: the start of a compound file with no usable
        // structure behind it.
        QTest::newRow("broken compound file")
            << QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, 'x');
        QTest::newRow("empty file") << QByteArray();
    }
    void damagedDocument()
    {
        QFETCH(QByteArray, content);
        // Named after the data row, so each row writes its own file.
        const QString path
            = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".doc"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closed before loading, so that the content is on disk when the office opens it.
        file.close();

        dialogs::ScriptedResponder boxes;
        QCOMPARE(examdocument::loadDoc(&*m_word, path, 5, u"230"_s), LoadResult::Failed);
        // One box for one failure, with the id passed to loadDoc at the end of its text.
        QCOMPARE(boxes.records().size(), 1);
        const dialogs::BoxRecord box = boxes.records().first();
        QCOMPARE(box.text, u"试题对应的WORD文档没找到或已损坏，文件打开失败！ id= 230"_s);
        QCOMPARE(box.title, u"Ombreltestee 2.0"_s);
        QCOMPARE(box.icon(), int(dialogs::Critical));
        QVERIFY(m_word->screenUpdating());
        QCOMPARE(contents(path), content);
    }

    // Last: the office is gone.
    void officeGone()
    {
        // The optional still holds the application object, so the pointer passed below is not
        // null; only the office behind it has ended.
        m_word->quit();
        dialogs::ScriptedResponder boxes;
        QCOMPARE(examdocument::loadDoc(&*m_word, m_question, 1, u"42"_s), LoadResult::Failed);
        // On failure the caption comes back unchanged, so the button would still offer to show the
        // answer.
        QCOMPARE(examdocument::toggleAnswer(&*m_word, u"显示答案"_s), u"显示答案"_s);
        QCOMPARE(boxes.records().size(), 2);
        QCOMPARE(boxes.records().at(0).text, u"找不到WORD窗口！"_s);
        QCOMPARE(boxes.records().at(1).text, u"找不到WORD窗口！"_s);
    }

    void cleanupTestCase() { m_word.reset(); }

private:
    QTemporaryDir m_dir;
    // Optional so that the office starts in initTestCase and is released in cleanupTestCase, not
    // with the test object.
    std::optional<WordApplication> m_word;
    QString m_question;
    QString m_second;
    QByteArray m_stored;
};

QTEST_GUILESS_MAIN(tst_ExamDocument)
#include "tst_examdocument.moc"
