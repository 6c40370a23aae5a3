// Opening a bank of 100,000 questions into the pool and filtering it in memory, against a bare
// SQLCipher query of the same rows. Prints times and ratios of one run; asserts nothing.

#include "bench/largebank.h"
#include "platform/rowfilter.h"
#include "platform/settingsstore.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"
#include "server/questionbank.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlcipher/sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

using namespace largebank;

// One set of search values that goes to both sides: toRowFilter turns it into conditions on the
// rows in memory, bindFilter into parameters of the SQL text. A field added here has to reach
// both, or the match counts compared at the end drift apart.
struct Filter
{
    QString chapter, section, type;
    int difficulty;
    QString level;
    QDate since;
};

// The in-memory counterpart of whereClause. The condition 选取标志=1 is absent because the pool's own
// query has already applied it; 屏蔽标志=0 is repeated although the pool's query applies that one too.
RowFilter toRowFilter(const Filter &f)
{
    RowFilter filter;
    filter.equals(u"章"_s, f.chapter)
        .equals(u"节"_s, f.section)
        .equals(u"题型"_s, f.type)
        .equals(u"难度"_s, f.difficulty)
        .equals(u"适用级别"_s, f.level)
        .onOrAfter(u"添加日期"_s, f.since)
        .equals(u"屏蔽标志"_s, 0);
    return filter;
}

// bindFilter fills the six placeholders by position: chapter 1, section 2, type 3, difficulty 4,
// level 5, date 6. Moving a condition here means changing its index there. The leading space is
// needed because the text is appended straight to a select.
const char *whereClause
    = " where 屏蔽标志=0 and 选取标志=1 and 章=? and 节=? and 题型=? and 难度=? "
      "and 适用级别=? and 添加日期>=?";

// Resident memory of this process in bytes.
qint64 residentBytes()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm counts resident pages, taken here as 4 KiB each: 2,560 pages give
    // 10,485,760 bytes. An unreadable file or a missing field gives 0.
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : 0;
}

void bindFilter(sqlite3_stmt *stmt, const Filter &f)
{
    QList<QByteArray> keep;
    auto text = [&](int i, const QString &s) {
        keep.append(s.toUtf8());
        // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the statement stays
        // usable after keep is destroyed on return. The length is in UTF-8 bytes, not characters:
        // 章 alone takes three.
        sqlite3_bind_text(stmt,
                          i,
                          keep.last().constData(),
                          int(keep.last().size()),
                          SQLITE_TRANSIENT);
    };
    text(1, f.chapter);
    text(2, f.section);
    text(3, f.type);
    sqlite3_bind_int(stmt, 4, f.difficulty);
    text(5, f.level);
    // ISO dates sort as text in the same order as in time, which is what a text comparison with >=
    // needs.
    text(6, f.since.toString(Qt::ISODate));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    // Set before the bank is opened, so that settings go to the temporary folder, which is removed
    // when main returns.
    SettingsStore::setRootFolder(dir.filePath(u"settings"_s));
    const QString file = dir.filePath(bankschema::fileName());
    const QDate today = QDate::currentDate();

    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!largebank::write(file, today, &error)) {
        out << "cannot build the bank: " << error << "\n";
        return 1;
    }
    out << "built a bank of " << questionCount << " questions in " << timer.elapsed() << " ms\n";

    const QString poolSql = bankschema::selectQuestions(u"where 屏蔽标志=0 and 选取标志=1"_s);
    const QByteArray poolUtf8 = poolSql.toUtf8();

    // Open: connect, check the tables and read the pool into memory.
    timer.restart();
    // Connecting is part of the measured time, just as QuestionBank::open is on the other side.
    // The connection stays open for the filter queries and updates below.
    sqlite3 *bare = openBare(file);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(bare, poolUtf8.constData(), -1, &stmt, nullptr);
    const qint64 bareRows = stepAll(stmt);
    sqlite3_finalize(stmt);
    const qint64 bareOpenNs = timer.nsecsElapsed();

    const qint64 residentBefore = residentBytes();
    timer.restart();
    QuestionBank bank;
    // The pool is read only if the bank opened. Either step can fail, so the message prints the
    // error text of both.
    if (!bank.open(file) || !bank.rsMain().open(bank.bankCnn(), poolSql)) {
        out << "cannot open the bank: " << bank.lastError().text << bank.rsMain().lastError().text
            << "\n";
        return 1;
    }
    const qint64 openNs = timer.nsecsElapsed();
    Recordset &pool = bank.rsMain();
    const int poolRows = pool.recordCount();
    // This is the growth of the whole process, so it includes what the bank connection took and
    // not just the rows; the output therefore says "about".
    const qint64 poolBytes = residentBytes() - residentBefore;

    // Filters as the paper settings make them: one chapter, section, type, difficulty, level and
    // a date limit.
    QList<Filter> filters;
    // Remainders walk through each list in a cycle, so the set is the same in every run on one
    // day. For i = 7 the difficulty is 1 + 7 % 5 = 3 and the limit 365 days back; for i = 8 they
    // are 4 and 1095 days.
    for (int i = 0; i < 60; ++i)
        filters.append({chapterName(1 + i % chapterCount),
                        sectionName(1 + i % sectionsPerChapter),
                        types().at(i % types().size()),
                        1 + i % 5,
                        levels().at(i % levels().size()),
                        today.addDays(-(i % 2 ? 365 : 1095))});

    qint64 filterNs = 0, countNs = 0, bareFilterNs = 0, bareCountNs = 0;
    qint64 ourMatches = 0, bareMatches = 0;
    // Cuts the pool query before its first " where" and appends whereClause, so the bare query
    // fetches the same columns as the pool.
    const QByteArray selectWhere = (poolSql.section(u" where"_s, 0, 0)).toUtf8() + whereClause;
    const QByteArray countWhere = QByteArray("SELECT count(*) from 数据表") + whereClause;
    for (const Filter &f : std::as_const(filters)) {
        timer.restart();
        // Filtering and counting are timed apart. Work that setFilter put off until recordCount
        // would show up in the second figure, so their sum is reported against count(*) as well.
        pool.setFilter(toRowFilter(f));
        filterNs += timer.nsecsElapsed();
        timer.restart();
        ourMatches += pool.recordCount();
        countNs += timer.nsecsElapsed();

        timer.restart();
        // Preparing, binding and finalizing fall inside the time: this is the cost of a one-off
        // query, not of a statement kept ready.
        sqlite3_prepare_v2(bare, selectWhere.constData(), -1, &stmt, nullptr);
        bindFilter(stmt, f);
        bareMatches += stepAll(stmt);
        sqlite3_finalize(stmt);
        bareFilterNs += timer.nsecsElapsed();

        timer.restart();
        sqlite3_prepare_v2(bare, countWhere.constData(), -1, &stmt, nullptr);
        bindFilter(stmt, f);
        // A count(*) gives a single row, so one step does all the work. The value is not read; the
        // match totals come from the select above.
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        bareCountNs += timer.nsecsElapsed();
    }
    // The bank check's write: one column of one row, saved at once, for 500 rows.
    constexpr int writes = 500;
    qint64 writeNs = 0, bareWriteNs = 0;
    {
        // The block ends this recordset before the bare updates start. The timer restarts after
        // open, so reading the rows is not counted as writing.
        Recordset check;
        check.open(bank.bankCnn(), bankschema::selectQuestions(u"where 屏蔽标志=0"_s));
        timer.restart();
        for (int i = 0; i < writes && !check.isEOF(); ++i, check.moveNext())
            check.setValue(u"选取标志"_s, 4);
        writeNs = timer.nsecsElapsed();
    }
    timer.restart();
    for (int i = 1; i <= writes; ++i) {
        // No transaction is opened around the loop, so each update commits by itself, to match a
        // write that is saved at once.
        sqlite3_prepare_v2(bare, "UPDATE 数据表 SET 选取标志 = 2 WHERE Id = ?", -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, i);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    }
    bareWriteNs = timer.nsecsElapsed();
    sqlite3_close_v2(bare);

    auto ms = [](qint64 ns) { return QString::number(double(ns) / 1e6, 'f', 3); };
    // The divisor is at least 1, so a time of zero cannot cause a division by zero.
    auto ratio = [](qint64 a, qint64 b) {
        return QString::number(double(a) / double(qMax<qint64>(b, 1)), 'f', 2);
    };
    const qint64 n = filters.size();
    out << "pool rows: ours " << poolRows << ", bare " << bareRows << "\n";
    out << "pool memory: about " << poolBytes / (qint64{1024} * 1024) << " MiB ("
        << poolBytes / qMax(poolRows, 1) << " bytes a question)\n";
    out << "matches over " << n << " filters: ours " << ourMatches << ", bare " << bareMatches
        << (ourMatches == bareMatches ? " (equal)" : " (DIFFERENT)") << "\n";
    out << "open pool:   ours " << ms(openNs) << " ms, bare query " << ms(bareOpenNs)
        << " ms, ratio " << ratio(openNs, bareOpenNs) << "\n";
    out << "filter (avg): ours " << ms(filterNs / n) << " ms, bare query " << ms(bareFilterNs / n)
        << " ms, ratio " << ratio(filterNs, bareFilterNs) << "\n";
    out << "count (avg):  ours " << ms(countNs / n) << " ms, bare count(*) " << ms(bareCountNs / n)
        << " ms, ratio " << ratio(countNs, bareCountNs) << "\n";
    out << "filter+count: ours " << ms((filterNs + countNs) / n) << " ms, bare count(*) "
        << ms(bareCountNs / n) << " ms, ratio " << ratio(filterNs + countNs, bareCountNs) << "\n";
    out << "write (avg):  ours " << ms(writeNs / writes) << " ms, bare update "
        << ms(bareWriteNs / writes) << " ms, ratio " << ratio(writeNs, bareWriteNs) << "\n";
    // The exit status depends on the match totals alone; slow timings do not change it.
    return ourMatches == bareMatches ? 0 : 1;
}
