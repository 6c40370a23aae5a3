#include "platform/profilefile.h"

#include "common/gbk.h"
#include "platform/iniline.h"
#include "platform/nativepath.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

// One line of the file as stored: its bytes without the line end, and the line end itself
// ("\r\n", "\n" or nothing for a last line without one), so that untouched lines go back as read.
struct RawLine
{
    QByteArray content;
    QByteArray ending;
};

QList<RawLine> splitLines(const QByteArray &bytes)
{
    QList<RawLine> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            lines.append({bytes.mid(start), {}});
            break;
        }
        qsizetype end = newline;
        if (end > start && bytes.at(end - 1) == '\r')
            --end;
        lines.append({bytes.mid(start, end - start), bytes.mid(end, newline + 1 - end)});
        start = newline + 1;
    }
    return lines;
}

ini::Line parse(const QString &text)
{
    return ini::parseLine(text, ini::ProfileSyntax);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool validSection(const QString &section)
{
    return !section.isEmpty() && !section.contains(u']') && !section.contains(u'\r')
           && !section.contains(u'\n');
}

bool validKey(const QString &key)
{
    return !key.isEmpty() && !key.contains(u'=') && !key.contains(u'\r') && !key.contains(u'\n')
           && !key.startsWith(u'[') && !key.startsWith(u';');
}

// Where a key stands in the file: the line of the entry, or failing that the line after which a
// new entry goes (the last non-blank line of the first matching section); -1 when neither.
struct KeyPlace
{
    qsizetype entry = -1;
    qsizetype sectionEnd = -1;
};

KeyPlace locate(const QList<RawLine> &lines, const QString &section, const QString &key)
{
    KeyPlace place;
    bool inSection = false;
    bool inFirstSection = false; // only the first section of that name receives new keys
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = gbk::decode(lines.at(i).content);
        const ini::Line parsed = parse(text);
        if (parsed.kind == ini::LineKind::Section) {
            inSection = sameName(parsed.name, section);
            inFirstSection = inSection && place.sectionEnd < 0;
            if (inFirstSection)
                place.sectionEnd = i;
            continue;
        }
        if (!inSection)
            continue;
        if (parsed.kind == ini::LineKind::Entry && sameName(parsed.name, key)) {
            place.entry = i;
            return place;
        }
        if (inFirstSection && !text.trimmed().isEmpty())
            place.sectionEnd = i;
    }
    return place;
}

QByteArray readAll(const QString &path, bool *ok)
{
    QFile file(path);
    if (!file.exists()) {
        *ok = true;
        return {};
    }
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

} // namespace

QString getProfileString(const QString &file,
                         const QString &section,
                         const QString &key,
                         const QString &defaultValue)
{
    bool ok = false;
    const QByteArray bytes = readAll(nativepath::resolve(file), &ok);
    const QList<RawLine> lines = splitLines(bytes);
    const KeyPlace place = locate(lines, section.trimmed(), key.trimmed());
    if (place.entry < 0)
        return defaultValue;
    const ini::Line parsed = parse(gbk::decode(lines.at(place.entry).content));
    return ini::unquoted(parsed.value, ini::ProfileSyntax).left(kMaxProfileValueLength);
}

bool writeProfileString(const QString &file,
                        const QString &section,
                        const QString &key,
                        const QString &value)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (!validSection(sectionName) || !validKey(keyName))
        return false;
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');

    const QString path = nativepath::resolve(file);
    bool ok = false;
    const QByteArray bytes = readAll(path, &ok);
    if (!ok)
        return false;
    QList<RawLine> lines = splitLines(bytes);
    const QByteArray crlf("\r\n");
    const KeyPlace place = locate(lines, sectionName, keyName);

    if (place.entry >= 0) {
        // Keep the key as it is spelt in the file and replace what follows its "=".
        RawLine &line = lines[place.entry];
        const QString text = gbk::decode(line.content);
        line.content = gbk::encode(text.left(parse(text).equals + 1) + oneLine);
    } else {
        const RawLine entry{gbk::encode(keyName + u'=' + oneLine), crlf};
        qsizetype after = place.sectionEnd;
        if (after < 0) {
            lines.append({gbk::encode(u'[' + sectionName + u']'), crlf});
            after = lines.size() - 1;
        }
        if (lines[after].ending.isEmpty())
            lines[after].ending = crlf;
        lines.insert(after + 1, entry);
    }
    // A last line that had no line end before keeps it that way only when it is still last.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines.at(i).ending.isEmpty())
            lines[i].ending = crlf;
    }

    QByteArray out;
    for (const RawLine &line : std::as_const(lines))
        out += line.content + line.ending;
    QSaveFile save(path);
    if (!save.open(QIODevice::WriteOnly))
        return false;
    if (save.write(out) != out.size()) {
        save.cancelWriting();
        return false;
    }
    return save.commit();
}
