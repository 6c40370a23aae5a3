/*
 * Passes the calls made on Word's objects on to the one WordEngine that WordApplication owns. The
 * handles hold a plain pointer to it, so copies of a handle act on the same search settings,
 * selection and documents. A Document also carries a weak pointer to its entry, which entry()
 * checks again on each use before the engine gets to work. Search settings gather in the engine's
 * find() state until execute() is called.
 */
#include "platform/office/wordapplication.h"

#include "platform/office/wordengine.h"

namespace office {

// Font.

void Font::setColor(int wordColor)
{
    // The hidden attribute is left as an empty optional, which the engine can tell apart from an
    // explicit false.
    m_engine->setFontFormat(m_target, FormatState{wordColor, std::nullopt});
}

void Font::setHidden(bool hidden)
{
    m_engine->setFontFormat(m_target, FormatState{std::nullopt, hidden});
}

// Replacement.

void Replacement::clearFormatting()
{
    // Resets the format alone; the replacement text is a separate field and keeps its value.
    m_engine->find().replacementFormat = {};
}

void Replacement::setText(const QString &text)
{
    m_engine->find().replacementText = text;
}

// Find.

void Find::clearFormatting()
{
    // Text, wrap and match switches survive this, so a second search has to set those that differ
    // from the first.
    m_engine->find().format = {};
}

void Find::setText(const QString &text)
{
    m_engine->find().text = text;
}

void Find::setWrap(Wrap wrap)
{
    m_engine->find().wrap = wrap;
}

void Find::setFormat(bool format)
{
    m_engine->find().useFormat = format;
}

void Find::setMatchCase(bool on)
{
    m_engine->find().matchCase = on;
}

void Find::setMatchWholeWord(bool on)
{
    m_engine->find().matchWholeWord = on;
}

// A search always runs forward from the selection, and byte-width, wildcard, sounds-like and
// word-form matching have no counterpart in the office's search: these are accepted and have no
// effect. Only tst_wordapplication calls them, with a find set up as a Word program sets it.
void Find::setForward(bool) {}
void Find::setMatchByte(bool) {}
void Find::setMatchWildcards(bool) {}
void Find::setMatchSoundsLike(bool) {}
void Find::setMatchAllWordForms(bool) {}

bool Find::execute(Replace replace)
{
    // Just the replace mode is passed here; text, formats and switches were stored in find() by
    // the setters.
    return m_engine->execute(replace);
}

// Selection.

void Selection::wholeStory()
{
    m_engine->wholeStory();
}

void Selection::deleteText()
{
    m_engine->deleteText();
}

void Selection::insertFile(const QString &path)
{
    m_engine->insertFile(path);
}

int Selection::start() const
{
    return m_engine->start();
}

int Selection::end() const
{
    return m_engine->end();
}

void Selection::setStart(int position)
{
    m_engine->setStart(position);
}

void Selection::setEnd(int position)
{
    m_engine->setEnd(position);
}

void Selection::typeText(const QString &text)
{
    m_engine->typeText(text);
}

void Selection::typeParagraph()
{
    m_engine->typeParagraph();
}

void Selection::insertPicture(const QString &path)
{
    m_engine->insertPicture(path);
}

// Document.

void Document::close()
{
    // entry() throws when the document is closed already, and otherwise yields a strong pointer
    // that keeps the entry alive while it is being closed.
    m_engine->close(m_engine->entry(m_entry));
}

void Document::save()
{
    m_engine->save(m_engine->entry(m_entry));
}

void Document::saveAs(const QString &path)
{
    m_engine->saveAs(m_engine->entry(m_entry), path);
}

bool Document::saved() const
{
    return m_engine->saved(m_engine->entry(m_entry));
}

void Document::setSaved(bool saved)
{
    m_engine->setSaved(m_engine->entry(m_entry), saved);
}

QString Document::fullName() const
{
    // The path is held on our side, but entry() still throws when the office is gone.
    return m_engine->entry(m_entry)->path;
}

QString Document::text() const
{
    return m_engine->text(m_engine->entry(m_entry));
}

QList<TextRun> Document::textRuns() const
{
    return m_engine->textRuns(m_engine->entry(m_entry));
}

int Document::pictureCount() const
{
    return m_engine->pictureCount(m_engine->entry(m_entry));
}

// Documents.

Document Documents::open(const QString &path)
{
    // The engine's list owns the entry; the handle keeps it weakly, so holding a Document does not
    // keep the document open.
    return Document(m_engine, m_engine->open(path));
}

Document Documents::add()
{
    return Document(m_engine, m_engine->add());
}

int Documents::count() const
{
    return m_engine->count();
}

// View and Window.

ViewType View::type() const
{
    return m_engine->viewType();
}

void View::setType(ViewType type)
{
    m_engine->setViewType(type);
}

bool View::fullScreen() const
{
    return m_engine->fullScreen();
}

void View::setFullScreen(bool on)
{
    m_engine->setFullScreen(on);
}

bool View::showBookmarks() const
{
    return m_engine->showBookmarks();
}

void View::setShowBookmarks(bool on)
{
    m_engine->setShowBookmarks(on);
}

int View::zoomPercentage() const
{
    return m_engine->zoom();
}

void View::setZoomPercentage(int percent)
{
    m_engine->setZoom(percent);
}

bool Window::displayHorizontalScrollBar() const
{
    // Getter and setter must name the same setting, or a value written would not be the one read
    // back.
    return m_engine->viewFlag("ShowHoriScrollBar");
}

void Window::setDisplayHorizontalScrollBar(bool on)
{
    m_engine->setViewFlag("ShowHoriScrollBar", on);
}

bool Window::displayVerticalScrollBar() const
{
    return m_engine->viewFlag("ShowVertScrollBar");
}

void Window::setDisplayVerticalScrollBar(bool on)
{
    m_engine->setViewFlag("ShowVertScrollBar", on);
}

void Window::setVerticalPercentScrolled(int percent)
{
    m_engine->scrollTo(percent);
}

// WordApplication.

WordApplication::WordApplication()
    : WordApplication(Options{})
{}

WordApplication::WordApplication(const Options &options)
    : m_engine(std::make_unique<WordEngine>(options))
{}

// Defaulted here and not in the header, because unique_ptr needs the complete WordEngine type to
// delete it.
WordApplication::~WordApplication() = default;

bool WordApplication::visible() const
{
    return m_engine->visible();
}

void WordApplication::setVisible(bool visible)
{
    m_engine->setVisible(visible);
}

void WordApplication::setCaption(const QString &caption)
{
    m_engine->setCaption(caption);
}

bool WordApplication::screenUpdating() const
{
    return m_engine->screenUpdating();
}

void WordApplication::setScreenUpdating(bool on)
{
    m_engine->setScreenUpdating(on);
}

void WordApplication::quit()
{
    // The engine object outlives the office, so handles still point to a valid engine after this.
    m_engine->quit();
}

Document WordApplication::activeDocument()
{
    return Document(m_engine.get(), m_engine->active());
}

void WordApplication::setCallTimeout(std::chrono::milliseconds timeout)
{
    m_engine->session().setCallTimeout(timeout);
}

bool WordApplication::isAlive() const
{
    // Possible in a const method because the constness of a unique_ptr does not extend to the
    // object it points to.
    return m_engine->session().isAlive();
}

qint64 WordApplication::processId() const
{
    return m_engine->session().pid();
}

} // namespace office
