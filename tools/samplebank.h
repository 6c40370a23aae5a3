#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A sample question bank as the builder writes it: the lookup tables and every question with
// all its values. A Null value is an invalid QVariant.
struct SampleQuestion
{
    int id = 0;
    QString chapter;  // 章
    QVariant section; // 节
    QString type;     // 题型
    int difficulty = 1;
    QString level;     // 适用级别
    QString paperName; // 所属试卷名
    QString title;     // 试题标题
    QString preview;   // 试题内容预览
    QString fileName; // 试题文件名: marker, optional sub-folder and "\", base name, "~" suffix
    QDate added;      // 添加日期
    QString author;   // 添加人姓名
    int blocked = 0;  // 屏蔽标志
    QVariant answer;  // 答案
};

struct SampleSection
{
    QString name;    // 节名称
    QString chapter; // 章名称 without its sort prefix
};

struct SampleBank
{
    QStringList levels;
    QStringList types;
    QStringList chapters;
    QList<SampleSection> sections;
    QList<SampleQuestion> questions;
};
