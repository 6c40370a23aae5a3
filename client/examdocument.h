#pragma once

#include "platform/office/wordapplication.h"

#include <QString>

#include <memory>

// The exam document: the one document of the station's word processor, in which each question's
// stored document is shown with its key deleted and its row number in front. Nothing here ever
// changes a stored question file.
namespace examdocument {

inline const QString ShowAnswerCaption = QStringLiteral("显示答案");
inline const QString HideAnswerCaption = QStringLiteral("隐藏答案");

// Starts the word processor. When it cannot be started, a box with the error number, two blanks
// and the description is shown and nothing is returned.
std::unique_ptr<office::WordApplication> newWord(const office::WordApplication::Options &options);

// Prepares the display for the exam: a new document, web layout, full screen, zoom 200, no
// bookmarks, both scroll bars, hidden text off for what is typed, the office visible, its window
// titled `caption` (the paper's title). Failures reach the caller.
void prepareExamView(office::WordApplication &word, const QString &caption);

// Shows the question document at `path` (a path text of the programs, see nativepath.h) in the
// exam document, its first character replaced by the row number and its key deleted. A path
// that names no file changes nothing. Office failures are shown in a box naming the question ID
// and the exam goes on; the result tells whether the question is shown.
enum class LoadResult { Shown, NoFile, Failed };
LoadResult loadDoc(office::WordApplication *word,
                   const QString &path,
                   int row,
                   const QString &questionId);

// Deletes the key text (blue, then green) from the exam document. Failures reach the caller.
void hideKey(office::WordApplication &word);

// Shows the answer: white text becomes blue, all text visible, the selection at the end.
// Failures reach the caller.
void showKey(office::WordApplication &word);

// The answer button: shows the answer when `caption` is "显示答案", otherwise deletes the key
// again; returns the button's new caption. A failure is shown in a box and keeps the caption.
QString toggleAnswer(office::WordApplication *word, const QString &caption);

} // namespace examdocument
