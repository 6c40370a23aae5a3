#pragma once

#include "platform/office/officeerror.h"

#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace office {

class WordEngine;
struct DocumentEntry;

// The word processor's automation object model, as far as the programs use it, on our own office
// process. The classes below are small handles that stand for Word's objects of the same names
// (Documents, Document, Selection, Font, Find, Replacement, Window, View); they stay valid as long
// as the WordApplication they came from. Colours are Word values (&HBBGGRR, see wordcolor.h).
// Every operation runs under a deadline and reports failures as OfficeError with Word's numbers:
// 462 when the office is gone, 5273/5132 when a document cannot be opened, others otherwise.

enum class Replace : int { None = 0, One = 1, All = 2 };
enum class Wrap : int { Stop = 0, Continue = 1, Ask = 2 };
enum class ViewType : int { Print = 3, Web = 6 };

// One run of text with the same formatting, for reading a document back.
struct TextRun
{
    QString text;
    int color = 0; // Word value; automatic text reads as black
    bool hidden = false;
};

// Whose font a Font handle stands for.
enum class FontTarget { Selection, Find, Replacement };

class Font
{
public:
    // For the selection: on a collapsed selection, the format of what is typed next.
    void setColor(int wordColor);
    void setHidden(bool hidden);

private:
    friend class Selection;
    friend class Find;
    friend class Replacement;
    Font(WordEngine *engine, FontTarget target)
        : m_engine(engine)
        , m_target(target)
    {}
    WordEngine *m_engine;
    FontTarget m_target;
};

class Replacement
{
public:
    void clearFormatting();
    void setText(const QString &text);
    Font font() { return Font(m_engine, FontTarget::Replacement); }

private:
    friend class Find;
    explicit Replacement(WordEngine *engine)
        : m_engine(engine)
    {}
    WordEngine *m_engine;
};

// Selection.Find. With an empty search text and a font colour (Format on), every run of text of
// that colour matches; Execute(Replace::All) then deletes each run (replacement text empty, no
// replacement formatting), recolours it (replacement font colour set) or replaces its text.
class Find
{
public:
    void clearFormatting();
    void setText(const QString &text);
    Font font() { return Font(m_engine, FontTarget::Find); }
    Replacement replacement() { return Replacement(m_engine); }
    void setWrap(Wrap wrap);
    void setFormat(bool format);
    void setMatchCase(bool on);
    void setMatchWholeWord(bool on);
    // No effect (see wordapplication.cpp); called by tst_wordapplication only.
    void setForward(bool forward);
    void setMatchByte(bool on);
    void setMatchWildcards(bool on);
    void setMatchSoundsLike(bool on);
    void setMatchAllWordForms(bool on);
    // True when something was found. Replace::None selects the first match.
    bool execute(Replace replace = Replace::None);

private:
    friend class Selection;
    explicit Find(WordEngine *engine)
        : m_engine(engine)
    {}
    WordEngine *m_engine;
};

// The selection of the active document; positions count characters from 0.
class Selection
{
public:
    void wholeStory();
    // Deletes the selected content; on a collapsed selection the character after it.
    void deleteText();
    // Selection.InsertFile(Filename, Range "", ConfirmConversions, Link, Attachment all false).
    void insertFile(const QString &path);
    int start() const; // read by the tests only
    int end() const;
    void setStart(int position);
    void setEnd(int position);
    void typeText(const QString &text);
    void typeParagraph();
    // InlineShapes.AddPicture at the selection.
    void insertPicture(const QString &path);
    Font font() { return Font(m_engine, FontTarget::Selection); }
    Find find() { return Find(m_engine); }

private:
    friend class WordApplication;
    explicit Selection(WordEngine *engine)
        : m_engine(engine)
    {}
    WordEngine *m_engine;
};

class Document
{
public:
    // Close with no save choice: changes are discarded, nothing is asked.
    void close();
    // Saves under its own name in the format it was read in (Word 97 for our .doc files).
    void save();
    // Saves under a new name; ".doc" gives Word 97.
    void saveAs(const QString &path);
    bool saved() const;
    void setSaved(bool saved);
    // Content.Text: paragraphs separated by "\n".
    QString text() const;
    // Read by the tests only.
    QString fullName() const;
    QList<TextRun> textRuns() const;
    int pictureCount() const;

private:
    friend class Documents;
    friend class WordApplication;
    Document(WordEngine *engine, std::weak_ptr<DocumentEntry> entry)
        : m_engine(engine)
        , m_entry(std::move(entry))
    {}
    WordEngine *m_engine;
    std::weak_ptr<DocumentEntry> m_entry;
};

class Documents
{
public:
    // Opens a document; it becomes the active document. Macros never run.
    Document open(const QString &path);
    // A new empty document; it becomes the active document.
    Document add();
    int count() const; // read by the tests only

private:
    friend class WordApplication;
    explicit Documents(WordEngine *engine)
        : m_engine(engine)
    {}
    WordEngine *m_engine;
};

// ActiveWindow.View (and ActivePane.View.Zoom).
// The getters are read by the tests only.
class View
{
public:
    ViewType type() const;
    void setType(ViewType type);
    bool fullScreen() const;
    // On: the page alone (no bars, rulers or sidebar) in a window that fills the screen and
    // stays below windows kept on top; it is not the window manager's full-screen state.
    void setFullScreen(bool on);
    bool showBookmarks() const;
    void setShowBookmarks(bool on);
    int zoomPercentage() const;
    void setZoomPercentage(int percent);

private:
    friend class Window;
    explicit View(WordEngine *engine)
        : m_engine(engine)
    {}
    WordEngine *m_engine;
};

// ActiveWindow, the window of the active document.
class Window
{
public:
    View view() { return View(m_engine); }
    bool displayHorizontalScrollBar() const; // read by the tests only
    void setDisplayHorizontalScrollBar(bool on);
    bool displayVerticalScrollBar() const; // read by the tests only
    void setDisplayVerticalScrollBar(bool on);
    // ActivePane.VerticalPercentScrolled: 0 shows the top of the document, 100 its end.
    void setVerticalPercentScrolled(int percent);

private:
    friend class WordApplication;
    explicit Window(WordEngine *engine)
        : m_engine(engine)
    {}
    WordEngine *m_engine;
};

// The application object: one office process of our own, started by the constructor (headless
// for the server and the tests, on screen for a station) and ended by quit() or the destructor.
class WordApplication
{
public:
    struct Options
    {
        bool headless = true;
        std::chrono::milliseconds startTimeout{60000};
        std::chrono::milliseconds callTimeout{30000};
    };

    // Throws OfficeError(CannotStart) when the office cannot be started.
    WordApplication();
    explicit WordApplication(const Options &options);
    ~WordApplication();

    WordApplication(const WordApplication &) = delete;
    WordApplication &operator=(const WordApplication &) = delete;

    bool visible() const; // read by the tests only
    void setVisible(bool visible);
    // Caption: the title of the documents' windows, instead of the office's own.
    void setCaption(const QString &caption);
    bool screenUpdating() const; // read by the tests only
    void setScreenUpdating(bool on);
    // Quits without saving; afterwards every operation fails with 462.
    void quit();

    Documents documents() { return Documents(m_engine.get()); }
    // Throws OfficeError(NoDocument) when no document is open.
    Document activeDocument();
    Selection selection() { return Selection(m_engine.get()); }
    Window activeWindow() { return Window(m_engine.get()); }

    // Used by the tests only (a short deadline, the process to kill or to look for).
    void setCallTimeout(std::chrono::milliseconds timeout);
    bool isAlive() const;
    qint64 processId() const;

private:
    std::unique_ptr<WordEngine> m_engine;
};

} // namespace office
