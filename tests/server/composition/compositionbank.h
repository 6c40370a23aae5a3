#pragma once

#include "tests/server/testbank.h"

#include <QDate>
#include <QDir>
#include <QList>
#include <QString>
#include <QVariant>

// Banks for the paper composition's tests: lookup tables and questions with the columns the
// pool filters read, made by the test-bank builder.
struct PoolQuestion
{
    // strategyBank() fills this struct by position, so the order of the fields matters: the 1 that
    // ends the entry for id 9 lands in blocked.
    int id = 0;
    QString chapter;
    QString section;
    QString type = QStringLiteral("单选题");
    int difficulty = 1;
    QString level = QStringLiteral("不限");
    QVariant added; // 添加日期: a yyyy-mm-dd text, or invalid for no value
    int blocked = 0;
    QVariant flag = 1; // 选取标志
};

// Leaves the rest at the defaults: difficulty 1, level 不限, no date, not blocked and flag 1.
inline PoolQuestion poolQuestion(int id,
                                 const QString &chapter,
                                 const QString &section = {},
                                 const QString &type = QStringLiteral("单选题"))
{
    PoolQuestion q;
    q.id = id;
    q.chapter = chapter;
    q.section = section;
    q.type = type;
    return q;
}

struct CompositionBank
{
    QStringList chapters;
    QList<QPair<QString, QString>> sections; // 节名称, 章名称 (without its sort prefix)
    // The starting type and level match the defaults of PoolQuestion, so a test that sets just
    // chapters and questions still has lookup rows for them.
    QStringList types{QStringLiteral("单选题")};
    QStringList levels{QStringLiteral("不限")};
    QList<PoolQuestion> questions;
};

inline bool makeCompositionBank(const QString &folder, const CompositionBank &content)
{
    TestBank bank{content.chapters, content.sections, content.types, content.levels, {}};
    for (const PoolQuestion &q : content.questions) {
        TestQuestion question{q.id,
                              q.type,
                              QStringLiteral("A"),
                              QStringLiteral("#q%1").arg(q.id),
                              q.blocked,
                              q.flag};
        question.chapter = q.chapter;
        question.section = q.section;
        question.difficulty = q.difficulty;
        question.level = q.level;
        question.added = q.added;
        bank.questions.append(question);
    }
    return makeTestBank(folder, bank);
}
