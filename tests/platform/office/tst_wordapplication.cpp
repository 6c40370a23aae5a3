/*
 * Drives a real office process through office::WordApplication and checks both the document work
 * and the life of the process. One shared office, started in initTestCase, serves the tests on
 * documents and views; they work on a question file written once and leave no document open for
 * the next test. Tests that quit, kill, stop or show an office start their own, so the shared one
 * survives them. Processes are observed through signal 0, /proc and the office's pipe in /tmp,
 * which ties the tests to Linux.
 */
#include "platform/office/wordapplication.h"
#include "platform/office/wordcolor.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <optional>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace office;

namespace {

// What is left of the first paragraph once blue and green are deleted. The two spaces before "A.4"
// are the end of the first black run and the start of the second, which meet when the key between
// them goes.
const QString QuestionText = QStringLiteral(u"1. 下列哪个是质数？Which is prime?  A.4 B.7 ");

// Sets colour and hidden on every call, so a run never inherits them from the run typed before it.
void typeRun(WordApplication &word, const QString &text, int color, bool hidden = false)
{
    Selection selection = word.selection();
    selection.font().setColor(color);
    selection.font().setHidden(hidden);
    selection.typeText(text);
}

// A question document as a bank holds them: question text, key material in blue and green
// (some of it hidden as well), an answer in white and some hidden text.
void makeQuestion(WordApplication &word, const QString &path)
{
    // The selection belongs to the active document, so the document has to be added before the
    // first run is typed.
    Document doc = word.documents().add();
    typeRun(word, u"1. 下列哪个是质数？Which is prime? "_s, wordcolor::Black);
    typeRun(word, u"答案：B"_s, wordcolor::Blue);
    typeRun(word, u" A.4 B.7 "_s, wordcolor::Black);
    typeRun(word, u"解析 green key"_s, wordcolor::Green);
    // Hidden and blue together: deleting by colour has to reach text that is not displayed.
    typeRun(word, u"隐藏的蓝色"_s, wordcolor::Blue, true);
    word.selection().typeParagraph();
    typeRun(word, u"参考答案 white answer"_s, wordcolor::White);
    // Black and hidden, so not key text: hideKey must leave it hidden in place and showKey must
    // reveal it.
    typeRun(word, u" 隐藏 hidden"_s, wordcolor::Black, true);
    doc.saveAs(path);
    doc.close();
}

// Works on all text of one colour in the active document. Without newColor the empty replacement
// carries no formatting and the matches are deleted; with newColor the same empty replacement
// keeps the text and only recolours it.
void replaceAllByColor(WordApplication &word, int color, std::optional<int> newColor)
{
    Find find = word.selection().find();
    // Both sides are cleared first. Otherwise the blue replacement set by showKey could still
    // apply in the next hideKey, which would then recolour the key instead of deleting it.
    find.clearFormatting();
    find.replacement().clearFormatting();
    find.font().setColor(color);
    if (newColor)
        find.replacement().font().setColor(*newColor);
    // With an empty search text and setFormat(true), the font colour alone decides what matches.
    find.setText(QString());
    find.replacement().setText(QString());
    find.setForward(true);
    // Continuing past the end covers the whole document wherever the selection stands, for example
    // at the end, where showKey leaves it.
    find.setWrap(Wrap::Continue);
    find.setFormat(true);
    find.setMatchCase(false);
    find.setMatchWholeWord(false);
    find.setMatchByte(true);
    find.setMatchWildcards(false);
    find.setMatchSoundsLike(false);
    find.setMatchAllWordForms(false);
    find.execute(Replace::All);
}

// Deletes the key for good in the open document; white and hidden black text stay. The document
// then counts as changed, but the file is untouched until someone saves.
void hideKey(WordApplication &word)
{
    replaceAllByColor(word, wordcolor::Blue, std::nullopt);
    replaceAllByColor(word, wordcolor::Green, std::nullopt);
}

// Turns the white answer blue and reveals all hidden text. Because the answer is blue from then
// on, the next hideKey deletes it along with any other key text.
void showKey(WordApplication &word)
{
    word.setScreenUpdating(false);
    replaceAllByColor(word, wordcolor::White, wordcolor::Blue);
    word.selection().wholeStory();
    word.selection().font().setHidden(false);
    // Collapses the selection to the end of the text. Left as it was, the whole story would stay
    // selected and the next typing or deleting would hit all of it.
    word.selection().setStart(word.selection().end());
    word.setScreenUpdating(true);
}

// Paragraph breaks are part of the run texts, as "\n", so the result can be compared with a whole
// document.
QString textOf(const QList<TextRun> &runs)
{
    QString text;
    for (const TextRun &run : runs)
        text += run.text;
    return text;
}

// Hidden runs count as well, so a false result means that the colour is gone, not just out of
// sight.
bool hasColor(const QList<TextRun> &runs, int color)
{
    return std::any_of(runs.begin(), runs.end(), [color](const TextRun &r) {
        return r.color == color;
    });
}

// Turns an OfficeError into its number so that tests can compare it; 0 means that the action went
// through. Exceptions of other types pass on to the caller.
int errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const OfficeError &e) {
        return e.number();
    }
    return 0;
}

// Signal 0 only asks whether the process is there. A zombie still counts as existing until it is
// reaped. Zero and negative ids are refused because kill() would take them as process groups.
bool processExists(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// A killed office whose parent died is reaped by init; until then it is a zombie.
bool isZombie(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    // A process without a stat file has already been reaped. It is reported like a zombie, since
    // callers want to know whether it has ended.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The command name stands in parentheses and may itself contain one, so the last is taken. In
    // "42 (a) b) Z 1" it is at index 8, and the state letter follows at index 10.
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) == "Z";
}

// Whether a local socket takes connections (the office listens on its pipe).
bool accepts(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The name must be shorter than the array so that a zero byte from the initialisation remains
    // behind it: with 108 bytes of space, 107 fit and 108 are refused.
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // A bound socket file on which nobody listens yet refuses the connection, so success shows
    // more than the file's presence does.
    const bool connected
        = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Office processes started by this test program: their pipe names carry our process id.
QStringList ourOfficeProcesses()
{
    QStringList found;
    // The closing dash keeps process ids apart: the mark for 12 does not match the pipe name of
    // 123.
    const QByteArray mark
        = "exam_office_" + QByteArray::number(QCoreApplication::applicationPid()) + '-';
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        QFile cmdline(u"/proc/"_s + entry + u"/cmdline"_s);
        // A process that ended since the listing has no cmdline to open, and that of a zombie
        // reads as empty, so neither is found.
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(mark))
            found << entry;
    }
    return found;
}

} // namespace

// Qt Test runs the slots in the order of declaration, between initTestCase and cleanupTestCase; a
// slot ending in _data supplies the rows for the slot of the same name.
class tst_WordApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_word.emplace();
        m_question = m_dir.filePath(u"question.doc"_s);
        makeQuestion(*m_word, m_question);
    }

    // Runs after failed tests too, where a failed check has returned before the test could close
    // its documents. The isAlive() check comes before the count because calls to a dead office
    // throw.
    void cleanup()
    {
        // Each test leaves no document open.
        while (m_word && m_word->isAlive() && m_word->documents().count() > 0)
            m_word->activeDocument().close();
    }

    void deleteBlueThenGreen()
    {
        Document doc = m_word->documents().open(m_question);
        QCOMPARE(doc.fullName(), QFileInfo(m_question).absoluteFilePath());
        replaceAllByColor(*m_word, wordcolor::Blue, std::nullopt);
        QList<TextRun> runs = doc.textRuns();
        QVERIFY(!hasColor(runs, wordcolor::Blue));
        // The first pass must take only its own colour; green is still there for the second.
        QVERIFY(hasColor(runs, wordcolor::Green));
        replaceAllByColor(*m_word, wordcolor::Green, std::nullopt);
        runs = doc.textRuns();
        QVERIFY(!hasColor(runs, wordcolor::Green));
        QCOMPARE(textOf(runs), (QuestionText + u"\n参考答案 white answer 隐藏 hidden"_s));
        // What stays keeps its formatting: question text, white answer, hidden text.
        QCOMPARE(runs.first().color, wordcolor::Black);
        QCOMPARE(runs.first().hidden, false);
        // With the key gone, the black text and its paragraph break form a single run, so the
        // white answer is already at index 1.
        QCOMPARE(runs.at(1).text, u"参考答案 white answer"_s);
        QCOMPARE(runs.at(1).color, wordcolor::White);
        QCOMPARE(runs.last().text, u" 隐藏 hidden"_s);
        QVERIFY(runs.last().hidden);
    }

    void showAnswerRecoloursAndUnhides()
    {
        Document doc = m_word->documents().open(m_question);
        // The old key has to go before showKey turns the answer blue; afterwards the two could no
        // longer be told apart by colour.
        hideKey(*m_word);
        showKey(*m_word);
        QList<TextRun> runs = doc.textRuns();
        QVERIFY(!hasColor(runs, wordcolor::White));
        QVERIFY(std::none_of(runs.begin(), runs.end(), [](const TextRun &r) { return r.hidden; }));
        const auto answer = std::find_if(runs.begin(), runs.end(), [](const TextRun &r) {
            return r.text.contains(u"white answer"_s);
        });
        QVERIFY(answer != runs.end());
        QCOMPARE(answer->color, wordcolor::Blue);
        QCOMPARE(m_word->selection().start(), m_word->selection().end());
        // Positions count characters from 0, so the end of the text is its length.
        QCOMPARE(m_word->selection().end(), textOf(runs).size());

        // Hiding again deletes the shown answer as key text; showing again shows nothing new.
        hideKey(*m_word);
        showKey(*m_word);
        QCOMPARE(doc.text(), (QuestionText + u"\n 隐藏 hidden"_s));
    }

    // Loads a question twice into the same document, as when moving from one question to the next;
    // the second round shows whether anything of the first remains.
    void insertFileIntoExamDocument()
    {
        Document exam = m_word->documents().add();
        Selection selection = m_word->selection();
        selection.font().setHidden(false);
        for (const int row : {1, 2}) {
            m_word->setScreenUpdating(false);
            selection.wholeStory();
            selection.deleteText();
            selection.insertFile(m_question);
            // Collapses the selection to the start, so that the following deleteText removes just
            // one character, the "1" of "1. ". Typing the row puts the new number in its place:
            // row 2 gives "2. ".
            selection.setStart(0);
            selection.setEnd(0);
            selection.deleteText();
            selection.typeText(QString::number(row));
            hideKey(*m_word);
            m_word->activeWindow().setVerticalPercentScrolled(0);
            exam.setSaved(false);
            m_word->setScreenUpdating(true);
            // The previous question is gone entirely; the first character became the number.
            QCOMPARE(exam.text(),
                     QString::number(row) + QuestionText.mid(1)
                         + u"\n参考答案 white answer 隐藏 hidden"_s);
            // The number is a single digit for both rows, so the cursor stands right behind it at
            // 1.
            QCOMPARE(selection.start(), 1);
            QVERIFY(!exam.saved());
        }
        // A document that was never saved has an empty name, and inserting a file does not give it
        // that file's name.
        QCOMPARE(m_word->activeDocument().fullName(), QString());
    }

    void insertedPicturesAreReplacedToo()
    {
        const QString picturePath = m_dir.filePath(u"figure.png"_s);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picturePath));
        Document source = m_word->documents().add();
        m_word->selection().typeText(u"图 "_s);
        m_word->selection().insertPicture(picturePath);
        m_word->selection().typeText(u" end"_s);
        const QString withPicture = m_dir.filePath(u"picture.doc"_s);
        source.saveAs(withPicture);
        source.close();

        Document exam = m_word->documents().add();
        m_word->selection().insertFile(withPicture);
        QCOMPARE(exam.pictureCount(), 1);
        m_word->selection().wholeStory();
        m_word->selection().deleteText();
        // Pictures are counted apart from the text, because an empty text alone would not show
        // that the picture has gone.
        QCOMPARE(exam.pictureCount(), 0);
        QCOMPARE(exam.text(), QString());
    }

    void closeWithoutSavingKeepsFile()
    {
        QFile file(m_question);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        Document doc = m_word->documents().open(m_question);
        QVERIFY(doc.saved());
        hideKey(*m_word);
        // Deleting the key marks the document as changed, so the close below really has something
        // to discard.
        QVERIFY(!doc.saved());
        doc.close();
        QCOMPARE(m_word->documents().count(), 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // No lock file or backup beside the document.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(u"~"_s),
                 QStringList());
    }

    void saveWritesBackAsWord97()
    {
        // Saves to a copy, because the other tests rely on the question file staying as it was
        // made.
        const QString copy = m_dir.filePath(u"copy.doc"_s);
        // QFile::copy() does not overwrite an existing file.
        QFile::remove(copy);
        QVERIFY(QFile::copy(m_question, copy));
        Document doc = m_word->documents().open(copy);
        hideKey(*m_word);
        doc.save();
        QVERIFY(doc.saved());
        doc.close();
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(8), QByteArray::fromHex("d0cf11e0a1b11ae1")); // compound file
        file.close();
        // Reads the file back, so the checks see what was written and not what the closed document
        // held in memory.
        Document again = m_word->documents().open(copy);
        const QList<TextRun> runs = again.textRuns();
        QVERIFY(!hasColor(runs, wordcolor::Blue));
        QVERIFY(!hasColor(runs, wordcolor::Green));
        QVERIFY(hasColor(runs, wordcolor::White));
    }

    void activeDocumentIsTheLastOpened()
    {
        // Needs an office without open documents, which cleanup() ensures after each earlier test.
        QCOMPARE(errorOf([&] { m_word->activeDocument(); }), int(OfficeError::NoDocument));
        Document first = m_word->documents().open(m_question);
        Document second = m_word->documents().add();
        QCOMPARE(m_word->documents().count(), 2);
        m_word->selection().typeText(u"new"_s);
        QCOMPARE(m_word->activeDocument().text(), u"new"_s);
        m_word->activeDocument().close();
        QCOMPARE(m_word->activeDocument().fullName(), first.fullName());
        // The handle outlives its document; using it after the close gives an error instead of
        // reaching the document that is active now.
        QCOMPARE(errorOf([&] { second.text(); }), int(OfficeError::CommandFailed));
    }

    // Empty content means that openFailures creates no file, and a name starting with "folder"
    // makes it create a directory. The insert rows use names of their own, so that no row finds a
    // file left by another.
    void openFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("insert");
        QTest::addColumn<QList<int>>("numbers");
        // For damaged content either number is accepted; a path that names no file must give
        // BadPath.
        const QList<int> cannotOpen = {OfficeError::BadPath, OfficeError::CannotOpen};
        QByteArray truncated;
        {
            QFile file(m_question);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The first 1024 bytes keep the beginning of a genuine document but lack the rest.
            truncated = file.read(1024);
        }
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        QTest::newRow("missing") << u"missing.doc"_s << QByteArray() << false
                                 << QList<int>{OfficeError::BadPath};
        QTest::newRow("folder") << u"folder.doc"_s << QByteArray() << false
                                << QList<int>{OfficeError::BadPath};
        QTest::newRow("truncated") << u"truncated.doc"_s << truncated << false << cannotOpen;
        QTest::newRow("picture") << u"picture.png.doc"_s << png << false << cannotOpen;
        QTest::newRow("insert missing")
            << u"missing2.doc"_s << QByteArray() << true << QList<int>{OfficeError::BadPath};
        QTest::newRow("insert truncated") << u"truncated2.doc"_s << truncated << true << cannotOpen;
    }

    void openFailures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, insert);
        QFETCH(QList<int>, numbers);
        const QString path = m_dir.filePath(name);
        if (name.startsWith(u"folder"_s)) {
            QVERIFY(QDir().mkpath(path));
        } else if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // Inserting needs an open document. It is added before the count is taken, so a failed
        // call must leave 1 document in the insert rows and 0 in the others.
        if (insert)
            m_word->documents().add();
        const int count = m_word->documents().count();
        const int number = errorOf([&] {
            if (insert)
                m_word->selection().insertFile(path);
            else
                m_word->documents().open(path);
        });
        QVERIFY2(numbers.contains(number), qPrintable(QString::number(number)));
        QCOMPARE(m_word->documents().count(), count);
        QVERIFY(m_word->isAlive());
    }

    void viewSettings()
    {
        m_word->documents().add();
        Window window = m_word->activeWindow();
        View view = window.view();
        view.setType(ViewType::Web);
        QCOMPARE(view.type(), ViewType::Web);
        view.setZoomPercentage(200);
        QCOMPARE(view.zoomPercentage(), 200);
        view.setShowBookmarks(false);
        QCOMPARE(view.showBookmarks(), false);
        // The two scroll bars get opposite values to show that each is set on its own.
        window.setDisplayHorizontalScrollBar(false);
        window.setDisplayVerticalScrollBar(true);
        QCOMPARE(window.displayHorizontalScrollBar(), false);
        QCOMPARE(window.displayVerticalScrollBar(), true);
        window.setDisplayHorizontalScrollBar(true);
        QCOMPARE(window.displayHorizontalScrollBar(), true);
        // Headless there is no screen to fill; the calls must still succeed.
        view.setFullScreen(true);
        view.setFullScreen(false);
        m_word->setVisible(true);
        QVERIFY(m_word->visible());
        // Puts back print layout, 100 percent and the invisible state, since the office is shared
        // with other tests.
        view.setType(ViewType::Print);
        QCOMPARE(view.type(), ViewType::Print);
        view.setZoomPercentage(100);
        QCOMPARE(view.zoomPercentage(), 100);
        m_word->setVisible(false);
    }

    void quitEndsTheOffice()
    {
        WordApplication word;
        const qint64 pid = word.processId();
        QVERIFY(processExists(pid));
        word.documents().add();
        // Unsaved text must not keep the office from quitting.
        word.selection().typeText(u"unsaved"_s);
        word.quit();
        // Checked without waiting: quit() may return only once the process has ended and been
        // reaped, as a zombie would still count as existing.
        QVERIFY(!processExists(pid));
        QVERIFY(!word.isAlive());
        QCOMPARE(errorOf([&] { word.documents().add(); }), int(OfficeError::Gone));
        // Gone comes first, also for a path that names no file.
        QCOMPARE(errorOf([&] { word.documents().open(m_dir.filePath(u"none.doc"_s)); }),
                 int(OfficeError::Gone));
        QCOMPARE(errorOf([&] { word.documents().open(m_question); }), int(OfficeError::Gone));
    }

    // Leaving the scope without quit(), and with a document open, must end the process just as
    // completely.
    void releaseEndsTheOffice()
    {
        qint64 pid = 0;
        {
            WordApplication word;
            pid = word.processId();
            word.documents().open(m_question);
        }
        QVERIFY(!processExists(pid));
    }

    void killedOfficeGives462_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("killed") << int(SIGKILL);
        // A stopped process keeps its connections open, so nothing but the call timeout can reveal
        // that it no longer answers.
        QTest::newRow("hung") << int(SIGSTOP);
    }

    // Whether the office dies or hangs during a call, the caller gets 462 within the deadline.
    void killedOfficeGives462()
    {
        QFETCH(int, signal);
        constexpr auto deadline = std::chrono::milliseconds(3000);
        WordApplication word;
        word.setCallTimeout(deadline);
        const qint64 pid = word.processId();
        std::thread killer([pid, signal] {
            // The delay lets the signal arrive while the loop below is busy with calls.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            ::kill(static_cast<pid_t>(pid), signal);
        });
        QElapsedTimer clock;
        clock.start();
        int number = 0;
        qint64 failedAt = 0;
        // Repeats the open, hide and close round until a call fails. The limit of 20 seconds ends
        // the loop if no call does; number is then still 0 and the comparison fails.
        while (number == 0 && clock.elapsed() < 20000) {
            number = errorOf([&] {
                word.documents().open(m_question);
                hideKey(word);
                word.activeDocument().close();
            });
            failedAt = clock.elapsed();
        }
        // Joined before any check, because a failed check returns from the function and destroying
        // a thread that is still joinable ends the program.
        killer.join();
        QCOMPARE(number, int(OfficeError::Gone));
        // Counts from the signal at about 400 ms and allows 2000 ms beyond the deadline of 3000,
        // so a failure at 5399 ms passes and one at 5400 does not.
        QVERIFY2(failedAt - 400 < deadline.count() + 2000, qPrintable(QString::number(failedAt)));
        QVERIFY(!word.isAlive());
        QCOMPARE(errorOf([&] { word.documents().add(); }), int(OfficeError::Gone));
        QCOMPARE(errorOf([&] { word.documents().open(m_dir.filePath(u"none.doc"_s)); }),
                 int(OfficeError::Gone));
        QCOMPARE(errorOf([&] { word.quit(); }), int(OfficeError::Gone));
        // The process must be reaped as well, and a stopped office does not end by itself.
        QTRY_VERIFY(!processExists(pid));
    }

    // An office that accepts the connection and then stops answering does not hold the start up
    // past its deadline.
    void hungAtStartGivesCannotStart()
    {
        // Shared between the two threads: done tells the stopper to give up, stopped hands back
        // the process id it has stopped, or stays 0.
        std::atomic<bool> done{false};
        std::atomic<pid_t> stopped{0};
        // The constructor blocks this thread while the office starts, so a second thread has to
        // watch for the moment to stop it.
        std::thread stopper([&] {
            const QString pipes = u"OSL_PIPE_"_s + QString::number(getuid()) + u"_exam_office_"_s
                                  + QString::number(QCoreApplication::applicationPid()) + u'-';
            QElapsedTimer clock;
            clock.start();
            pid_t office = 0;
            while (!done && clock.elapsed() < 60000) {
                // Scans /proc only when no living office is known, which keeps the other rounds
                // short enough to catch the brief time between listening and answering.
                if (office == 0 || ::kill(office, 0) != 0 || isZombie(office)) {
                    const QStringList found = ourOfficeProcesses();
                    office = 0;
                    for (const QString &pid : found) {
                        if (!isZombie(pid.toLongLong()))
                            office = pid.toInt();
                    }
                }
                // Sockets are listed only with QDir::System.
                const QStringList listening
                    = QDir(u"/tmp"_s).entryList({pipes + u'*'}, QDir::System);
                // The socket file can exist before the office listens on it. Waiting for an
                // accepted connection makes sure that the office is stopped after that point and
                // not earlier.
                if (office != 0 && !listening.isEmpty() && accepts(u"/tmp/"_s + listening.first())) {
                    ::kill(office, SIGSTOP);
                    stopped = office;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        WordApplication::Options options;
        options.startTimeout = std::chrono::milliseconds(5000);
        QElapsedTimer clock;
        clock.start();
        int number = 0;
        try {
            WordApplication word(options);
            // The office was quicker than the stopper. The thread is joined first, then an office
            // stopped too late is woken so that it can end normally when word is destroyed.
            done = true;
            stopper.join();
            if (stopped != 0)
                ::kill(stopped, SIGCONT);
            QSKIP("the office answered before it could be stopped");
        } catch (const OfficeError &e) {
            number = e.number();
        }
        done = true;
        stopper.join();
        // If nothing was stopped, the start failed for some other reason and the result proves
        // nothing about a hang.
        QVERIFY(stopped != 0);
        QCOMPARE(number, int(OfficeError::CannotStart));
        QVERIFY2(clock.elapsed() < 5000 + 2000, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY(!processExists(stopped) || isZombie(stopped));
    }

    // A station's office: on a screen (a virtual X server here), shown, in full-screen web
    // layout at 200 percent, then back to print layout at 100 percent for the exit.
    void stationOfficeOnScreen()
    {
        const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
        if (xvfb.isEmpty())
            QSKIP("no virtual X server");
        QProcess server;
        // With -displayfd the server picks a free display number and writes it to standard output,
        // so no fixed number can clash with a running server.
        server.start(xvfb, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1024x768x24"_s});
        QVERIFY(server.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 20000);
        // The line "99" becomes the display name ":99".
        const QByteArray display = ':' + server.readLine().trimmed();
        const QByteArray previous = qgetenv("DISPLAY");
        // Has to be set before the office starts, because a child process takes its environment at
        // that time; it is put back as soon as the constructor returns.
        qputenv("DISPLAY", display);
        {
            WordApplication::Options options;
            options.headless = false;
            WordApplication word(options);
            qputenv("DISPLAY", previous);
            word.documents().add();
            View view = word.activeWindow().view();
            view.setType(ViewType::Web);
            view.setFullScreen(true);
            view.setZoomPercentage(200);
            view.setShowBookmarks(false);
            word.activeWindow().setDisplayHorizontalScrollBar(true);
            word.activeWindow().setDisplayVerticalScrollBar(true);
            word.selection().font().setHidden(false);
            word.setVisible(true);
            QVERIFY(view.fullScreen());
            QCOMPARE(view.type(), ViewType::Web);
            QCOMPARE(view.zoomPercentage(), 200);
            word.selection().typeText(u"第1题"_s);
            // A second document on screen comes and goes with its own window.
            Document second = word.documents().add();
            second.close();
            QVERIFY(word.isAlive());
            QCOMPARE(word.documents().count(), 1);
            QCOMPARE(word.activeDocument().text(), u"第1题"_s);
            word.activeWindow().setVerticalPercentScrolled(0);
            word.setScreenUpdating(false);
            // This view was taken before the second document came and went, and must still act on
            // the first document's window.
            view.setType(ViewType::Print);
            view.setFullScreen(false);
            view.setZoomPercentage(100);
            word.setScreenUpdating(true);
            QVERIFY(!view.fullScreen());
            QCOMPARE(view.type(), ViewType::Print);
            word.quit();
        }
        // Comes after the inner block, so the office is gone before its screen is.
        server.terminate();
        server.waitForFinished();
    }

    // Our program crashing (killed here) takes its office along.
    void officeEndsWithItsOwner()
    {
        QProcess holder;
        holder.start(QStringLiteral(OFFICE_HOLDER), QStringList());
        QVERIFY(holder.waitForStarted());
        // The holder prints the process id only after its office has started and added a document,
        // hence the long wait.
        QTRY_VERIFY_WITH_TIMEOUT(holder.canReadLine(), 60000);
        const qint64 pid = holder.readLine().trimmed().toLongLong();
        QVERIFY(processExists(pid));
        // Ends the holder with SIGKILL, so none of its destructors run and the office has to go
        // without being told.
        holder.kill();
        QVERIFY(holder.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(!processExists(pid) || isZombie(pid), 10000);
    }

    void cleanupTestCase()
    {
        // The shared office has to end first, or it would be found by the check below; any other
        // process found was left by a test.
        m_word.reset();
        QCOMPARE(ourOfficeProcesses(), QStringList());
    }

private:
    // Declared before the office, so it is destroyed after it and the directory outlasts any
    // document open in it.
    QTemporaryDir m_dir;
    // Optional, so that the office starts and ends inside the test run and not with the test
    // object.
    std::optional<WordApplication> m_word;
    QString m_question;
};

QTEST_GUILESS_MAIN(tst_WordApplication)
#include "tst_wordapplication.moc"
