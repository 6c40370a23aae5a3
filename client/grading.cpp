#include "client/grading.h"

#include "client/stationgrid.h"
#include "common/gbk.h"
#include "platform/nativepath.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace grading {

namespace {

// Blanks only, as the key file's writer pads nothing else.
QString trimBlanks(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    return text.mid(from, to - from);
}

// The score of a question as the grid shows it: a decimal number, anything else counts 0.
double questionScore(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace

bool isObjective(const QString &type)
{
    return type.contains(u"判断"_s) || type.contains(u"是非"_s) || type.contains(u"选"_s);
}

QStringList readKeyFile(const QString &path)
{
    QFile file(nativepath::resolve(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = gbk::decode(file.readAll());
    // The pair stands first in the pattern; otherwise CR LF would count as two breaks and the keys
    // after it would move down a row.
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    QStringList lines = text.split(lineBreak);
    // The break after the last line ends it; it does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        line = trimBlanks(line);
    return lines;
}

qint32 roundHalfEven(double x)
{
    // Only an exact half looks at parity: 2.5 stays 2, 3.5 becomes 4, and -1.5, whose floor is -2,
    // stays -2.
    double whole = std::floor(x);
    const double fraction = x - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    constexpr double low = std::numeric_limits<qint32>::min();
    constexpr double high = std::numeric_limits<qint32>::max();
    return static_cast<qint32>(std::clamp(whole, low, high));
}

Result gradePaper(QList<QStringList> &rows, const QStringList &keyLines)
{
    using namespace stationgrid;
    for (QStringList &cells : rows) {
        if (cells.size() < ColumnCount)
            cells.resize(ColumnCount);
    }
    for (qsizetype j = 0; j < keyLines.size() && j < rows.size(); ++j)
        rows[j][Key] = keyLines.at(j);

    Result result;
    for (QStringList &cells : rows) {
        const QString &key = cells.at(Key);
        QString mark;
        if (!isObjective(cells.at(Type))) {
            mark = MarkNotObjective;
        } else if (key.isEmpty()) {
            mark = MarkNoKey;
        } else if (cells.at(Answer) == key) {
            mark = MarkRight;
            result.score = roundHalfEven(double(result.score) + questionScore(cells.at(Score)));
        } else {
            mark = MarkWrong;
            result.wrongList += cells.at(QuestionId) + u',';
        }
        cells[Mark] = mark;
    }
    return result;
}

QString scoreArgument(const Result &result)
{
    // A score of 86 with the IDs 12 and 15 wrong gives 86, a tab and "12,15,".
    return QString::number(result.score) + u'\t' + result.wrongList;
}

} // namespace grading
