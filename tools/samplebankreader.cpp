/*
 * Turns the tab-separated description into a complete SampleBank in one pass from top to bottom.
 * Lines depend on earlier ones: a chapter line sets the chapter for the sections and questions
 * below it, and generated questions also draw on the levels read so far. Apart from the dates,
 * which count back from the given day, generated values follow from the question's number and its
 * line's context by remainders, so the same description and day give the same bank.
 */
#include "tools/samplebankreader.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// A lone "-" stands for Null, while an empty field stays an empty string, so a description can ask
// for either.
QVariant orNull(const QString &field)
{
    return field == u"-"_s ? QVariant() : QVariant(field);
}

bool isObjective(const QString &type)
{
    return type.contains(u"选"_s) || type.contains(u"是非"_s) || type.contains(u"判断"_s);
}

// The order of the tests matters: the gaps for objective types come before the real answers.
// Question 187 divides by both 11 and 17 and so gets Null, not blanks.
QVariant sampleAnswer(int n, const QString &type)
{
    if (isObjective(type)) {
        if (n % 11 == 0)
            return {};
        if (n % 17 == 0)
            return u"  "_s;
    }
    // Question 5 gives 5 % 4 = 1, so "B".
    if (type == u"单选题"_s)
        return QString(QChar(u'A' + n % 4));
    // Question 7 gives 7 % 5 = 2, so "BCD".
    if (type == u"多选题"_s) {
        static const QStringList choices = {u"AB"_s, u"AC"_s, u"BCD"_s, u"ACE"_s, u"ABDE"_s};
        return choices.at(n % choices.size());
    }
    if (isObjective(type))
        return n % 2 ? u"对"_s : u"错"_s;
    if (type == u"简答题"_s && n % 3 == 0)
        return {};
    return u"参考答案 %1"_s.arg(n);
}

} // namespace

QString sampleFileName(int n, int chapterNumber)
{
    // Question 36 of chapter 2 becomes "#tk00002\q00036~1": 36 divides by 4 and by 9 but not by
    // 31. Question 31 becomes "@q00031".
    QString value = n % 31 == 0 ? u"@"_s : u"#"_s;
    if (n % 4 == 0)
        value += u"tk%1\\"_s.arg(qlonglong(chapterNumber), 5, 10, QChar(u'0'));
    value += u"q%1"_s.arg(qlonglong(n), 5, 10, QChar(u'0'));
    if (n % 9 == 0)
        value += u"~1"_s;
    return value;
}

std::optional<SampleBank> readSampleBank(const QString &text, const QDate &today, QString *error)
{
    static const QStringList papers
        = {u"2023年期中考试"_s, u"2024年期末考试"_s, u"单元测验"_s, u"竞赛选拔"_s};
    static const QStringList authors = {u"张老师"_s, u"李老师"_s, u"王老师"_s};

    SampleBank bank;
    QString chapter;
    QString chapterInSections;
    int lineNumber = 0;
    // Takes lineNumber by reference, so the message names the line being read when the fault is
    // found.
    auto fault = [&](const QString &why) {
        if (error)
            *error = u"line %1: %2"_s.arg(lineNumber).arg(why);
        return std::nullopt;
    };

    for (const QString &rawLine : text.split(u'\n')) {
        // Counted before blank and comment lines are skipped, so that the numbers match those in
        // an editor.
        ++lineNumber;
        const QString line = rawLine.endsWith(u'\r') ? rawLine.chopped(1) : rawLine;
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        const QString &what = f.first();
        // The count includes the keyword. A known keyword with the wrong number of fields
        // therefore matches no branch and ends in the last else.
        auto needs = [&](qsizetype count) { return f.size() == count; };

        if (what == u"level"_s && needs(2)) {
            bank.levels.append(f[1]);
        } else if (what == u"type"_s && needs(2)) {
            bank.types.append(f[1]);
        } else if (what == u"chapter"_s && needs(3)) {
            chapter = f[1];
            chapterInSections = f[2];
            bank.chapters.append(chapter);
        } else if (what == u"section"_s && needs(2)) {
            if (chapter.isEmpty())
                return fault(u"section before any chapter"_s);
            bank.sections.append({f[1], chapterInSections});
        } else if (what == u"questions"_s && needs(4)) {
            // The levels must come first because the level is picked with a remainder by their
            // number, which would divide by zero on an empty list.
            if (chapter.isEmpty() || bank.levels.isEmpty())
                return fault(u"questions before any chapter or level"_s);
            bool ok = false;
            const int count = f[3].toInt(&ok);
            if (!ok || count < 1)
                return fault(u"bad count"_s);
            for (int i = 0; i < count; ++i) {
                SampleQuestion q;
                // Numbers run on from 1 across both kinds of question line, so adding a question
                // in the middle shifts the values generated for those after it.
                q.id = int(bank.questions.size()) + 1;
                const int n = q.id;
                q.chapter = chapter;
                q.section = orNull(f[1]);
                q.type = f[2];
                // Goes through all of 1 to 5: questions 1, 2, 3, 4 and 5 get 3, 5, 2, 4 and 1.
                q.difficulty = 1 + (2 * n) % 5;
                q.level = bank.levels.at(n % bank.levels.size());
                q.paperName = papers.at(n % papers.size());
                q.title = u"%1 第%2题"_s.arg(q.type).arg(n);
                q.preview = u"%1：%2"_s.arg(chapterInSections, q.section.toString());
                q.fileName = sampleFileName(n, int(bank.chapters.size()));
                // Spreads the dates over 0 to 1460 days back: question 30 gives 1590 % 1461 = 129
                // days.
                q.added = today.addDays(-((53 * n) % 1461));
                q.author = authors.at(n % authors.size());
                q.blocked = n % 13 == 0 ? 1 : 0;
                q.answer = sampleAnswer(n, q.type);
                bank.questions.append(q);
            }
        } else if (what == u"question"_s && needs(10)) {
            // No level is needed here, since the line names its own.
            if (chapter.isEmpty())
                return fault(u"question before any chapter"_s);
            SampleQuestion q;
            q.id = int(bank.questions.size()) + 1;
            bool okDifficulty = false, okDays = false, okBlocked = false;
            q.chapter = chapter;
            q.section = orNull(f[1]);
            q.type = f[2];
            q.difficulty = f[3].toInt(&okDifficulty);
            q.level = f[4];
            q.added = today.addDays(-f[5].toInt(&okDays));
            q.blocked = f[6].toInt(&okBlocked);
            q.fileName = f[7];
            q.answer = orNull(f[8]);
            q.title = f[9];
            q.preview = f[9];
            q.paperName = papers.first();
            q.author = authors.first();
            // The three conversions are checked together before the question is added; a failed
            // toInt gives 0, which could pass for a real value.
            if (!okDifficulty || !okDays || !okBlocked)
                return fault(u"bad number"_s);
            bank.questions.append(q);
        } else {
            return fault(u"unknown line or wrong number of fields"_s);
        }
    }
    return bank;
}

std::optional<SampleBank> readSampleBankFile(const QString &path, const QDate &today, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    return readSampleBank(QString::fromUtf8(file.readAll()), today, error);
}
