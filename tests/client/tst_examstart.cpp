/*
 * Runs a whole exam station against a test server, with an office process started for the exam. A
 * separate office first makes the question documents, and each test then logs a station in,
 * dispatches the paper with those documents, and presses the station's start button. The tests
 * check the window, the text of the open document, the message boxes, and the office process
 * itself. Office options have to be set and the box responder created before the start button is
 * pressed, because that press launches the office and may raise a box.
 */
#include "examstation.h"
#include "officetext.h"

#include "client/stationgrid.h"
#include "controls/command.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/office/wordcolor.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;
using namespace examstation;
using namespace office;
using namespace officetext;

namespace {

// The tests pick questions by position, so the order matters: index 0 and 1 open normally, index 2
// gets no entry in m_documents, and index 3 gets bytes that do not open. The second file name
// holds a single backslash once the escape is read, so it covers a name with a folder part.
const QList<Question> kPaper = {
    {u"101"_s, u"5"_s, u"单选题"_s, u"#q00001"_s},
    {u"102"_s, u"10"_s, u"简答题"_s, u"#tk00001\\q00002"_s},
    {u"103"_s, u"5"_s, u"单选题"_s, u"#q00003"_s},   // not on the station
    {u"104"_s, u"5"_s, u"单选题"_s, u"#q00004~1"_s}, // damaged
};

} // namespace

// Qt Test runs the slots in the order they are declared. Each test builds its own station, so the
// only things shared are the documents made once by initTestCase.
class tst_ExamStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // One office serves both documents and ends with this function, before a test starts the
        // station's own.
        WordApplication word;
        // The leading X is a placeholder: the exam shows the question number in its place. The
        // blue and green runs must be gone from what is shown, so these four runs should read
        // "1质数是哪一个？ A.4 B.7".
        m_documents.insert(kPaper[0].fileName,
                           document(word,
                                    {{u"X质数是哪一个？"_s, wordcolor::Black},
                                     {u"答案B"_s, wordcolor::Blue},
                                     {u" A.4 B.7"_s, wordcolor::Black},
                                     {u"解析"_s, wordcolor::Green}}));
        m_documents.insert(kPaper[1].fileName,
                           document(word,
                                    {{u"Y简述质数的定义。"_s, wordcolor::Black},
                                     {u"参考答案：只有两个因数"_s, wordcolor::White}}));
        // These 608 bytes make a file that is present but cannot be opened. That is a different
        // case from question 103, which has no file at all and must raise no box.
        m_documents.insert(kPaper[3].fileName,
                           QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, 'x'));
    }

    // The start shows the first question in the office with its number in front and without
    // its key; the buttons move on, the answer shows, a missing document keeps what is shown
    // and a damaged one is named in a box.
    void startAndQuestions()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(kPaper, m_documents));
        Ceping &w = s.window();
        QCOMPARE(w.Command8->caption(), u"开始考试"_s);
        s.exam().setOfficeOptions({.headless = true});

        dialogs::ScriptedResponder boxes;
        w.Command8_Click();
        // The passing case is an empty list, where value(0) still yields a default record while
        // first() would need an element.
        QVERIFY2(boxes.records().isEmpty(), qPrintable(boxes.records().value(0).text));
        QVERIFY(w.examRunning);
        QVERIFY(w.word());
        QCOMPARE(w.heightTwips(), 600);
        QVERIFY(w.Picture5->isHidden());
        QCOMPARE(w.LabelCZ->text(), u"正在考试，请注意把握时间！"_s);
        QCOMPARE(w.Labeltime->text(), u"30"_s);
        QVERIFY(w.Timer2->isActive());
        // One heading row and four question rows; before a successful start there is only the
        // heading.
        QCOMPARE(w.Flex->rows(), 5);
        // Question 1 of 4 is current, and 3 others have not been left yet.
        QCOMPARE(w.Label2->text(), u"1/4  3"_s);

        // This one handle is used to the end of the test, so every later question has to appear in
        // the same document rather than in a newly opened one.
        Document exam = w.word()->activeDocument();
        QVERIFY2(exam.text().startsWith(u"1质数是哪一个？ A.4 B.7"_s), qPrintable(exam.text()));
        QVERIFY(!hasColour(exam.textRuns(), wordcolor::Blue));
        QVERIFY(!hasColour(exam.textRuns(), wordcolor::Green));

        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QVERIFY(exam.text().startsWith(u"2简述质数的定义。"_s));
        QVERIFY(!w.Picture1[2]->isHidden());
        w.Command4_Click();
        QCOMPARE(w.Command4->caption(), u"隐藏答案"_s);
        QVERIFY(exam.text().contains(u"参考答案：只有两个因数"_s));
        // Taken while the answer is showing, so the comparison after the next click proves that
        // neither the question nor its answer was touched.
        const QString shown = exam.text();

        // Question 3 has no document on the station: question 2 stays, the caption is reset.
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        // The current row moves on even though the document does not.
        QCOMPARE(s.exam().state().curRow, 3);
        QCOMPARE(exam.text(), shown);
        QCOMPARE(w.Command4->caption(), u"显示答案"_s);
        QVERIFY(boxes.records().isEmpty());

        QTest::mouseClick(w.Command2, Qt::LeftButton);
        QCOMPARE(boxes.records().size(), 1);
        QCOMPARE(boxes.records().first().text,
                 u"试题对应的WORD文档没找到或已损坏，文件打开失败！ id= 104"_s);
        QCOMPARE(boxes.records().first().icon(), int(dialogs::Critical));
        // A failed opening must leave screen updating on, or later questions would not be redrawn.
        QVERIFY(w.word()->screenUpdating());
        QVERIFY(w.examRunning);

        // Back to question 1: shown afresh; the stored copies stay as they came.
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        // Three steps back from row 4, passing the missing question again: 3, 2, 1.
        QCOMPARE(s.exam().state().curRow, 1);
        QVERIFY(exam.text().startsWith(u"1质数是哪一个？"_s));
        // Question 2 was numbered and had its answer shown, so equal bytes prove that this editing
        // never reached the file on disk.
        const QString stored
            = nativepath::resolve(questionplaces::stationDocument(s.folder() + u"\\datalist\\"_s,
                                                                  ExamStation::Ticket,
                                                                  kPaper[1].fileName));
        QCOMPARE(readBytes(stored), m_documents.value(kPaper[1].fileName));
    }

    // An office that cannot start: its box, and the station as before the start; a second try
    // starts the exam.
    void officeCannotStart()
    {
        ExamStation s;
        QVERIFY(s.logIn());
        QVERIFY(s.dispatch(kPaper, m_documents));
        Ceping &w = s.window();
        // One millisecond is too short for an office to start, which forces the failure on a
        // machine where the office works.
        s.exam().setOfficeOptions({.headless = true, .startTimeout = std::chrono::milliseconds(1)});
        // Compared after the failed start: the server must have received no further line, and no
        // half-sent one either.
        const int lines = s.server().lines().size();

        dialogs::ScriptedResponder boxes;
        w.Command8_Click();
        QCOMPARE(boxes.records().size(), 1);
        QVERIFY2(boxes.records().first().text.startsWith(u"429  "_s),
                 qPrintable(boxes.records().first().text));
        QCOMPARE(boxes.records().first().title, u"Ombreltestee 2.0"_s);
        QVERIFY(!w.examRunning);
        QVERIFY(!w.word());
        QVERIFY(!w.Timer2->isActive());
        QCOMPARE(w.heightTwips(), 2130);
        QVERIFY(!w.Picture5->isHidden());
        QCOMPARE(w.Flex->rows(), 1);
        QCOMPARE(s.server().lines().size(), lines);
        QCOMPARE(s.server().unterminated(), QString());

        // These options carry no start timeout, so the default applies again.
        s.exam().setOfficeOptions({.headless = true});
        w.Command8_Click();
        // Still the one box from the first try.
        QCOMPARE(boxes.records().size(), 1);
        QVERIFY(w.examRunning);
        QVERIFY(w.word());
        QVERIFY(w.word()->activeDocument().text().startsWith(u"1质数是哪一个？"_s));
    }

    // The office is the station's own: it goes when the station ends because the server closed
    // the connection.
    void officeEndsWithTheStation()
    {
        // Declared outside the block because it is needed after the station is destroyed.
        qint64 pid = 0;
        {
            ExamStation s;
            QVERIFY(s.logIn());
            QVERIFY(s.dispatch(kPaper, m_documents));
            s.exam().setOfficeOptions({.headless = true});
            dialogs::ScriptedResponder boxes;
            s.window().Command8_Click();
            QVERIFY(s.window().word());
            pid = s.window().word()->processId();
            QVERIFY(pid > 0);
            // Without this check the final one would also pass for a process that had never been
            // there.
            QVERIFY(QDir(u"/proc/%1"_s.arg(pid)).exists());
            s.server().closeStation();
            QTRY_VERIFY(s.ended());
            QCOMPARE(boxes.records().last().text, u"服务器已关闭,请退出并重新连接。"_s);
        }
        // The process may take a moment to go after the station's destructor, so this polls for up
        // to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(u"/proc/%1"_s.arg(pid)).exists(), 10000);
    }

private:
    // A stretch of text in one colour; the colour is what sets question, key and explanation
    // apart.
    struct Run
    {
        QString text;
        int colour;
    };
    // Types the runs in order into a new document, saves and closes it, and returns the bytes of
    // the file.
    QByteArray document(WordApplication &word, const QList<Run> &runs)
    {
        // The counter gives each document its own name: doc1.doc, then doc2.doc.
        const QString path = m_dir.filePath(u"doc%1.doc"_s.arg(++m_count));
        Document doc = word.documents().add();
        for (const Run &run : runs)
            typeRun(word, run.text, run.colour);
        doc.saveAs(path);
        doc.close();
        return readBytes(path);
    }

    QTemporaryDir m_dir;
    // Keyed by the file name in the paper; a question without an entry is one the station has no
    // document for.
    QHash<QString, QByteArray> m_documents;
    int m_count = 0;
};

QTEST_MAIN(tst_ExamStart)
#include "tst_examstart.moc"
