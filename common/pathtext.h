#pragma once

#include <QString>

// Folder texts in the programs' own form: "\"-separated, a folder keeps its trailing "\" and
// paths are built by concatenation. Turning such a text into a native path is the job of
// platform/nativepath.h.

// The text without the blanks around it. Blanks are spaces: a tab or a NUL at either end is part
// of the text.
QString trimSpaces(const QString &text);

// Trims the spaces around `path` in place and returns the normalised folder: one trailing NUL
// dropped (only one) and "\" appended when missing. A trimmed text of fewer than 2 characters
// gives the empty text. Only the trimming is written back to `path`.
QString fixPath(QString &path);

// The folder part of a file path, including its final "\"; the empty text when a path of more
// than 2 characters holds no "\". A path of 2 characters or fewer (a drive such as "C:") gets
// "\" appended.
QString pathFolder(const QString &path);
