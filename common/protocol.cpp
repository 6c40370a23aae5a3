#include "common/protocol.h"

#include <algorithm>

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

std::optional<Line> readLine(const QString &piece)
{
    const qsizetype bar = piece.indexOf(u'|');
    if (bar < 0)
        return std::nullopt;
    const qsizetype nextBar = piece.indexOf(u'|', bar + 1);
    const qsizetype argumentLength = nextBar < 0 ? -1 : nextBar - bar - 1;
    return Line{piece.left(bar).toUpper(), piece.mid(bar + 1, argumentLength)};
}

QList<Line> readArrival(const QString &text)
{
    QList<Line> lines;
    const QStringList pieces = text.split(u"\r\n"_s);
    for (const QString &piece : pieces) {
        if (piece.isEmpty())
            continue;
        const std::optional<Line> line = readLine(piece);
        if (!line)
            break;
        lines.append(*line);
    }
    return lines;
}

StreamCut cutLines(const QByteArray &bytes)
{
    StreamCut cut;
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf("\r\n", start); end >= 0;
         end = bytes.indexOf("\r\n", start)) {
        const qsizetype length = std::min(end - start, MaxStationLineBytes);
        if (length > 0)
            cut.lines.append(bytes.mid(start, length));
        start = end + 2;
    }
    cut.rest = bytes.mid(start);
    if (cut.rest.size() > MaxStationLineBytes) {
        // The line is already as long as it is kept; a final CR may still begin its end.
        const bool endsInCr = cut.rest.endsWith('\r');
        cut.rest.truncate(MaxStationLineBytes);
        if (endsInCr)
            cut.rest.append('\r');
    }
    return cut;
}

} // namespace protocol
