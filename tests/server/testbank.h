#pragma once

#include "platform/dbconnection.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// Question banks made by the server's tests: a bank folder with obqbpro.mdb keyed with the
// default password, its lookup tables and questions, and an empty tkdata. Every test bank is made
// here; the composition tests describe theirs in shapes of their own (compositionbank.h,
// papertestbank.h) that turn into these.
struct TestQuestion
{
    qint64 id = 0;
    QString type;
    QVariant answer;
    QVariant fileName;
    int blocked = 0;
    QVariant flag; // 选取标志; invalid = no value
    QVariant chapter = QStringLiteral("01-第一章");
    QVariant section = {};
    QVariant difficulty = {};
    QVariant level = {};  // 适用级别
    QVariant added = {};  // 添加日期: a yyyy-mm-dd text
    QVariant source = {}; // 所属试卷名
};

struct TestBank
{
    QStringList chapters;
    QList<QPair<QString, QString>> sections; // 节名称, 章名称 (without its sort prefix)
    QStringList types;
    QStringList levels;
    QList<TestQuestion> questions;
};

inline bool makeTestBank(const QString &folder, const TestBank &bank)
{
    if (!QDir().mkpath(folder + QStringLiteral("/tkdata")))
        return false;
    DbConnection db;
    if (!db.create(folder + u'/' + bankschema::fileName(), defaultBankPassword())
        || !bankschema::create(db))
        return false;
    bool ok = db.executeScript(QStringLiteral("BEGIN"));
    for (const QString &chapter : bank.chapters)
        ok = ok && db.execute(QStringLiteral("INSERT INTO 分类章 (章名称) VALUES (?)"), {chapter});
    for (const auto &[section, chapter] : bank.sections)
        ok = ok
             && db.execute(QStringLiteral("INSERT INTO 分类节 (节名称, 章名称) VALUES (?, ?)"),
                           {section, chapter});
    for (const QString &type : bank.types)
        ok = ok && db.execute(QStringLiteral("INSERT INTO 分类题型 (题型名称) VALUES (?)"), {type});
    for (const QString &level : bank.levels)
        ok = ok
             && db.execute(QStringLiteral("INSERT INTO 适用级别 (级别名称) VALUES (?)"), {level});
    for (const TestQuestion &q : bank.questions) {
        ok = ok
             && db.execute(QStringLiteral("INSERT INTO 数据表 (Id, 章, 节, 题型, 难度, 适用级别, "
                                          "添加日期, 屏蔽标志, 选取标志, 所属试卷名, 试题文件名, "
                                          "答案) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {q.id,
                            q.chapter,
                            q.section,
                            q.type,
                            q.difficulty,
                            q.level,
                            q.added,
                            q.blocked,
                            q.flag,
                            q.source,
                            q.fileName,
                            q.answer});
    }
    return ok && db.executeScript(QStringLiteral("COMMIT"));
}

inline bool makeTestBank(const QString &folder, const QList<TestQuestion> &questions = {})
{
    TestBank bank;
    bank.questions = questions;
    return makeTestBank(folder, bank);
}

// Copies a folder with everything below it (a bank made by the sample-bank target, for a test
// that writes to it).
inline bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(it.filePath());
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(it.filePath(), target))
            return false;
    }
    return true;
}
