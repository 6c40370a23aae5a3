/*
 * Carries out the object model's operations on Writer through UNO. Work on the office runs inside
 * m_session.call(), which sets the deadline and turns UNO exceptions into OfficeError. m_documents
 * owns the open documents, and its last element is the active one; the selection offsets and the
 * pending typing format belong to that document and are reset when another becomes active. Opening
 * checks the path, then the detected type, then loads and records the document; closing takes it
 * off the list before the office is asked to close it.
 */
#include "platform/office/wordengine.h"

#include "platform/office/wordcolor.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XDocumentInsertable.hpp>
#include <com/sun/star/document/XTypeDetection.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionApprove.hpp>
#include <com/sun/star/task/XInteractionDisapprove.hpp>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <com/sun/star/task/XInteractionRequest.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <cppuhelper/implbase1.hxx>
#include <osl/file.hxx>

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

namespace office {

namespace {

// Answers every question the office would put to a user with "no": documents are opened
// without dialogs (passwords, repairs, conversions), and what needs an answer fails instead.
class SilentInteraction : public cppu::WeakImplHelper1<css::task::XInteractionHandler>
{
public:
    // Selecting a continuation is how a handler answers. When neither an abort nor a disapproval
    // is offered, it returns without selecting anything, so an approval is never given.
    void SAL_CALL handle(const Reference<css::task::XInteractionRequest> &request) override
    {
        const Sequence<Reference<css::task::XInteractionContinuation>> choices
            = request->getContinuations();
        // Two passes make abort win whatever the order of the choices: for approve, disapprove,
        // abort, the third is selected. A single loop testing for both would stop at disapprove.
        for (const auto &choice : choices) {
            if (Reference<css::task::XInteractionAbort>(choice, UNO_QUERY).is()) {
                choice->select();
                return;
            }
        }
        for (const auto &choice : choices) {
            if (Reference<css::task::XInteractionDisapprove>(choice, UNO_QUERY).is()) {
                choice->select();
                return;
            }
        }
    }
};

} // namespace

OUString fileUrl(const QString &path)
{
    // Made absolute on our side, since the office is a separate process and a relative path has to
    // be resolved against our working directory.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    OUString url;
    if (osl::FileBase::getFileURLFromSystemPath(toOUString(absolute), url) != osl::FileBase::E_None)
        throw OfficeError(OfficeError::BadPath, u"文件路径无效：%1"_s.arg(path));
    return url;
}

// Refuses an empty path, a missing file and a directory with BadPath, before the office has to
// deal with them.
void requireFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        throw OfficeError(OfficeError::BadPath, u"文件不存在或路径无效：%1"_s.arg(path));
}

// Writer has one draw page; its supplier interface is marked deprecated in the SDK's headers.
Reference<css::drawing::XDrawPage> drawPage(const Reference<css::lang::XComponent> &document)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // A document without this interface raises a UNO exception here, which call() reports as
    // CommandFailed.
    return Reference<css::drawing::XDrawPageSupplier>(document, UNO_QUERY_THROW)->getDrawPage();
#pragma GCC diagnostic pop
}

// The name must be plain ASCII, as createFromAscii requires.
css::beans::PropertyValue property(const char *name, const Any &value)
{
    css::beans::PropertyValue p;
    p.Name = OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

Sequence<css::beans::PropertyValue> properties(const std::vector<css::beans::PropertyValue> &list)
{
    return Sequence<css::beans::PropertyValue>(list.data(), static_cast<sal_Int32>(list.size()));
}

Reference<css::task::XInteractionHandler> silentInteraction()
{
    // The returned Reference takes over the new object and frees it when the last reference, ours
    // or the office's, is released.
    return new SilentInteraction;
}

WordEngine::WordEngine(const WordApplication::Options &options)
    : m_session(options.headless, options.startTimeout, options.callTimeout)
    , m_headless(options.headless)
{}

// quit() may throw, for instance when the office died earlier, and an exception leaving a
// destructor would end the program. After an explicit quit() the call returns at once.
WordEngine::~WordEngine()
{
    try {
        quit();
    } catch (...) {
        // The session's destructor ends the process in any case.
    }
}

// The application.

void WordEngine::setScreenUpdating(bool on)
{
    // The setting is stored as well as applied, because load() consults it for documents opened
    // later. With the office gone, call() throws before the flag changes.
    m_session.call([&] {
        m_screenUpdating = on;
        for (const auto &doc : m_documents) {
            if (on)
                unlock(*doc);
            else
                lock(*doc);
        }
    });
}

// The office counts these locks. The flag holds us to one per document, so switching updating off
// twice and on once still leaves the view unlocked.
void WordEngine::lock(DocumentEntry &doc)
{
    if (doc.locked)
        return;
    doc.model->lockControllers();
    doc.locked = true;
}

void WordEngine::unlock(DocumentEntry &doc)
{
    if (!doc.locked)
        return;
    // Cleared before the remote call, so a failed unlock is not tried again; lock() sets the flag
    // only after its call has succeeded.
    doc.locked = false;
    doc.model->unlockControllers();
}

void WordEngine::quit()
{
    if (m_quit)
        return;
    // Set before anything can throw, so that a later call, the destructor's included, does
    // nothing.
    m_quit = true;
    // Remembered now, because after shutdown() the answer could no longer tell an office that had
    // died before from one that we ended.
    const bool alive = m_session.isAlive();
    if (alive) {
        try {
            // The closes are nested calls and share this one deadline, so many open documents do
            // not multiply the waiting time. close() shortens the list before it calls the office,
            // which lets the loop end.
            m_session.call([&] {
                while (!m_documents.empty())
                    close(m_documents.back());
            });
        } catch (const OfficeError &) {
            // The office is ended below whatever state its documents are in.
        }
    }
    // Drops the entries left over when closing failed or was skipped, so that weak handles expire.
    m_documents.clear();
    // Runs for a dead office too; its loss is reported only after the cleanup is complete.
    m_session.shutdown();
    if (!alive)
        m_session.throwGone();
}

// Documents.

// Deep type detection by content: the type name, empty when the office knows no type for it.
QString WordEngine::detectType(const OUString &url)
{
    const Reference<css::document::XTypeDetection>
        detection(m_session.context()
                      ->getServiceManager()
                      ->createInstanceWithContext(OUString("com.sun.star.document.TypeDetection"),
                                                  m_session.context()),
                  UNO_QUERY_THROW);
    // A named variable, since the query takes the descriptor by reference and may add to it. The
    // argument true below allows the content to be examined.
    Sequence<css::beans::PropertyValue> descriptor(properties({property("URL", Any(url))}));
    return toQString(detection->queryTypeByDescriptor(descriptor, true));
}

// A question document is a word-processor document. A file that the office could only read as
// plain text (or not at all) is damaged, whatever its name says.
void WordEngine::requireDocumentType(const OUString &url, const QString &path)
{
    // For example, writer_MS_Word_97 passes, while writer_Text and an empty type are refused.
    const QString type = detectType(url);
    if (!type.startsWith(u"writer_"_s) || type.startsWith(u"writer_Text"_s))
        throw OfficeError(OfficeError::CannotOpen,
                          u"文档无法打开：文件已损坏或不是文档：%1"_s.arg(path));
}

std::shared_ptr<DocumentEntry> WordEngine::open(const QString &path)
{
    // A gone office is reported as such, whatever the path names.
    m_session.ensureAlive();
    // Both path checks run in our process, so a bad path fails with BadPath without a call to the
    // office.
    requireFile(path);
    const OUString url = fileUrl(path);
    return m_session.call([&] {
        // Must precede the load, which might otherwise bring in a damaged file as plain text and
        // succeed.
        requireDocumentType(url, path);
        auto doc = load(url, true);
        doc->path = QFileInfo(path).absoluteFilePath();
        return doc;
    });
}

std::shared_ptr<DocumentEntry> WordEngine::add()
{
    // This URL asks for a new Writer document. Passing false makes a failure CommandFailed instead
    // of CannotOpen.
    return m_session.call([&] { return load(OUString("private:factory/swriter"), false); });
}

// Expects to run inside call(), as open() and add() do. The document is recorded only once it has
// proved to be a text document, so a failed load leaves the list and the selection as they were.
std::shared_ptr<DocumentEntry> WordEngine::load(const OUString &url, bool fromFile)
{
    // Loaded hidden; the window is shown at the end, if the application is visible. Macros and
    // link updates are off, and questions go to SilentInteraction.
    std::vector<css::beans::PropertyValue> args = {
        property("Hidden", Any(true)),
        property("MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        property("UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)),
        property("InteractionHandler", Any(silentInteraction())),
    };
    // On screen every document gets a window of our own; headless the office makes the frames.
    const Reference<css::frame::XFrame> ownFrame = m_headless ? nullptr : newDocumentFrame();
    // Removes the frame made for a load that failed; without it an empty window would be left
    // behind. Its own exception is swallowed so that the load's error is the one reported.
    const auto dropFrame = [&] {
        if (!ownFrame.is())
            return;
        try {
            ownFrame->dispose();
        } catch (const css::uno::RuntimeException &) {
        }
    };
    Reference<css::lang::XComponent> component;
    try {
        // "_self" loads into the frame just made, whereas "_blank" has the desktop create one.
        if (ownFrame.is())
            component = Reference<css::frame::XComponentLoader>(ownFrame, UNO_QUERY_THROW)
                            ->loadComponentFromURL(url, OUString("_self"), 0, properties(args));
        else
            component = m_session.desktop()->loadComponentFromURL(url,
                                                                  OUString("_blank"),
                                                                  0,
                                                                  properties(args));
    } catch (const css::lang::DisposedException &) {
        // Left to call(), which reports it as Gone. This handler must stay before the general one,
        // whose type is a base of this exception.
        throw;
    } catch (const css::uno::Exception &e) {
        if (!m_session.isAlive())
            throw;
        dropFrame();
        throw OfficeError(fromFile ? OfficeError::CannotOpen : OfficeError::CommandFailed,
                          u"文档无法打开：%1"_s.arg(toQString(e.Message)));
    }
    // Tested before the component is judged, so an office that ended during the load is not
    // reported as an unusable document.
    if (!m_session.isAlive())
        m_session.throwGone();
    auto doc = std::make_shared<DocumentEntry>();
    doc->component = component;
    doc->text.set(component, UNO_QUERY);
    doc->model.set(component, UNO_QUERY);
    doc->ownFrame = ownFrame;
    // The queries above leave a reference empty when an interface is missing. An empty component
    // therefore ends here, and so does a spreadsheet, which has a model but no text interface.
    if (!doc->text.is() || !doc->model.is()) {
        if (component.is()) {
            try {
                // The component is on no list yet, so nothing else would close it later.
                component->dispose();
            } catch (const css::uno::RuntimeException &) {
            }
        }
        dropFrame();
        throw OfficeError(fromFile ? OfficeError::CannotOpen : OfficeError::CommandFailed,
                          u"文档无法打开：不是文字处理文档"_s);
    }
    // Appending is what makes the document active; activate() then resets the selection that
    // belonged to the previous one.
    m_documents.push_back(doc);
    activate(doc);
    if (!m_screenUpdating)
        lock(*doc);
    showCaption(*doc);
    if (m_visible)
        showWindow(*doc, true);
    return doc;
}

// The parameter is unused because the position in m_documents decides which document is active.
// Returning to an earlier document starts at its beginning; its former selection is not restored.
void WordEngine::activate(const std::shared_ptr<DocumentEntry> &)
{
    m_start = m_end = 0;
    m_wholeStory = false;
    m_typing = {};
}

std::shared_ptr<DocumentEntry> WordEngine::active()
{
    // Comes first, because quit() empties the list: without it, a finished application would
    // report NoDocument instead of Gone.
    m_session.ensureAlive();
    if (m_documents.empty())
        throw OfficeError(OfficeError::NoDocument, u"没有打开的文档"_s);
    return m_documents.back();
}

// The strong pointer returned keeps the entry alive for the caller's whole operation, even if the
// list drops it meanwhile.
std::shared_ptr<DocumentEntry> WordEngine::entry(const std::weak_ptr<DocumentEntry> &weak)
{
    m_session.ensureAlive();
    auto doc = weak.lock();
    if (!doc)
        throw OfficeError(OfficeError::CommandFailed, u"文档已经关闭"_s);
    return doc;
}

// Taken by value, because quit() passes an element of m_documents that is erased here. A document
// no longer on the list is ignored.
void WordEngine::close(std::shared_ptr<DocumentEntry> doc)
{
    const auto it = std::find(m_documents.begin(), m_documents.end(), doc);
    if (it == m_documents.end())
        return;
    // Worked out before erase() invalidates the iterator. With A, B and C open, closing C
    // activates B with a fresh selection, while closing A leaves C's selection alone.
    const bool wasActive = it + 1 == m_documents.end();
    m_documents.erase(it);
    if (wasActive && !m_documents.empty())
        activate(m_documents.back());
    m_session.call([&] {
        unlock(*doc);
        // A document in a frame of our own goes with its frame, which takes its window along.
        const Reference<css::uno::XInterface> owner
            = doc->ownFrame.is() ? Reference<css::uno::XInterface>(doc->ownFrame)
                                 : Reference<css::uno::XInterface>(doc->component);
        const Reference<css::util::XCloseable> closeable(owner, UNO_QUERY);
        // close(true) lets others object. A veto hands them the duty to close later, so the object
        // is disposed instead and does not linger; one without XCloseable is disposed directly.
        try {
            if (closeable.is())
                closeable->close(true);
            else
                Reference<css::lang::XComponent>(owner, UNO_QUERY_THROW)->dispose();
        } catch (const css::util::CloseVetoException &) {
            Reference<css::lang::XComponent>(owner, UNO_QUERY_THROW)->dispose();
        }
    });
}

// Writes to the document's present location. One from add() that was never saved has none, so
// store() fails and CommandFailed results.
void WordEngine::save(const std::shared_ptr<DocumentEntry> &doc)
{
    m_session.call(
        [&] { Reference<css::frame::XStorable>(doc->component, UNO_QUERY_THROW)->store(); });
}

void WordEngine::saveAs(const std::shared_ptr<DocumentEntry> &doc, const QString &path)
{
    // The last suffix decides, in any case of letters: A.DOCX gives the 2007 filter, while an
    // unknown or missing suffix gives Word 97.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const char *filter = suffix == u"odt"_s    ? "writer8"
                         : suffix == u"rtf"_s  ? "Rich Text Format"
                         : suffix == u"docx"_s ? "MS Word 2007 XML"
                                               : "MS Word 97";
    const OUString url = fileUrl(path);
    m_session.call([&] {
        const std::vector<css::beans::PropertyValue> args = {
            property("FilterName", Any(OUString::createFromAscii(filter))),
            property("Overwrite", Any(true)),
        };
        // storeAsURL also moves the document to the new location, so a later save() writes there.
        // The path below is updated only after this succeeds.
        Reference<css::frame::XStorable>(doc->component, UNO_QUERY_THROW)
            ->storeAsURL(url, properties(args));
        doc->path = QFileInfo(path).absoluteFilePath();
    });
}

bool WordEngine::saved(const std::shared_ptr<DocumentEntry> &doc)
{
    return m_session.call([&] {
        return !Reference<css::util::XModifiable>(doc->component, UNO_QUERY_THROW)->isModified();
    });
}

void WordEngine::setSaved(const std::shared_ptr<DocumentEntry> &doc, bool saved)
{
    m_session.call([&] {
        // Changes the modified flag alone; nothing is written to disk.
        Reference<css::util::XModifiable>(doc->component, UNO_QUERY_THROW)->setModified(!saved);
    });
}

QString WordEngine::text(const std::shared_ptr<DocumentEntry> &doc)
{
    return m_session.call([&] { return toQString(doc->text->getText()->getString()); });
}

QList<TextRun> WordEngine::textRuns(const std::shared_ptr<DocumentEntry> &doc)
{
    return m_session.call([&] {
        QList<TextRun> runs;
        auto append = [&runs](const QString &text, int color, bool hidden) {
            if (text.isEmpty())
                return;
            // Writer also splits text where other attributes change. Red bold "ab" followed by red
            // plain "cd" becomes one run "abcd", because only colour and hidden count here.
            if (!runs.isEmpty() && runs.last().color == color && runs.last().hidden == hidden)
                runs.last().text += text;
            else
                runs.append(TextRun{text, color, hidden});
        };
        const Reference<css::container::XEnumeration> paragraphs
            = Reference<css::container::XEnumerationAccess>(doc->text->getText(), UNO_QUERY_THROW)
                  ->createEnumeration();
        bool first = true;
        while (paragraphs->hasMoreElements()) {
            const Reference<css::lang::XServiceInfo> info(paragraphs->nextElement(), UNO_QUERY);
            // The enumeration also yields tables, which are not paragraphs; their text is left out
            // of the runs.
            if (!info.is() || !info->supportsService(OUString("com.sun.star.text.Paragraph")))
                continue;
            // The separator stands between paragraphs and is black and visible: two red paragraphs
            // give three runs, two black ones a single run.
            if (!first)
                append(u"\n"_s, wordcolor::Black, false);
            first = false;
            const Reference<css::container::XEnumeration> portions
                = Reference<css::container::XEnumerationAccess>(info, UNO_QUERY_THROW)
                      ->createEnumeration();
            while (portions->hasMoreElements()) {
                const Reference<css::beans::XPropertySet> portion(portions->nextElement(),
                                                                  UNO_QUERY_THROW);
                OUString type;
                portion->getPropertyValue(OUString("TextPortionType")) >>= type;
                // Portions of other kinds, such as bookmarks and fields, are passed over.
                if (type != "Text")
                    continue;
                // Extraction leaves a variable unchanged when the value is void or of another
                // type, so these defaults then apply: automatic colour, read as black, and not
                // hidden.
                sal_Int32 color = -1;
                bool hidden = false;
                portion->getPropertyValue(OUString("CharColor")) >>= color;
                portion->getPropertyValue(OUString("CharHidden")) >>= hidden;
                append(toQString(
                           Reference<css::text::XTextRange>(portion, UNO_QUERY_THROW)->getString()),
                       wordcolor::fromOffice(color),
                       hidden);
            }
        }
        return runs;
    });
}

int WordEngine::pictureCount(const std::shared_ptr<DocumentEntry> &doc)
{
    // Writer lists inserted graphics as shapes on its draw page, and the count is taken from
    // there.
    return m_session.call([&] { return static_cast<int>(drawPage(doc->component)->getCount()); });
}

} // namespace office
