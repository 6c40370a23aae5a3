#pragma once

#include <QString>

// Keys of INI-style profile files such as the client's "client.ini": "[Section]" lines, then
// "key=value" lines; text in GBK; lines starting with ";" are comments. Section and key names are
// matched without regard to letter case and to blanks around them (the line grammar is in
// iniline.h). The file path is resolved with nativepath (the programs write it as
// P & "\client.ini").
inline constexpr int kMaxProfileValueLength = 255;

// The value of `key` in `section`: blanks around it and one pair of enclosing quotes (" or ')
// removed, cut to kMaxProfileValueLength characters. A key present with an empty value gives the
// empty text; `defaultValue` is returned only when the file, the section or the key is missing.
QString getProfileString(const QString &file,
                         const QString &section,
                         const QString &key,
                         const QString &defaultValue);

// Sets `key` in `section` to `value`, creating the file (its folder must exist), the section
// (appended at the end) or the key (after the last entry of its section) when missing. Every
// other line stays byte for byte as it was, also the spelling of an existing key's name. New
// lines end in CR LF. The file is replaced in one step, so a failure leaves the old one.
// CR and LF in the value become blanks (a value is one line). False when the file cannot be
// written or a name is empty or holds "[", "]", "=", CR or LF in a way the file could not keep.
bool writeProfileString(const QString &file,
                        const QString &section,
                        const QString &key,
                        const QString &value);
