/*
 * Fills a new database file in a single transaction and then swaps it in for the old one. The
 * lookup tables go in before the questions, and the first statement that fails stops the rest.
 */
#include "tools/samplebankwriter.h"

#include "platform/dbconnection.h"
#include "server/bankschema.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Leaves the transaction to the caller and returns false at the first failed insert, with the
// reason still to be read from db.
bool insertAll(DbConnection &db, const SampleBank &bank)
{
    for (const QString &chapter : bank.chapters) {
        if (!db.execute(u"INSERT INTO 分类章 (章名称) VALUES (?)"_s, {chapter}))
            return false;
    }
    for (const SampleSection &section : bank.sections) {
        if (!db.execute(u"INSERT INTO 分类节 (节名称, 章名称) VALUES (?, ?)"_s,
                        {section.name, section.chapter}))
            return false;
    }
    for (const QString &type : bank.types) {
        if (!db.execute(u"INSERT INTO 分类题型 (题型名称) VALUES (?)"_s, {type}))
            return false;
    }
    for (const QString &level : bank.levels) {
        if (!db.execute(u"INSERT INTO 适用级别 (级别名称) VALUES (?)"_s, {level}))
            return false;
    }
    const QString insert
        = u"INSERT INTO 数据表 (Id, 推荐程度, 章, 节, 题型, 难度, 适用级别, 提取次数,"
          u" 所属试卷名, 试题标题, 试题内容预览, 试题文件名, key, 添加日期, 添加人姓名,"
          u" 屏蔽标志, 校验码, 答案, 选取标志)"
          u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    for (const SampleQuestion &q : bank.questions) {
        // Values are bound by position, so their order must match the 19 column names above. The
        // invalid QVariants put Null in key, 校验码 and 选取标志.
        if (!db.execute(insert,
                        {q.id,
                         q.id % 3,
                         q.chapter,
                         q.section,
                         q.type,
                         q.difficulty,
                         q.level,
                         0,
                         q.paperName,
                         q.title,
                         q.preview,
                         q.fileName,
                         QVariant(),
                         q.added,
                         q.author,
                         q.blocked,
                         QVariant(),
                         q.answer,
                         QVariant()}))
            return false;
    }
    return true;
}

} // namespace

bool writeSampleDatabase(const SampleBank &bank,
                         const QString &fileName,
                         const QString &password,
                         QString *error)
{
    const QString partial = fileName + u".partial"_s;
    // A partial file left by an interrupted run would otherwise be in the way of the new one.
    QFile::remove(partial);
    bool ok = false;
    {
        DbConnection db;
        // The && chain keeps the order: the tables must exist before the inserts, and COMMIT is
        // reached only if every insert succeeded.
        ok = db.create(partial, password) && bankschema::create(db) && db.execute(u"BEGIN"_s)
             && insertAll(db, bank) && db.execute(u"COMMIT"_s);
        // Read inside the block, because the connection and its error text are gone after it.
        // Ending the block also destroys the connection before the file is removed or renamed.
        if (!ok && error)
            *error = db.lastError().text;
    }
    if (!ok) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename does not overwrite, so the old database has to go first.
    QFile::remove(fileName);
    if (!QFile::rename(partial, fileName)) {
        if (error)
            *error = u"cannot move %1 into place"_s.arg(partial);
        QFile::remove(partial);
        return false;
    }
    return true;
}
