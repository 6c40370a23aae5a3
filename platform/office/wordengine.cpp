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

constexpr sal_Int16 MaxStep = 32767;

OUString fileUrl(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    OUString url;
    if (osl::FileBase::getFileURLFromSystemPath(toOUString(absolute), url) != osl::FileBase::E_None)
        throw OfficeError(OfficeError::BadPath, u"文件路径无效：%1"_s.arg(path));
    return url;
}

void requireFile(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        throw OfficeError(OfficeError::BadPath, u"文件不存在或路径无效：%1"_s.arg(path));
}

// Answers every question the office would put to a user with "no": documents are opened
// without dialogs (passwords, repairs, conversions), and what needs an answer fails instead.
class SilentInteraction : public cppu::WeakImplHelper1<css::task::XInteractionHandler>
{
public:
    void SAL_CALL handle(const Reference<css::task::XInteractionRequest> &request) override
    {
        const Sequence<Reference<css::task::XInteractionContinuation>> choices
            = request->getContinuations();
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

// Writer has one draw page; its supplier interface is marked deprecated in the SDK's headers.
Reference<css::drawing::XDrawPage> drawPage(const Reference<css::lang::XComponent> &document)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return Reference<css::drawing::XDrawPageSupplier>(document, UNO_QUERY_THROW)->getDrawPage();
#pragma GCC diagnostic pop
}

} // namespace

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

WordEngine::WordEngine(const WordApplication::Options &options)
    : m_session(options.headless, options.startTimeout, options.callTimeout)
    , m_headless(options.headless)
{}

WordEngine::~WordEngine()
{
    try {
        quit();
    } catch (...) {
        // The session's destructor ends the process in any case.
    }
}

// --- application ---

void WordEngine::setScreenUpdating(bool on)
{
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
    doc.locked = false;
    doc.model->unlockControllers();
}

void WordEngine::quit()
{
    if (m_quit)
        return;
    m_quit = true;
    const bool alive = m_session.isAlive();
    if (alive) {
        try {
            m_session.call([&] {
                while (!m_documents.empty())
                    close(m_documents.back());
            });
        } catch (const OfficeError &) {
            // The office is ended below whatever state its documents are in.
        }
    }
    m_documents.clear();
    m_session.shutdown();
    if (!alive)
        m_session.throwGone();
}

// --- documents ---

// Deep type detection by content: the type name, empty when the office knows no type for it.
QString WordEngine::detectType(const OUString &url)
{
    const Reference<css::document::XTypeDetection>
        detection(m_session.context()
                      ->getServiceManager()
                      ->createInstanceWithContext(OUString("com.sun.star.document.TypeDetection"),
                                                  m_session.context()),
                  UNO_QUERY_THROW);
    Sequence<css::beans::PropertyValue> descriptor(properties({property("URL", Any(url))}));
    return toQString(detection->queryTypeByDescriptor(descriptor, true));
}

// A question document is a word-processor document. A file that the office could only read as
// plain text (or not at all) is damaged, whatever its name says.
void WordEngine::requireDocumentType(const OUString &url, const QString &path)
{
    const QString type = detectType(url);
    if (!type.startsWith(u"writer_"_s) || type.startsWith(u"writer_Text"_s))
        throw OfficeError(OfficeError::CannotOpen,
                          u"文档无法打开：文件已损坏或不是文档：%1"_s.arg(path));
}

std::shared_ptr<DocumentEntry> WordEngine::open(const QString &path)
{
    // A gone office is reported as such, whatever the path names.
    m_session.ensureAlive();
    requireFile(path);
    const OUString url = fileUrl(path);
    return m_session.call([&] {
        requireDocumentType(url, path);
        auto doc = load(url, true);
        doc->path = QFileInfo(path).absoluteFilePath();
        return doc;
    });
}

std::shared_ptr<DocumentEntry> WordEngine::add()
{
    return m_session.call([&] { return load(OUString("private:factory/swriter"), false); });
}

std::shared_ptr<DocumentEntry> WordEngine::load(const OUString &url, bool fromFile)
{
    std::vector<css::beans::PropertyValue> args = {
        property("Hidden", Any(true)),
        property("MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        property("UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)),
        property("InteractionHandler",
                 Any(Reference<css::task::XInteractionHandler>(new SilentInteraction))),
    };
    // On screen every document gets a window of our own; headless the office makes the frames.
    const Reference<css::frame::XFrame> ownFrame = m_headless ? nullptr : newDocumentFrame();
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
        if (ownFrame.is())
            component = Reference<css::frame::XComponentLoader>(ownFrame, UNO_QUERY_THROW)
                            ->loadComponentFromURL(url, OUString("_self"), 0, properties(args));
        else
            component = m_session.desktop()->loadComponentFromURL(url,
                                                                  OUString("_blank"),
                                                                  0,
                                                                  properties(args));
    } catch (const css::lang::DisposedException &) {
        throw;
    } catch (const css::uno::Exception &e) {
        if (!m_session.isAlive())
            throw;
        dropFrame();
        throw OfficeError(fromFile ? OfficeError::CannotOpen : OfficeError::CommandFailed,
                          u"文档无法打开：%1"_s.arg(toQString(e.Message)));
    }
    if (!m_session.isAlive())
        m_session.throwGone();
    auto doc = std::make_shared<DocumentEntry>();
    doc->component = component;
    doc->text.set(component, UNO_QUERY);
    doc->model.set(component, UNO_QUERY);
    doc->ownFrame = ownFrame;
    if (!doc->text.is() || !doc->model.is()) {
        if (component.is()) {
            try {
                component->dispose();
            } catch (const css::uno::RuntimeException &) {
            }
        }
        dropFrame();
        throw OfficeError(fromFile ? OfficeError::CannotOpen : OfficeError::CommandFailed,
                          u"文档无法打开：不是文字处理文档"_s);
    }
    m_documents.push_back(doc);
    activate(doc);
    if (!m_screenUpdating)
        lock(*doc);
    showCaption(*doc);
    if (m_visible)
        showWindow(*doc, true);
    return doc;
}

void WordEngine::activate(const std::shared_ptr<DocumentEntry> &)
{
    m_start = m_end = 0;
    m_wholeStory = false;
    m_typing = {};
}

std::shared_ptr<DocumentEntry> WordEngine::active()
{
    m_session.ensureAlive();
    if (m_documents.empty())
        throw OfficeError(OfficeError::NoDocument, u"没有打开的文档"_s);
    return m_documents.back();
}

std::shared_ptr<DocumentEntry> WordEngine::entry(const std::weak_ptr<DocumentEntry> &weak)
{
    m_session.ensureAlive();
    auto doc = weak.lock();
    if (!doc)
        throw OfficeError(OfficeError::CommandFailed, u"文档已经关闭"_s);
    return doc;
}

void WordEngine::close(std::shared_ptr<DocumentEntry> doc)
{
    const auto it = std::find(m_documents.begin(), m_documents.end(), doc);
    if (it == m_documents.end())
        return;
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

void WordEngine::save(const std::shared_ptr<DocumentEntry> &doc)
{
    m_session.call(
        [&] { Reference<css::frame::XStorable>(doc->component, UNO_QUERY_THROW)->store(); });
}

void WordEngine::saveAs(const std::shared_ptr<DocumentEntry> &doc, const QString &path)
{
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
            if (!info.is() || !info->supportsService(OUString("com.sun.star.text.Paragraph")))
                continue;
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
                if (type != "Text")
                    continue;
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
    return m_session.call([&] { return static_cast<int>(drawPage(doc->component)->getCount()); });
}

// --- selection ---

int WordEngine::length(DocumentEntry &doc)
{
    return doc.text->getText()->getString().getLength();
}

Reference<css::text::XTextCursor> WordEngine::cursorAt(DocumentEntry &doc, int from, int to)
{
    const Reference<css::text::XTextCursor> cursor = doc.text->getText()->createTextCursor();
    cursor->gotoStart(false);
    for (int left = from; left > 0; left -= MaxStep)
        cursor->goRight(static_cast<sal_Int16>(std::min<int>(left, MaxStep)), false);
    for (int left = to - from; left > 0; left -= MaxStep)
        cursor->goRight(static_cast<sal_Int16>(std::min<int>(left, MaxStep)), true);
    return cursor;
}

void WordEngine::clampSelection(DocumentEntry &doc)
{
    const int size = length(doc);
    m_end = std::clamp(m_end, 0, size);
    m_start = std::clamp(m_start, 0, m_end);
}

int WordEngine::positionOf(DocumentEntry &doc, const Reference<css::text::XTextRange> &range)
{
    const Reference<css::text::XTextCursor> cursor = doc.text->getText()->createTextCursor();
    cursor->gotoStart(false);
    cursor->gotoRange(range->getStart(), true);
    return cursor->getString().getLength();
}

void WordEngine::wholeStory()
{
    auto doc = active();
    m_session.call([&] {
        m_start = 0;
        m_end = length(*doc);
        m_wholeStory = true;
    });
}

void WordEngine::clearDocument(DocumentEntry &doc)
{
    const Reference<css::container::XIndexAccess> tables(
        Reference<css::text::XTextTablesSupplier>(doc.component, UNO_QUERY_THROW)->getTextTables(),
        UNO_QUERY_THROW);
    for (sal_Int32 i = tables->getCount() - 1; i >= 0; --i)
        Reference<css::lang::XComponent>(tables->getByIndex(i), UNO_QUERY_THROW)->dispose();
    const Reference<css::drawing::XShapes> shapes(drawPage(doc.component), UNO_QUERY_THROW);
    for (sal_Int32 i = shapes->getCount() - 1; i >= 0; --i)
        shapes->remove(Reference<css::drawing::XShape>(shapes->getByIndex(i), UNO_QUERY_THROW));
    const Reference<css::text::XTextCursor> all = doc.text->getText()->createTextCursor();
    all->gotoStart(false);
    all->gotoEnd(true);
    all->setString(OUString());
}

void WordEngine::deleteText()
{
    auto doc = active();
    m_session.call([&] {
        if (m_wholeStory) {
            clearDocument(*doc);
        } else {
            clampSelection(*doc);
            const int to = m_start == m_end ? std::min(m_start + 1, length(*doc)) : m_end;
            cursorAt(*doc, m_start, to)->setString(OUString());
        }
        if (m_wholeStory)
            m_start = 0;
        m_end = m_start;
        m_wholeStory = false;
    });
}

// Inserting a document into an empty one leaves the empty paragraph in front of the inserted
// text; the document's first character must be the inserted text's first character.
void WordEngine::dropLeadingEmptyParagraph(DocumentEntry &doc)
{
    const Reference<css::container::XEnumeration> paragraphs
        = Reference<css::container::XEnumerationAccess>(doc.text->getText(), UNO_QUERY_THROW)
              ->createEnumeration();
    if (!paragraphs->hasMoreElements())
        return;
    const Reference<css::text::XTextRange> first(paragraphs->nextElement(), UNO_QUERY);
    if (!first.is() || !first->getString().isEmpty() || !paragraphs->hasMoreElements())
        return;
    Reference<css::lang::XComponent>(first, UNO_QUERY_THROW)->dispose();
}

void WordEngine::insertFile(const QString &path)
{
    auto doc = active();
    requireFile(path);
    const OUString url = fileUrl(path);
    m_session.call([&] {
        requireDocumentType(url, path);
        clampSelection(*doc);
        const Reference<css::text::XTextCursor> cursor = cursorAt(*doc, m_start, m_end);
        if (m_start != m_end)
            cursor->setString(OUString());
        const int before = length(*doc);
        const sal_Int32 picturesBefore = drawPage(doc->component)->getCount();
        const std::vector<css::beans::PropertyValue> args = {
            property("InteractionHandler",
                     Any(Reference<css::task::XInteractionHandler>(new SilentInteraction))),
        };
        try {
            Reference<css::document::XDocumentInsertable>(cursor, UNO_QUERY_THROW)
                ->insertDocumentFromURL(url, properties(args));
        } catch (const css::lang::DisposedException &) {
            throw;
        } catch (const css::io::IOException &e) {
            throw OfficeError(OfficeError::CannotOpen,
                              u"文档无法打开：%1"_s.arg(toQString(e.Message)));
        } catch (const css::lang::IllegalArgumentException &e) {
            throw OfficeError(OfficeError::CannotOpen,
                              u"文档无法打开：%1"_s.arg(toQString(e.Message)));
        }
        // The office inserts nothing, without an error, from a file it cannot read.
        if (length(*doc) == before && drawPage(doc->component)->getCount() == picturesBefore)
            throw OfficeError(OfficeError::CannotOpen, u"文档无法打开：文件已损坏或没有内容"_s);
        if (before == 0)
            dropLeadingEmptyParagraph(*doc);
        m_start = m_end = m_start + std::max(0, length(*doc) - before);
        m_wholeStory = false;
    });
}

int WordEngine::start()
{
    auto doc = active();
    return m_session.call([&] {
        clampSelection(*doc);
        return m_start;
    });
}

int WordEngine::end()
{
    auto doc = active();
    return m_session.call([&] {
        clampSelection(*doc);
        return m_end;
    });
}

void WordEngine::setStart(int position)
{
    auto doc = active();
    m_session.call([&] {
        m_start = std::clamp(position, 0, length(*doc));
        m_end = std::max(m_end, m_start);
        m_wholeStory = false;
        clampSelection(*doc);
    });
}

void WordEngine::setEnd(int position)
{
    auto doc = active();
    m_session.call([&] {
        m_end = std::clamp(position, 0, length(*doc));
        m_start = std::min(m_start, m_end);
        m_wholeStory = false;
    });
}

void WordEngine::typeText(const QString &text)
{
    auto doc = active();
    m_session.call([&] {
        clampSelection(*doc);
        // The cursor selects the new text afterwards, ready for the typing format.
        const Reference<css::text::XTextCursor> cursor = cursorAt(*doc, m_start, m_end);
        cursor->setString(toOUString(text));
        const int size = static_cast<int>(text.size());
        if (m_typing.color || m_typing.hidden)
            applyFormat(cursor, m_typing);
        m_start = m_end = m_start + size;
        m_wholeStory = false;
    });
}

void WordEngine::typeParagraph()
{
    auto doc = active();
    m_session.call([&] {
        clampSelection(*doc);
        const Reference<css::text::XTextCursor> cursor = cursorAt(*doc, m_start, m_end);
        doc->text->getText()
            ->insertControlCharacter(Reference<css::text::XTextRange>(cursor, UNO_QUERY_THROW),
                                     css::text::ControlCharacter::PARAGRAPH_BREAK,
                                     true);
        m_start = m_end = m_start + 1;
        m_wholeStory = false;
    });
}

void WordEngine::insertPicture(const QString &path)
{
    auto doc = active();
    requireFile(path);
    const OUString url = fileUrl(path);
    m_session.call([&] {
        clampSelection(*doc);
        const Reference<css::graphic::XGraphicProvider> provider
            = css::graphic::GraphicProvider::create(m_session.context());
        const std::vector<css::beans::PropertyValue> media = {property("URL", Any(url))};
        const Reference<css::graphic::XGraphic> graphic = provider->queryGraphic(properties(media));
        if (!graphic.is())
            throw OfficeError(OfficeError::CannotOpen, u"图片无法读取：%1"_s.arg(path));
        css::awt::Size size;
        const Reference<css::beans::XPropertySet> info(graphic, UNO_QUERY_THROW);
        info->getPropertyValue(OUString("Size100thMM")) >>= size;
        if (size.Width <= 0 || size.Height <= 0) {
            info->getPropertyValue(OUString("SizePixel")) >>= size;
            size.Width = size.Width * 2540 / 96;
            size.Height = size.Height * 2540 / 96;
        }
        const Reference<css::beans::XPropertySet>
            picture(Reference<css::lang::XMultiServiceFactory>(doc->component, UNO_QUERY_THROW)
                        ->createInstance(OUString("com.sun.star.text.TextGraphicObject")),
                    UNO_QUERY_THROW);
        picture->setPropertyValue(OUString("Graphic"), Any(graphic));
        picture->setPropertyValue(OUString("AnchorType"),
                                  Any(css::text::TextContentAnchorType_AS_CHARACTER));
        picture->setPropertyValue(OUString("Width"), Any(size.Width));
        picture->setPropertyValue(OUString("Height"), Any(size.Height));
        const Reference<css::text::XTextCursor> cursor = cursorAt(*doc, m_start, m_end);
        doc->text->getText()->insertTextContent(Reference<css::text::XTextRange>(cursor,
                                                                                 UNO_QUERY_THROW),
                                                Reference<css::text::XTextContent>(picture,
                                                                                   UNO_QUERY_THROW),
                                                true);
        m_start = m_end = m_start + 1;
        m_wholeStory = false;
    });
}

// --- fonts ---

// The format held for the find text or the replacement; none for the selection, whose format is
// the document's own.
FormatState *WordEngine::findOrReplacementFormat(FontTarget target)
{
    switch (target) {
    case FontTarget::Find:
        return &m_find.format;
    case FontTarget::Replacement:
        return &m_find.replacementFormat;
    case FontTarget::Selection:
        break;
    }
    return nullptr;
}

void WordEngine::setFontFormat(FontTarget target, const FormatState &change)
{
    if (FormatState *format = findOrReplacementFormat(target)) {
        format->update(change);
        return;
    }
    auto doc = active();
    // On a collapsed selection: the format of what is typed next.
    if (m_start == m_end && !m_wholeStory) {
        m_typing.update(change);
        return;
    }
    m_session.call([&] {
        clampSelection(*doc);
        applyFormat(cursorAt(*doc, m_start, m_end), change);
        // Hiding the whole story hides the text in tables too, which the body's cursor does not
        // reach.
        if (m_wholeStory && change.hidden)
            formatTables(*doc, change);
    });
}

void WordEngine::formatTables(DocumentEntry &doc, const FormatState &format)
{
    const Reference<css::container::XIndexAccess> tables(
        Reference<css::text::XTextTablesSupplier>(doc.component, UNO_QUERY_THROW)->getTextTables(),
        UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < tables->getCount(); ++i) {
        const Reference<css::text::XTextTable> table(tables->getByIndex(i), UNO_QUERY_THROW);
        const Sequence<OUString> names = table->getCellNames();
        for (const OUString &name : names) {
            const Reference<css::text::XText> cell(table->getCellByName(name), UNO_QUERY);
            if (!cell.is())
                continue;
            const Reference<css::text::XTextCursor> c = cell->createTextCursor();
            c->gotoStart(false);
            c->gotoEnd(true);
            applyFormat(c, format);
        }
    }
}

} // namespace office
