#pragma once

#include <QList>
#include <QString>

// The one way the programs show message boxes and the file-open dialog. A box is described by
// style flags (buttons + icon + system-modal) as the programs' own code writes them. Without a
// ScriptedResponder the real Qt dialogs are shown; tests install one to record every box and
// answer it.
namespace dialogs {

enum Style : int {
    OkOnly = 0,
    OkCancel = 1,
    YesNo = 4,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    SystemModal = 4096
};

enum Answer : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// The parts of a style value.
inline constexpr int ButtonsMask = 0x7;
inline constexpr int IconMask = 0x70;
inline int buttons(int style)
{
    return style & ButtonsMask;
}
inline int icon(int style)
{
    return style & IconMask;
}
inline bool isSystemModal(int style)
{
    return (style & SystemModal) != 0;
}

// Shows a box with `text` (plain text) and `title` and waits for the answer. Closing an OK box
// counts as Ok, closing an OK/Cancel box as Cancel, a Yes/No box as No. A system-modal box blocks
// the whole program and stays on top of other windows. The box is at least as wide as its title
// needs, so that the window frame shows the title whole.
Answer msgBox(const QString &text, int style, const QString &title);

// A notice: an information box with an OK button. A system-modal one blocks the whole program
// and stays on top of other windows.
enum class Modality { Application, System };
void notice(const QString &text, const QString &title, Modality modality = Modality::Application);

// Asks for a file to open, starting in the native folder `folder`. `filter` holds pairs
// "description|patterns", several pairs and several patterns joined by "|" and ";"
// ("题库(*.mdb)|*.mdb|所有文件|*.*"). Returns the native path of the chosen file; the empty text
// means the user cancelled.
QString getOpenFileName(const QString &title, const QString &filter, const QString &folder = {});

// A "description|patterns" filter in the form QFileDialog takes ("description (patterns)" lines
// joined by ";;"). A description that already ends in its patterns keeps them once.
QString toQtFilter(const QString &filter);

struct BoxRecord
{
    int style = 0;
    QString title;
    QString text;

    int buttons() const { return dialogs::buttons(style); }
    int icon() const { return dialogs::icon(style); }
    bool systemModal() const { return dialogs::isSystemModal(style); }
};

struct FileDialogRecord
{
    QString title;
    QString filter;
    QString folder;
};

// While alive, every box and file dialog is recorded instead of shown, and answered from the
// queues given by answer() and answerFile(). A box with no scripted answer left gets the default:
// Ok for OK boxes, Yes for Yes/No boxes (setDefault(Decline): Cancel and No); a file dialog with
// no scripted path left is cancelled. Responders nest: the newest one answers.
class ScriptedResponder
{
public:
    enum class Default { Accept, Decline };

    ScriptedResponder();
    ~ScriptedResponder();
    ScriptedResponder(const ScriptedResponder &) = delete;
    ScriptedResponder &operator=(const ScriptedResponder &) = delete;

    void answer(Answer answer);
    void answerFile(const QString &path);
    void setDefault(Default choice);

    const QList<BoxRecord> &records() const { return m_records; }
    const QList<FileDialogRecord> &fileDialogs() const { return m_fileDialogs; }
    // Scripted answers not used yet.
    qsizetype pendingAnswers() const { return m_answers.size(); }
    void clear();

    // Used by msgBox() and getOpenFileName().
    static ScriptedResponder *current();
    Answer respond(int style, const QString &title, const QString &text);
    QString respondFile(const QString &title, const QString &filter, const QString &folder);

private:
    QList<Answer> m_answers;
    QList<QString> m_files;
    QList<BoxRecord> m_records;
    QList<FileDialogRecord> m_fileDialogs;
    Default m_default = Default::Accept;
};

} // namespace dialogs
