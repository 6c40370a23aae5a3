// Making the paper files of 30 examinees, 200 questions each, drawn from a bank of 100,000
// questions, against the bare work in the same run: 30 plain queries of the same 200 ids and
// writing the same bytes. Also the longest time one examinee's paper holds the event loop (the
// files are made on the UI thread, between two turns of the loop). Prints; asserts nothing.

#include "platform/settingsstore.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"
#include "server/composition/paperwriter.h"
#include "server/questionbank.h"
#include "tools/samplebankwriter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Divides evenly by the four types, so each type has 25,000 questions.
constexpr int QuestionCount = 100000;
constexpr int Examinees = 30;
// The position in this list decides which questions have the type: question n gets entry n % 4.
// largeBank() and selection() both rely on that.
const QStringList Types = {u"单选题"_s, u"多选题"_s, u"判断题"_s, u"填空题"_s};
constexpr int PerType = 50; // 4 types x 50 = 200 questions

// Builds every question from its number alone, so each run has the same bank apart from the date.
// Question 7 gets section 2, the type at index 3, difficulty 3 and the file "#q000007".
SampleBank largeBank()
{
    SampleBank bank;
    bank.levels = {u"不限"_s};
    bank.types = Types;
    bank.chapters = {u"01-第一章"_s};
    bank.questions.reserve(QuestionCount);
    const QDate today = QDate::currentDate();
    for (int n = 1; n <= QuestionCount; ++n) {
        SampleQuestion q;
        q.id = n;
        q.chapter = u"01-第一章"_s;
        q.section = u"01-第%1节"_s.arg(1 + n % 6);
        q.type = Types.at(n % Types.size());
        q.difficulty = 1 + n % 5;
        q.level = u"不限"_s;
        q.paperName = u"2024年期末考试"_s;
        q.title = u"第%1题"_s.arg(n);
        q.preview = u"这是第%1题的内容预览。"_s.arg(n);
        // Every third question lies in a subfolder, so both shapes of file name occur: question 9
        // gives "#sub9abc\q000009".
        q.fileName = n % 3 ? u"#q%1"_s.arg(n, 6, 10, QChar(u'0'))
                           : u"#sub%1abc\\q%2"_s.arg(n % 10).arg(n, 6, 10, QChar(u'0'));
        q.added = today;
        q.author = u"张老师"_s;
        q.answer = u"AC"_s;
        bank.questions.append(q);
    }
    return bank;
}

// One type header and one detail row per type, each row's pool every question of the type.
SelectionRows selection()
{
    SelectionRows rows;
    for (int t = 0; t < Types.size(); ++t) {
        // The leading space and the one after each number put a space on both sides of every id,
        // the first and last included: " 4 8 12 " and so on for index 0.
        QString pool = u" "_s;
        for (int n = 1; n <= QuestionCount; ++n) {
            // Must be the same rule as in largeBank(), or the pool would name questions of another
            // type.
            if (n % Types.size() == t)
                pool += QString::number(n) + u' ';
        }
        rows.append(selectionrows::header(Types.at(t)));
        SelectionRow row;
        row.chapter = u"01-第一章"_s;
        row.matches = QString::number(QuestionCount / Types.size());
        row.count = QString::number(PerType);
        row.ids = pool;
        row.score = QString::number(t + 1);
        rows.append(row);
    }
    return rows;
}

// A file that cannot be opened reads as empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ids of a written paper index, field 1 of every line.
QList<qint64> indexIds(const QByteArray &index)
{
    QList<qint64> ids;
    for (const QByteArray &line : index.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        // Needs at least one character before the tab, which skips the empty piece after the last
        // line break.
        if (tab > 0)
            ids.append(line.left(tab).toLongLong());
    }
    return ids;
}

// Opens a read-only connection of its own, apart from the QuestionBank's; the caller closes it.
sqlite3 *openBare(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray key = defaultBankPassword().toUtf8();
    // The key must be given before anything is read from the file, since SQLCipher needs it to
    // decrypt the first page.
    sqlite3_key(db, key.constData(), int(key.size()));
    return db;
}

// The bare query: the same columns of the same ids, every value read once.
qint64 bareQuery(sqlite3 *db, const QList<qint64> &ids)
{
    // Builds one placeholder per id, "?,?,?" for three, so the ids are bound as integers and not
    // written into the SQL.
    QString marks;
    for (qsizetype i = 0; i < ids.size(); ++i)
        marks += i ? u",?"_s : u"?"_s;
    const QByteArray sql
        = bankschema::selectQuestions(u"WHERE Id IN ("_s + marks + u") ORDER BY 题型"_s).toUtf8();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    // SQLite counts parameters from 1, the list from 0.
    for (qsizetype i = 0; i < ids.size(); ++i)
        sqlite3_bind_int64(stmt, int(i + 1), ids.at(i));
    qint64 bytes = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // Fetching the text first turns numbers into text too, so the byte count is that of
            // the text: an id of 1000 adds 4. A NULL adds 0.
            sqlite3_column_text(stmt, c);
            bytes += sqlite3_column_bytes(stmt, c);
        }
    }
    sqlite3_finalize(stmt);
    return bytes;
}

// Replaces the file if it exists. It closes on return, so handing the buffered bytes to the system
// falls within the caller's timing.
bool writeBare(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SettingsStore::setRootFolder(dir.filePath(u"settings"_s));
    const QString bankFile = dir.filePath(u"obqbpro.mdb"_s);
    QString error;
    if (!writeSampleDatabase(largeBank(), bankFile, defaultBankPassword(), &error)) {
        std::fprintf(stderr, "bank: %s\n", qPrintable(error));
        return 1;
    }
    QuestionBank bank;
    if (!bank.open(bankFile)) {
        std::fprintf(stderr, "bank: %s\n", qPrintable(bank.lastError().text));
        return 1;
    }
    const QString dataList = dir.filePath(u"DATALIST"_s);
    const QString bareList = dir.filePath(u"bare"_s);
    QDir().mkpath(dataList);
    QDir().mkpath(bareList);
    // Built once and used for every examinee; putting together the long id lists is not part of
    // any paper's time.
    const SelectionRows rows = selection();

    PaperWriter writer;
    QElapsedTimer clock;
    qint64 ours = 0;
    qint64 longest = 0;
    for (int e = 0; e < Examinees; ++e) {
        const QString ticket = QString::number(10001 + e);
        clock.start();
        // The 200 has to agree with the selection, which asks for 50 questions of each of 4 types.
        const PaperOutcome outcome
            = writer.MakeSJ({rows, 200, true, ticket, false, bank.bankCnn(), dataList});
        const qint64 took = clock.nsecsElapsed();
        // One failed paper ends the run, as the totals would no longer cover the same work on both
        // sides.
        if (outcome.kind != PaperOutcome::Kind::Made) {
            std::fprintf(stderr, "paper %d not made: %s\n", e, qPrintable(outcome.reason));
            return 1;
        }
        ours += took;
        // MakeSJ is timed as one direct call on this thread, so its slowest run is the longest
        // hold of the event loop.
        longest = std::max(longest, took);
    }

    // The same papers' ids and bytes, read before the bare run starts.
    struct Paper
    {
        // Taken from the paper's own index, so the bare query fetches exactly the questions drawn
        // for that examinee.
        QList<qint64> ids;
        QByteArray list, index, key;
    };
    QList<Paper> papers;
    for (int e = 0; e < Examinees; ++e) {
        // The ticket numbers 10001 to 10030 name the files, so this must follow the same formula
        // as the loop that made them.
        const QString base = dataList + u'/' + QString::number(10001 + e);
        Paper p;
        p.list = readAll(base + u".txt"_s);
        p.index = readAll(base + u"_ASK.txt"_s);
        p.key = readAll(base + u"_key.txt"_s);
        p.ids = indexIds(p.index);
        papers.append(p);
    }
    sqlite3 *db = openBare(bankFile);
    qint64 bare = 0;
    qint64 queried = 0;
    for (int e = 0; e < Examinees; ++e) {
        const Paper &p = papers.at(e);
        const QString base = bareList + u'/' + QString::number(10001 + e);
        // The timed span covers one query and three writes; building the path stays outside.
        clock.start();
        queried += bareQuery(db, p.ids);
        writeBare(base + u".txt"_s, p.list);
        writeBare(base + u"_ASK.txt"_s, p.index);
        writeBare(base + u"_key.txt"_s, p.key);
        bare += clock.nsecsElapsed();
    }
    // sqlite3_close refuses while statements are open; bareQuery finalizes its own before it
    // returns.
    sqlite3_close(db);

    // The question count is read from the first paper's index, so it shows what was written, not
    // what was asked for.
    std::printf("examinees %d, questions per paper %lld, bank %d questions (%lld bytes queried)\n",
                Examinees,
                static_cast<long long>(papers.at(0).ids.size()),
                QuestionCount,
                static_cast<long long>(queried));
    std::printf("paper files made:          %8.1f ms\n", double(ours) / 1e6);
    std::printf("bare queries and writes:   %8.1f ms\n", double(bare) / 1e6);
    std::printf("ratio (made/bare):         %8.2f\n", double(ours) / double(bare));
    std::printf("longest event-loop hold by one paper: %.2f ms\n", double(longest) / 1e6);
    return 0;
}
