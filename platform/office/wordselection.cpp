// The selection of the active document and what goes in at it: moving it, typing, inserting
// files and pictures; and the font formats of the selection, the find text and the replacement.

#include "platform/office/wordengine.h"

#include "platform/office/officeerror.h"
#include "platform/office/wordcolor.h"

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/document/XDocumentInsertable.hpp>
#include <com/sun/star/drawing/XDrawPage.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>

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

// XTextCursor::goRight takes its count as a 16-bit sal_Int16, so this is the farthest a cursor can
// move in one call; cursorAt splits longer distances into such steps.
constexpr sal_Int16 MaxStep = 32767;

} // namespace

// Counts the characters of the body text as one string. This is the upper bound for m_start and
// m_end, and positionOf measures in the same unit, so the two can be compared. The whole text is
// fetched on each call.
int WordEngine::length(DocumentEntry &doc)
{
    return doc.text->getText()->getString().getLength();
}

// Turns a pair of offsets into a cursor over the text between them. Callers clamp the selection
// first, since the offsets are not checked here. If to is not greater than from, the second loop
// does not run and the cursor is a bare insertion point.
Reference<css::text::XTextCursor> WordEngine::cursorAt(DocumentEntry &doc, int from, int to)
{
    const Reference<css::text::XTextCursor> cursor = doc.text->getText()->createTextCursor();
    cursor->gotoStart(false);
    // Moves without selecting. For from = 70000 the steps are 32767, 32767 and 4466; the last pass
    // takes what is left, and left then drops below zero and ends the loop.
    for (int left = from; left > 0; left -= MaxStep)
        cursor->goRight(static_cast<sal_Int16>(std::min<int>(left, MaxStep)), false);
    // The same stepping with true, which extends the cursor from where the first loop left it, so
    // that it spans from..to.
    for (int left = to - from; left > 0; left -= MaxStep)
        cursor->goRight(static_cast<sal_Int16>(std::min<int>(left, MaxStep)), true);
    return cursor;
}

// Brings the stored offsets back inside the document, whose text may have become shorter since
// they were set. Afterwards 0 <= m_start <= m_end <= length holds, which cursorAt relies on.
void WordEngine::clampSelection(DocumentEntry &doc)
{
    const int size = length(doc);
    // The end goes first because it is the upper limit for the start. With 10 characters, 8..15
    // becomes 8..10 and 12..15 becomes 10..10.
    m_end = std::clamp(m_end, 0, size);
    m_start = std::clamp(m_start, 0, m_end);
}

// The reverse of cursorAt: selects from the start of the text to the start of range and counts the
// characters selected. Execute uses it to turn a search hit into offsets for m_start and m_end.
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
        // The offsets cover only the body text. This flag records that tables and pictures are
        // meant as well, and deleteText and setFontFormat act on it. Moving the selection or
        // inserting something clears it.
        m_wholeStory = true;
    });
}

// Empties the document in three passes, as replacing the body text is not relied on to remove
// tables and pictures: first the tables, then the shapes of the draw page, then the remaining
// text.
void WordEngine::clearDocument(DocumentEntry &doc)
{
    const Reference<css::container::XIndexAccess> tables(
        Reference<css::text::XTextTablesSupplier>(doc.component, UNO_QUERY_THROW)->getTextTables(),
        UNO_QUERY_THROW);
    // Runs backwards because each disposed table leaves the collection and would shift the indexes
    // of those after it. The shapes below are removed in the same order for the same reason.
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
            // With nothing selected, the one character after the insertion point is deleted: at 4
            // in a text of 10 the range is 4..5. At the very end min gives 10..10, and nothing is
            // removed.
            const int to = m_start == m_end ? std::min(m_start + 1, length(*doc)) : m_end;
            cursorAt(*doc, m_start, to)->setString(OUString());
        }
        // Must come before m_end is set from m_start and before the flag is cleared, since both
        // later lines depend on it.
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
    // The query gives an empty reference when the document starts with something that is not a
    // text range, and then nothing is dropped. An empty paragraph is also kept when it is the only
    // element.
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
        // Checked before the selection is deleted, so a file of the wrong type is refused with the
        // document still unchanged.
        requireDocumentType(url, path);
        clampSelection(*doc);
        const Reference<css::text::XTextCursor> cursor = cursorAt(*doc, m_start, m_end);
        if (m_start != m_end)
            cursor->setString(OUString());
        // Measured after the selected text is gone, so that the later difference is the inserted
        // text alone.
        const int before = length(*doc);
        // A file that holds only pictures may leave the text length as it was, so the pictures are
        // counted too before the insertion is judged to have failed.
        const sal_Int32 picturesBefore = drawPage(doc->component)->getCount();
        const std::vector<css::beans::PropertyValue> args = {
            property("InteractionHandler", Any(silentInteraction())),
        };
        try {
            Reference<css::document::XDocumentInsertable>(cursor, UNO_QUERY_THROW)
                ->insertDocumentFromURL(url, properties(args));
        } catch (const css::lang::DisposedException &) {
            // Passed on as it is: a disposed office object says nothing about the file and must
            // not be reported as CannotOpen.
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
        // Puts the insertion point behind the inserted text. The length is read again after the
        // empty paragraph may have been dropped, so that is allowed for: at 5, growing from 20 to
        // 50 characters gives 35. The max keeps the point from moving backwards.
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
        // A start beyond the old end pulls the end along: with 2..4 selected, setStart(6) gives
        // 6..6 in a text of 10.
        m_start = std::clamp(position, 0, length(*doc));
        m_end = std::max(m_end, m_start);
        m_wholeStory = false;
        // m_end may still be an old value beyond the end of the text; only m_start was limited
        // above.
        clampSelection(*doc);
    });
}

void WordEngine::setEnd(int position)
{
    auto doc = active();
    m_session.call([&] {
        m_end = std::clamp(position, 0, length(*doc));
        // An end before the old start pulls the start back: with 5..8 selected, setEnd(3) gives
        // 3..3.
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
        // QString and OUString both count UTF-16 units, so this size fits the offsets used
        // elsewhere.
        const int size = static_cast<int>(text.size());
        // The format stays in m_typing after use, so text typed later gets it too. With neither
        // value set, no property is touched.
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
        // The final true makes the break replace what the cursor spans, so a selection is
        // overwritten as in typeText.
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
        // Without a usable physical size, the pixels are converted at 96 per inch, with 2540
        // hundredths of a millimetre to the inch: 480 pixels give 12700, or 127 mm. Multiplying
        // before dividing keeps the precision in integer arithmetic.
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
        // Anchored as a character, the picture sits in the line of text at the insertion point,
        // which is then moved on by one position.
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

// Fonts.

// The format held for the find text or the replacement; none for the selection, whose format is
// the document's own.
FormatState *WordEngine::findOrReplacementFormat(FontTarget target)
{
    // The pointer leads into m_find itself, so an update through it is what the next execute
    // reads.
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
    // Find and replacement formats are plain state, so they are set without asking for an active
    // document or calling the office.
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

// Formats the text of each table cell through a cursor of the cell's own, from its start to its
// end. Whatever format holds is applied, so a colour set together with the hiddenness reaches the
// cells too.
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
