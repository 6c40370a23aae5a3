#pragma once

#include <QString>
#include <QStringView>

// One line of the INI-style text files the programs read: the per-user settings stores
// (settingsstore) and the profile files such as "client.ini" (profilefile). Each reader decodes
// the bytes of a line itself (UTF-8 or GBK) and keeps its own way of writing; the reading of a
// decoded line is the same for both and lives here.
//
// Line grammar (the first rule that fits decides; "trimmed" removes blanks at both ends):
//
//   section = [blanks] "[" name [ "]" *any ]   ; name: the text up to "]" (or to the end of the
//                                              ; line when there is none), trimmed
//   blank   = [blanks]                         ; nothing but blanks
//   comment = [blanks] mark *any               ; mark: ";" always; "#" in the settings stores
//   entry   = name "=" value                   ; split at the first "="; name and value trimmed;
//                                              ; the name may be empty (readers skip or match it)
//   other   = any line without "="             ; holds nothing
//
// A value is the text after "=" as it stands: commas, semicolons, "#", "@" and "\" inside it are
// ordinary characters. Readers remove one pair of enclosing quotes (unquoted()): the settings
// stores take double quotes, the profile files double or single ones.
namespace ini {

// The marks that differ between the two kinds of file.
struct Syntax
{
    QStringView commentMarks; // first characters that make a line a comment
    QStringView quoteMarks;   // characters that may enclose a value in a pair
};

// The settings stores: comments after ";" or "#", values in double quotes.
inline constexpr Syntax StoreSyntax{u";#", u"\""};
// The profile files: comments after ";" only, values in double or single quotes.
inline constexpr Syntax ProfileSyntax{u";", u"\"'"};

enum class LineKind { Other, Blank, Comment, Section, Entry };

struct Line
{
    LineKind kind = LineKind::Other;
    QString name;         // section or key name, trimmed
    QString value;        // entry value, trimmed, quotes still on
    qsizetype equals = 0; // position of the "=" of an entry in the line

    friend bool operator==(const Line &, const Line &) = default;
};

// The line read by the grammar above; `text` is one line without its line end.
Line parseLine(const QString &text, const Syntax &syntax);

// `value` without one pair of enclosing quote marks of `syntax`, both the same character.
QString unquoted(const QString &value, const Syntax &syntax);

} // namespace ini
