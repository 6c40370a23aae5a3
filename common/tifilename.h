#pragma once

#include <QString>

// Stored names of question documents. A question's file-name value is a marker ("#" plain, "@"
// encrypted), an optional 7-character sub-folder and "\", a base name and an optional suffix
// from "~". Its document lies in the bank's "tkdata" as [sub-folder "\"] stored name ".doc".
// Server and station derive the stored name with this one routine, so both find the same file.

// The stored name for `value` (a marker followed by the base name and suffix; see
// tiNameValue()): 20 characters of the naming alphabet, then the suffix unchanged. Depends only
// on the value; never fails (the empty value gives 20 characters).
QString tiFileName(const QString &value);

// The text that tiFileName() is given for a file-name value: the value itself when it holds no
// "\", otherwise its first character (the marker) followed by everything after its first "\".
QString tiNameValue(const QString &value);

// The sub-folder of a file-name value: the 7 characters after the marker when the value holds a
// "\", otherwise the empty text.
QString tiSubFolder(const QString &value);

// The 36 characters stored names are made of.
extern const QString TiNameAlphabet;
