#pragma once

#include "compositionbank.h"

#include <QDate>

// The bank of the strategy tests. Pool (屏蔽标志 0, 选取标志 1): 281 questions.
//   01-力学 01-运动 单选题 2 高一: ids 1 to 5, 1 and 2 entered in 2010, 3 to 5 ten days ago
//   01-力学 02-牛顿\01-定律 单选题 3 高二: 6, 7
//   01-力学 01-运动 判断题 2 高一: 8
//   02-电学 01-电路 单选题 1 高一: 100 to 349 (250)
//   03-光学 01-反射 单选题 4 高二: 400 to 419 (20), entered in 2010
//   04-它's "光" a'b 判断题 5 x"y'z: 500, 501; level other: 502
// Not in the pool: 9 (blocked) and 10 (选取标志 2), both like ids 1 to 5.
inline const QString kQuotedChapter = QStringLiteral("04-它's \"光\"");

inline CompositionBank strategyBank()
{
    const QString old = QStringLiteral("2010-05-01");
    const QString recent = QDate::currentDate().addDays(-10).toString(u"yyyy-MM-dd");
    const QString mechanics = QStringLiteral("01-力学");
    const QString single = QStringLiteral("单选题");
    const QString judge = QStringLiteral("判断题");
    CompositionBank bank;
    bank.chapters
        = {mechanics, QStringLiteral("02-电学"), QStringLiteral("03-光学"), kQuotedChapter};
    bank.sections = {{QStringLiteral("01-运动"), QStringLiteral("力学")},
                     {QStringLiteral("02-牛顿\\01-定律"), QStringLiteral("力学")},
                     {QStringLiteral("01-电路"), QStringLiteral("电学")},
                     {QStringLiteral("01-反射"), QStringLiteral("光学")},
                     {QStringLiteral("a'b"), QStringLiteral("它's \"光\"")}};
    bank.types = {single, judge};
    bank.levels = {QStringLiteral("不限"),
                   QStringLiteral("高一"),
                   QStringLiteral("高二"),
                   QStringLiteral("x\"y'z"),
                   QStringLiteral("other")};
    QList<PoolQuestion> &q = bank.questions;
    for (int id = 1; id <= 5; ++id)
        q.append({id,
                  mechanics,
                  QStringLiteral("01-运动"),
                  single,
                  2,
                  QStringLiteral("高一"),
                  id <= 2 ? old : recent});
    for (int id = 6; id <= 7; ++id)
        q.append({id,
                  mechanics,
                  QStringLiteral("02-牛顿\\01-定律"),
                  single,
                  3,
                  QStringLiteral("高二"),
                  recent});
    q.append({8, mechanics, QStringLiteral("01-运动"), judge, 2, QStringLiteral("高一"), recent});
    q.append(
        {9, mechanics, QStringLiteral("01-运动"), single, 2, QStringLiteral("高一"), recent, 1});
    q.append(
        {10, mechanics, QStringLiteral("01-运动"), single, 2, QStringLiteral("高一"), recent, 0, 2});
    for (int id = 100; id < 350; ++id)
        q.append({id,
                  QStringLiteral("02-电学"),
                  QStringLiteral("01-电路"),
                  single,
                  1,
                  QStringLiteral("高一"),
                  recent});
    for (int id = 400; id < 420; ++id)
        q.append({id,
                  QStringLiteral("03-光学"),
                  QStringLiteral("01-反射"),
                  single,
                  4,
                  QStringLiteral("高二"),
                  old});
    q.append(
        {500, kQuotedChapter, QStringLiteral("a'b"), judge, 5, QStringLiteral("x\"y'z"), recent});
    q.append(
        {501, kQuotedChapter, QStringLiteral("a'b"), judge, 5, QStringLiteral("x\"y'z"), recent});
    q.append(
        {502, kQuotedChapter, QStringLiteral("a'b"), judge, 5, QStringLiteral("other"), recent});
    return bank;
}

// " from from+1 ... to ": an id pool of consecutive ids.
inline QString idRange(int from, int to)
{
    QString text = QStringLiteral(" ");
    for (int id = from; id <= to; ++id)
        text += QString::number(id) + u' ';
    return text;
}
