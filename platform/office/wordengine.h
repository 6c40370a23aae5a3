#pragma once

// Internal to the document engine: the state behind WordApplication and its handles, and the
// operations on the office's Writer API. The operations are defined in wordengine.cpp (application,
// documents), wordselection.cpp (selection, fonts), wordfind.cpp (find and replace) and
// wordview.cpp (the documents' windows and the view).

#include "platform/office/officesession.h"
#include "platform/office/wordapplication.h"
#include "platform/office/wordcolor.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>

#include <vector>

namespace office {

struct DocumentEntry
{
    css::uno::Reference<css::lang::XComponent> component;
    css::uno::Reference<css::text::XTextDocument> text;
    css::uno::Reference<css::frame::XModel> model;
    // The frame of our own that holds the document in the visible office; empty when the office
    // made the frame itself.
    css::uno::Reference<css::frame::XFrame> ownFrame;
    QString path;
    bool locked = false;
    bool fullScreen = false;
};

struct FormatState
{
    std::optional<int> color; // Word value
    std::optional<bool> hidden;

    // Takes what change sets and keeps the rest.
    void update(const FormatState &change)
    {
        if (change.color)
            color = change.color;
        if (change.hidden)
            hidden = change.hidden;
    }
};

struct FindState
{
    QString text;
    FormatState format;
    QString replacementText;
    FormatState replacementFormat;
    Wrap wrap = Wrap::Stop;
    bool useFormat = false;
    bool matchCase = false;
    bool matchWholeWord = false;
};

// Shared by the engine's files.
css::beans::PropertyValue property(const char *name, const css::uno::Any &value);
css::uno::Sequence<css::beans::PropertyValue> properties(
    const std::vector<css::beans::PropertyValue> &list);
// The office's URL of a local file; an OfficeError for a path it cannot name.
rtl::OUString fileUrl(const QString &path);
// An OfficeError unless path names an existing file.
void requireFile(const QString &path);
// Answers every question the office would put to a user with "no".
css::uno::Reference<css::task::XInteractionHandler> silentInteraction();
// The document's one draw page, which holds its pictures.
css::uno::Reference<css::drawing::XDrawPage> drawPage(
    const css::uno::Reference<css::lang::XComponent> &document);
// Sets on a range of text (a cursor, a found range, a run) what format holds: the colour, the
// hiddenness or both.
template<class Range>
void applyFormat(const css::uno::Reference<Range> &range, const FormatState &format)
{
    const css::uno::Reference<css::beans::XPropertySet> props(range, css::uno::UNO_QUERY_THROW);
    if (format.color)
        props->setPropertyValue(rtl::OUString("CharColor"),
                                css::uno::Any(
                                    static_cast<sal_Int32>(wordcolor::toOffice(*format.color))));
    if (format.hidden)
        props->setPropertyValue(rtl::OUString("CharHidden"), css::uno::Any(*format.hidden));
}

class WordEngine
{
public:
    explicit WordEngine(const WordApplication::Options &options);
    ~WordEngine();

    OfficeSession &session() { return m_session; }

    // Application
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    void setCaption(const QString &caption);
    bool screenUpdating() const { return m_screenUpdating; }
    void setScreenUpdating(bool on);
    void quit();

    // Documents
    std::shared_ptr<DocumentEntry> open(const QString &path);
    std::shared_ptr<DocumentEntry> add();
    int count() const { return static_cast<int>(m_documents.size()); }
    std::shared_ptr<DocumentEntry> active();
    std::shared_ptr<DocumentEntry> entry(const std::weak_ptr<DocumentEntry> &weak);
    void close(std::shared_ptr<DocumentEntry> doc);
    void save(const std::shared_ptr<DocumentEntry> &doc);
    void saveAs(const std::shared_ptr<DocumentEntry> &doc, const QString &path);
    bool saved(const std::shared_ptr<DocumentEntry> &doc);
    void setSaved(const std::shared_ptr<DocumentEntry> &doc, bool saved);
    QString text(const std::shared_ptr<DocumentEntry> &doc);
    QList<TextRun> textRuns(const std::shared_ptr<DocumentEntry> &doc);
    int pictureCount(const std::shared_ptr<DocumentEntry> &doc);

    // Selection
    void wholeStory();
    void deleteText();
    void insertFile(const QString &path);
    int start();
    int end();
    void setStart(int position);
    void setEnd(int position);
    void typeText(const QString &text);
    void typeParagraph();
    void insertPicture(const QString &path);

    // The font of the selection, of the find text or of the replacement: sets what change holds
    // (a colour, hiddenness or both) and keeps the rest.
    void setFontFormat(FontTarget target, const FormatState &change);

    // Find
    FindState &find() { return m_find; }
    bool execute(Replace replace);

    // Window and view
    css::uno::Reference<css::beans::XPropertySet> viewSettings();
    static css::uno::Reference<css::beans::XPropertySet> viewSettings(DocumentEntry &doc);
    ViewType viewType();
    void setViewType(ViewType type);
    bool fullScreen();
    void setFullScreen(bool on);
    bool showBookmarks();
    void setShowBookmarks(bool on);
    int zoom();
    void setZoom(int percent);
    bool viewFlag(const char *name);
    void setViewFlag(const char *name, bool on);
    void scrollTo(int percent);

private:
    std::shared_ptr<DocumentEntry> load(const rtl::OUString &url, bool fromFile);
    QString detectType(const rtl::OUString &url);
    void requireDocumentType(const rtl::OUString &url, const QString &path);
    void activate(const std::shared_ptr<DocumentEntry> &doc);
    void lock(DocumentEntry &doc);
    void unlock(DocumentEntry &doc);
    css::uno::Reference<css::frame::XFrame> newDocumentFrame();
    static css::uno::Reference<css::frame::XFrame> frameOf(DocumentEntry &doc);
    void showWindow(DocumentEntry &doc, bool visible);
    void showCaption(DocumentEntry &doc);
    void applyFullScreen(DocumentEntry &doc);
    css::uno::Reference<css::text::XTextCursor> cursorAt(DocumentEntry &doc, int from, int to);
    int length(DocumentEntry &doc);
    void clampSelection(DocumentEntry &doc);
    void clearDocument(DocumentEntry &doc);
    void dropLeadingEmptyParagraph(DocumentEntry &doc);
    int positionOf(DocumentEntry &doc, const css::uno::Reference<css::text::XTextRange> &range);
    FormatState *findOrReplacementFormat(FontTarget target);
    void formatTables(DocumentEntry &doc, const FormatState &format);

    OfficeSession m_session;
    bool m_headless;
    std::vector<std::shared_ptr<DocumentEntry>> m_documents;
    bool m_visible = false;
    std::optional<QString> m_caption;
    bool m_screenUpdating = true;
    bool m_quit = false;

    // The selection of the active document and the formatting for what is typed next.
    int m_start = 0;
    int m_end = 0;
    bool m_wholeStory = false;
    FormatState m_typing;

    FindState m_find;
    bool m_showBookmarks = true;
};

} // namespace office
