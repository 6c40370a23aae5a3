/*
 * Builds a large question bank in memory and writes it to an encrypted SQLite file for benchmarks
 * to query. A question's fields are fixed or computed from its number, so the same date gives the
 * same bank. write() hands the result of make() to the sample writer and then marks the questions
 * through a second connection; openBare() and stepAll() read such a file through SQLite's own
 * calls.
 */
#include "bench/largebank.h"

#include "platform/dbconnection.h"
#include "server/bankpassword.h"
#include "tools/samplebankwriter.h"

#include <QFile>

#include <sqlcipher/sqlite3.h>

using namespace Qt::StringLiterals;

namespace largebank {

QStringList types()
{
    return {u"单选题"_s, u"多选题"_s, u"判断题"_s, u"是非题"_s, u"填空题"_s, u"简答题"_s};
}

QStringList levels()
{
    return {u"不限"_s, u"初级"_s, u"中级"_s, u"高级"_s};
}

QString chapterName(int c)
{
    return u"%1-第%2章"_s.arg(c, 2, 10, QChar(u'0')).arg(c);
}

QString sectionName(int s)
{
    return u"%1-第%2节"_s.arg(s, 2, 10, QChar(u'0')).arg(s);
}

SampleBank make(const QDate &today)
{
    const QStringList typeNames = types();
    const QStringList levelNames = levels();
    SampleBank bank;
    bank.levels = levelNames;
    bank.types = typeNames;
    for (int c = 1; c <= chapterCount; ++c) {
        bank.chapters.append(chapterName(c));
        for (int s = 1; s <= sectionsPerChapter; ++s)
            bank.sections.append({sectionName(s), chapterName(c).mid(3)});
    }
    bank.questions.reserve(questionCount);
    for (int n = 1; n <= questionCount; ++n) {
        SampleQuestion q;
        q.id = n;
        q.chapter = chapterName(1 + n % chapterCount);
        q.section = sectionName(1 + (n / chapterCount) % sectionsPerChapter);
        // Integer division holds a type for seven questions: 7 to 13 get index 1, and 42 wraps
        // round to index 0.
        q.type = typeNames.at((n / 7) % typeNames.size());
        q.difficulty = 1 + (n * 2) % 5;
        q.level = levelNames.at((n / 3) % levelNames.size());
        q.paperName = u"2024年期末考试"_s;
        q.title = u"第%1题"_s.arg(n);
        q.preview = u"这是第%1题的内容预览，用于试题列表中的显示。"_s.arg(n);
        q.fileName = u"#q%1"_s.arg(n, 6, 10, QChar(u'0'));
        // 53 shares no factor with 1461, so the offsets run through all of 0 to 1460 days before
        // repeating; question 28 gives 1484 % 1461 = 23 days back.
        q.added = today.addDays(-((53 * n) % 1461));
        q.author = u"张老师"_s;
        q.answer = u"AC"_s;
        bank.questions.append(q);
    }
    return bank;
}

bool write(const QString &file, const QDate &today, QString *error)
{
    if (!writeSampleDatabase(make(today), file, defaultBankPassword(), error))
        return false;
    DbConnection db;
    return db.open(file, defaultBankPassword()) && db.execute(u"UPDATE 数据表 SET 选取标志 = 1"_s);
}

sqlite3 *openBare(const QString &file)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray key = defaultBankPassword().toUtf8();
    // Must come before the first statement, which could not read the encrypted pages otherwise.
    sqlite3_key(db, key.constData(), int(key.size()));
    return db;
}

qint64 stepAll(sqlite3_stmt *stmt)
{
    qint64 rows = 0, bytes = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c)
            bytes += sqlite3_column_bytes(stmt, c);
    }
    // The mask turns the byte sum into zero, so the result is the row count alone.
    return rows + (bytes & 0);
}

} // namespace largebank
