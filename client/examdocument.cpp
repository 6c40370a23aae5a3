/*
 * Drives the word processor that shows the exam's questions one at a time. newWord starts it,
 * prepareExamView adds the document and sets up its window, and loadDoc empties and refills that
 * document for each question. The key is recognised by text colour alone, which is what hideKey
 * and showKey work on. loadDoc and toggleAnswer turn office errors into a message box, so the exam
 * can go on.
 */
#include "client/examdocument.h"

#include "platform/dialogs.h"
#include "platform/nativepath.h"
#include "platform/office/colourreplace.h"
#include "platform/office/wordcolor.h"

using namespace Qt::StringLiterals;
using office::OfficeError;

namespace examdocument {

namespace {

const QString BoxTitle = u"Ombreltestee 2.0"_s;

// For clean-up inside a catch block: a second office error there must not keep the message about
// the first from being shown.
template<typename Step>
void ignoringErrors(Step step)
{
    try {
        step();
    } catch (const OfficeError &) {
    }
}

} // namespace

std::unique_ptr<office::WordApplication> newWord(const office::WordApplication::Options &options)
{
    try {
        return std::make_unique<office::WordApplication>(options);
    } catch (const OfficeError &e) {
        dialogs::msgBox(QString::number(e.number()) + u"  "_s + e.description(),
                        dialogs::OkOnly,
                        BoxTitle);
        // ExamRun::KS_Start takes the null as a failed start, and the station then returns to its
        // state before it.
        return nullptr;
    }
}

void prepareExamView(office::WordApplication &word, const QString &caption)
{
    word.setCaption(caption);
    // The window settings below need an open document, so it is added first.
    word.documents().add();
    office::Window window = word.activeWindow();
    window.view().setType(office::ViewType::Web);
    window.view().setFullScreen(true);
    window.view().setZoomPercentage(200);
    window.view().setShowBookmarks(false);
    window.setDisplayHorizontalScrollBar(true);
    window.setDisplayVerticalScrollBar(true);
    word.selection().font().setHidden(false);
    word.setVisible(true);
}

LoadResult loadDoc(office::WordApplication *word,
                   const QString &path,
                   int row,
                   const QString &questionId)
{
    // Returns before the document is touched, so the question shown earlier stays on the screen
    // and no box appears.
    if (path.isEmpty() || !nativepath::isNormalFile(path))
        return LoadResult::NoFile;
    try {
        // A missing word processor is reported as Gone, so it gets the same message as a window
        // lost during the exam.
        if (!word)
            throw OfficeError(OfficeError::Gone, u"office not started"_s);
        word->setScreenUpdating(false);
        office::Selection selection = word->selection();
        selection.wholeStory();
        selection.deleteText();
        selection.insertFile(nativepath::resolve(path));
        // With the selection collapsed at the start, deleteText removes the one character after it
        // and the row number takes its place: in row 7, a text beginning with "#" then begins with
        // "7".
        selection.setStart(0);
        selection.setEnd(0);
        selection.deleteText();
        selection.typeText(QString::number(row));
        // Done while screen updating is still off, so the key is gone before the question is
        // drawn.
        hideKey(*word);
        word->activeWindow().setVerticalPercentScrolled(0);
        word->activeDocument().setSaved(false);
        word->setScreenUpdating(true);
        return LoadResult::Shown;
    } catch (const OfficeError &e) {
        const QString id = u" id= "_s + questionId;
        QString text;
        switch (e.number()) {
        case OfficeError::Gone:
            text = u"找不到WORD窗口！"_s;
            break;
        case OfficeError::BadPath:
        case OfficeError::CannotOpen:
            text = u"试题对应的WORD文档没找到或已损坏，文件打开失败！"_s + id;
            break;
        default:
            text = QString::number(e.number()) + e.description() + id;
            break;
        }
        // The display is never left frozen: the next question would not be seen either.
        if (word && e.number() != OfficeError::Gone)
            ignoringErrors([&] { word->setScreenUpdating(true); });
        dialogs::msgBox(text, dialogs::Critical, BoxTitle);
        return LoadResult::Failed;
    }
}

void hideKey(office::WordApplication &word)
{
    office::replaceAllOfColour(word, office::wordcolor::Blue);
    office::replaceAllOfColour(word, office::wordcolor::Green);
}

void showKey(office::WordApplication &word)
{
    word.setScreenUpdating(false);
    office::replaceAllOfColour(word, office::wordcolor::White, office::wordcolor::Blue);
    office::Selection selection = word.selection();
    selection.wholeStory();
    selection.font().setHidden(false);
    // Moving the start to the end collapses the selection, so the whole text is not left
    // highlighted.
    const int end = selection.end();
    selection.setStart(end);
    word.setScreenUpdating(true);
}

QString toggleAnswer(office::WordApplication *word, const QString &caption)
{
    try {
        if (!word)
            throw OfficeError(OfficeError::Gone, u"office not started"_s);
        // The caption is the only record of whether the answer is showing; ExamRun::recordKey sets
        // it back whenever a question is loaded.
        if (caption == ShowAnswerCaption) {
            showKey(*word);
            return HideAnswerCaption;
        }
        hideKey(*word);
        return ShowAnswerCaption;
    } catch (const OfficeError &e) {
        if (word && e.number() != OfficeError::Gone)
            ignoringErrors([&] { word->setScreenUpdating(true); });
        const QString text = e.number() == OfficeError::Gone
                                 ? u"找不到WORD窗口！"_s
                                 : QString::number(e.number()) + e.description();
        dialogs::msgBox(text, dialogs::Critical, BoxTitle);
        // With the caption unchanged, the next press tries the same step again.
        return caption;
    }
}

} // namespace examdocument
