#pragma once

#include <QString>

class QuestionBank;
class TreeView;

// The chapter and section tree of the paper settings: chapters under the root, their sections
// under them, nested one level by the first "\" of a section name. Keys keep the names as the
// bank stores them (a section's key is its chapter's key, a TAB and the section name); texts
// show them without their sort prefix.
namespace accesscnn {

// Keys and images of the tree.
inline const QString RootKey = QStringLiteral("root");
inline const QString RootText = QStringLiteral("全部试题");
inline const QString RootImage = QStringLiteral("books");
inline const QString ChapterImage = QStringLiteral("files1");
inline const QString SectionImage = QStringLiteral("files3");
inline constexpr QChar KeySeparator = u'\t';

// Empties the tree and builds it from the bank's chapter and section tables; the root is
// expanded. Unreadable tables leave the tree with what could be read.
void LoadChapterTree(TreeView &tree, QuestionBank &bank);
// Adds the sections of one chapter under the chapter's node (keyed chapterName).
void LoadSectionNodes(TreeView &tree, QuestionBank &bank, const QString &chapterName);
// The name as the tree shows it: each "\"-separated part without a three-character sort
// prefix such as "01-" (two letters, digits or hyphens, then "-" or the fullwidth "－").
QString StripSortPrefix(const QString &name);

} // namespace accesscnn
