#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// File names as the programs write them: folders end in "\", relative parts are joined with "\"
// ("/srv/bank\" + "tkdata\abc\q.doc", appDir + "\DATALIST\123_ask.txt"), and letter case does not
// matter ("DATALIST" is "datalist"). These helpers turn such a text into a path of the local file
// system and do the few file operations the programs need on it.
//
// Resolution: "\" and "/" both separate components; empty components and "." are skipped, ".."
// drops the previous component (as Windows does, by text). Each component is then looked up in
// the folder reached so far: an entry of exactly that name wins; otherwise the entries equal to it
// without regard to letter case are taken, the first of them in code-point order when there are
// several. A component that matches nothing is kept as written, and so is everything after it,
// so the result also names a file or folder that is yet to be created.
namespace nativepath {

QString resolve(const QString &path);

// A path as it is shown to a person or written for one to read (labels, boxes, log lines, the
// settings file): resolved as above, with "/" between components; a text that ends in a
// separator names a folder and keeps one "/" at the end ("/srv/bank\" gives "/srv/bank/").
// The programs' own "\" form stays for what peers and stored files rely on.
QString shown(const QString &path);

// Whether two names of one component name the same file or folder in the lookup above: equal
// without regard to letter case.
bool sameName(const QString &a, const QString &b);

// A single file or folder name: not empty, not "." or "..", without "\", "/", NUL or any other
// control character (U+0000 to U+001F, U+007F).
bool isPlainName(const QString &name);

// The file that the text `relative`, taken from outside (a peer, a file, a user), names inside
// `folder`, resolved as above; nothing when it could reach outside the folder. Refused: an empty
// text, control characters, a ".." component, a drive ("C:...") or network ("\\server") prefix
// and a leading "/" (a path of this machine). One leading "\" is a separator after the folder,
// because the programs build such paths by joining the folder and the text ("\DATALIST\x.txt").
std::optional<QString> resolveInside(const QString &folder, const QString &relative);

// Whether a file or folder exists at the resolved path.
bool exists(const QString &path);
bool isFolder(const QString &path);
// A regular file (read-only and dot files included); folders and devices are not.
bool isNormalFile(const QString &path);
// Size in bytes of a regular file, -1 when there is none.
qint64 fileLength(const QString &path);
// Removes one regular file (or a link). False when nothing was removed.
bool removeFile(const QString &path);

// Every entry (file, folder or link) that the last component of `path` names without regard to
// letter case, as native paths in code-point order without regard to case; the folders above it
// are resolved as above. What a file system that ignores case takes for one file can be several
// here ("1001_ASK.txt" and "1001_ask.txt"); removing "the" file means removing each of them.
QStringList everySpelling(const QString &path);

// Windows file-name patterns: "*" any run of characters, "?" one character, letter case ignored;
// "*.*" is every name, also one without a dot. Names starting with "." are ordinary names here.
bool matchesPattern(const QString &name, const QString &pattern);

// Names of the regular files of `folder` matching `pattern`, in code-point order without regard
// to letter case. A missing folder gives an empty list.
QStringList listMatching(const QString &folder, const QString &pattern);

// Deletes every regular file (and link) in `folder` whose name matches `pattern`; sub-folders and
// their content are left alone. Returns the number deleted, or -1 when a deletion failed (the
// other matching files are still tried) or the pattern is not a plain name. A missing folder
// gives 0.
int deleteMatching(const QString &folder, const QString &pattern);

// Creates the folder and any missing folders above it. True when a folder exists there afterwards.
bool makeFolder(const QString &path);

} // namespace nativepath
