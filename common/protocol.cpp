#include "common/protocol.h"

using namespace Qt::StringLiterals;

namespace protocol {

QString buildLine(const QString &word, const QString &argument, bool endWithCrLf)
{
    QString line;
    line.reserve(word.size() + argument.size() + 3);
    line += word;
    line += u'|';
    // A line break inside the argument would start a line of the sender's choosing at the
    // reader; arguments never legitimately hold one, so each CR and LF becomes a space.
    for (const QChar c : argument)
        line += (c == u'\r' || c == u'\n') ? QChar(u' ') : c;
    if (endWithCrLf)
        line += u"\r\n"_s;
    return line;
}

QList<Line> readArrival(const QString &text)
{
    QList<Line> lines;
    const QStringList pieces = text.split(u"\r\n"_s);
    for (const QString &piece : pieces) {
        if (piece.isEmpty())
            continue;
        const qsizetype bar = piece.indexOf(u'|');
        if (bar < 0)
            break;
        const qsizetype nextBar = piece.indexOf(u'|', bar + 1);
        const qsizetype argumentLength = nextBar < 0 ? -1 : nextBar - bar - 1;
        lines.append({piece.left(bar).toUpper(), piece.mid(bar + 1, argumentLength)});
    }
    return lines;
}

} // namespace protocol
