#pragma once

#include "platform/dbconnection.h"
#include "server/bankpassword.h"
#include "server/bankschema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>
#include <QVariant>

// Question banks made by the server's tests: a bank folder with obqbpro.mdb keyed with the
// default password and an empty tkdata.
struct TestQuestion
{
    int id = 0;
    QString type;
    QVariant answer;
    QVariant fileName;
    int blocked = 0;
    QVariant flag; // 选取标志; invalid = no value
};

inline bool makeTestBank(const QString &folder, const QList<TestQuestion> &questions = {})
{
    if (!QDir().mkpath(folder + QStringLiteral("/tkdata")))
        return false;
    DbConnection db;
    if (!db.create(folder + u'/' + bankschema::fileName(), defaultBankPassword())
        || !bankschema::create(db))
        return false;
    for (const TestQuestion &q : questions) {
        if (!db.execute(QStringLiteral("INSERT INTO 数据表 (Id, 章, 题型, 答案, 试题文件名, "
                                       "屏蔽标志, 选取标志) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {q.id,
                         QStringLiteral("01-第一章"),
                         q.type,
                         q.answer,
                         q.fileName,
                         q.blocked,
                         q.flag}))
            return false;
    }
    return true;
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
