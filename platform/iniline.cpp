/*
 * Classifies a line by its first character, then by its first "=", and removes quotes in a
 * separate step so that parsed values keep them.
 */
#include "platform/iniline.h"

namespace ini {

Line parseLine(const QString &text, const Syntax &syntax)
{
    Line line;
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'[')) {
        line.kind = LineKind::Section;
        const qsizetype close = trimmed.indexOf(u']');
        // For "[main]" close is 5, so 4 characters are taken; -1 takes the rest.
        line.name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return line;
    }
    // Must precede front(), which needs a non-empty string.
    if (trimmed.isEmpty()) {
        line.kind = LineKind::Blank;
        return line;
    }
    if (syntax.commentMarks.contains(trimmed.front())) {
        line.kind = LineKind::Comment;
        return line;
    }
    // Searches the untrimmed text, so equals counts leading blanks.
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return line;
    line.kind = LineKind::Entry;
    line.name = text.left(equals).trimmed();
    line.value = text.mid(equals + 1).trimmed();
    line.equals = equals;
    return line;
}

QString unquoted(const QString &value, const Syntax &syntax)
{
    // The size test keeps a lone quote mark from pairing with itself.
    if (value.size() >= 2 && syntax.quoteMarks.contains(value.front())
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace ini
