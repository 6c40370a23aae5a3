// Find and replace over the active document: by text through the office's search, by format
// (colour, hiddenness) by reading the runs of text.

#include "platform/office/wordengine.h"

#include "platform/office/wordcolor.h"

#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/util/XPropertyReplace.hpp>
#include <com/sun/star/util/XSearchDescriptor.hpp>
#include <com/sun/star/util/XSearchable.hpp>

#include <ranges>
#include <vector>

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;

namespace office {

namespace {

// Calls visit for every run of plain text of a text and of the tables in it, in document order.
// The office's own attribute search treats automatic text as white after a Word 97 round trip,
// so runs of a colour are found by reading the runs themselves.
template<class Visit>
void forEachTextRun(const Reference<css::container::XEnumerationAccess> &text, const Visit &visit)
{
    if (!text.is())
        return;
    const Reference<css::container::XEnumeration> elements = text->createEnumeration();
    while (elements->hasMoreElements()) {
        const Reference<css::lang::XServiceInfo> info(elements->nextElement(), UNO_QUERY);
        if (!info.is())
            continue;
        if (const Reference<css::text::XTextTable> table{info, UNO_QUERY}; table.is()) {
            const Sequence<OUString> names = table->getCellNames();
            for (const OUString &name : names) {
                forEachTextRun(Reference<css::container::XEnumerationAccess>(table->getCellByName(
                                                                                 name),
                                                                             UNO_QUERY),
                               visit);
            }
            continue;
        }
        const Reference<css::container::XEnumerationAccess> paragraph(info, UNO_QUERY);
        if (!paragraph.is())
            continue;
        const Reference<css::container::XEnumeration> portions = paragraph->createEnumeration();
        while (portions->hasMoreElements()) {
            const Reference<css::beans::XPropertySet> portion(portions->nextElement(), UNO_QUERY);
            if (!portion.is())
                continue;
            OUString type;
            portion->getPropertyValue(OUString("TextPortionType")) >>= type;
            if (type == "Text")
                visit(portion);
        }
    }
}

bool matches(const Reference<css::beans::XPropertySet> &run, const FormatState &format)
{
    if (format.color) {
        sal_Int32 color = -1;
        run->getPropertyValue(OUString("CharColor")) >>= color;
        const sal_Int32 wanted
            = *format.color == wordcolor::Automatic ? -1 : wordcolor::toOffice(*format.color);
        if ((color < 0 ? -1 : (color & 0xFFFFFF)) != wanted)
            return false;
    }
    if (format.hidden) {
        bool hidden = false;
        run->getPropertyValue(OUString("CharHidden")) >>= hidden;
        if (hidden != *format.hidden)
            return false;
    }
    return true;
}

} // namespace

bool WordEngine::execute(Replace replace)
{
    auto doc = active();
    const bool byFormat
        = m_find.useFormat && (m_find.format.color.has_value() || m_find.format.hidden.has_value());
    if (m_find.text.isEmpty() && !byFormat)
        return false;
    return m_session.call([&] {
        const bool formatReplacement = m_find.useFormat
                                       && (m_find.replacementFormat.color.has_value()
                                           || m_find.replacementFormat.hidden.has_value());
        // An empty replacement with formatting only reformats; otherwise the text is replaced.
        const bool replaceText = !m_find.replacementText.isEmpty() || !formatReplacement;
        const OUString replacement = toOUString(m_find.replacementText);
        auto replaceHit = [&](const Reference<css::text::XTextRange> &hit) {
            if (replaceText)
                hit->setString(replacement);
            if (formatReplacement)
                applyFormat(hit, m_find.replacementFormat);
        };

        std::vector<Reference<css::text::XTextRange>> hits;
        auto collect = [&](const Reference<css::beans::XPropertySet> &run) {
            if (matches(run, m_find.format))
                hits.emplace_back(run, UNO_QUERY_THROW);
        };
        // The office's attribute search is quick but takes automatic text for white after a
        // Word 97 round trip and misses white runs of their own; for white, automatic and
        // hidden the runs are read one by one, and every hit of a search by colour is checked.
        const bool searchByColour = m_find.text.isEmpty() && m_find.format.color
                                    && !m_find.format.hidden
                                    && *m_find.format.color != wordcolor::White
                                    && *m_find.format.color != wordcolor::Automatic;
        if (m_find.text.isEmpty() && !searchByColour) {
            forEachTextRun(Reference<css::container::XEnumerationAccess>(doc->text->getText(),
                                                                         UNO_QUERY),
                           collect);
        } else {
            const Reference<css::util::XSearchable> searchable(doc->component, UNO_QUERY_THROW);
            const Reference<css::util::XSearchDescriptor> descriptor
                = searchable->createSearchDescriptor();
            descriptor->setSearchString(toOUString(m_find.text));
            const Reference<css::beans::XPropertySet> options(descriptor, UNO_QUERY_THROW);
            options->setPropertyValue(OUString("SearchCaseSensitive"), Any(m_find.matchCase));
            options->setPropertyValue(OUString("SearchWords"), Any(m_find.matchWholeWord));
            if (byFormat) {
                std::vector<css::beans::PropertyValue> attributes;
                if (m_find.format.color)
                    attributes.push_back(property("CharColor",
                                                  Any(static_cast<sal_Int32>(
                                                      wordcolor::toOffice(*m_find.format.color)))));
                if (m_find.format.hidden)
                    attributes.push_back(property("CharHidden", Any(*m_find.format.hidden)));
                Reference<css::util::XPropertyReplace>(descriptor, UNO_QUERY_THROW)
                    ->setSearchAttributes(properties(attributes));
            }
            const Reference<css::container::XIndexAccess> found = searchable->findAll(descriptor);
            for (sal_Int32 i = 0; found.is() && i < found->getCount(); ++i) {
                const Reference<css::text::XTextRange> hit(found->getByIndex(i), UNO_QUERY_THROW);
                if (!searchByColour) {
                    hits.push_back(hit);
                    continue;
                }
                const Reference<css::beans::XPropertyState> state(hit, UNO_QUERY_THROW);
                if (state->getPropertyState(OUString("CharColor"))
                    == css::beans::PropertyState_AMBIGUOUS_VALUE)
                    forEachTextRun(Reference<css::container::XEnumerationAccess>(hit, UNO_QUERY),
                                   collect);
                else
                    collect(Reference<css::beans::XPropertySet>(hit, UNO_QUERY_THROW));
            }
        }
        if (hits.empty())
            return false;

        if (replace == Replace::None) {
            // Select the first match from the selection on (from the start when wrapping).
            clampSelection(*doc);
            std::optional<std::pair<int, int>> first;
            for (const auto &hit : hits) {
                const int from = positionOf(*doc, hit);
                const std::pair<int, int> range{from, from + hit->getString().getLength()};
                if (from >= m_end) {
                    first = range;
                    break;
                }
                if (!first && m_find.wrap == Wrap::Continue)
                    first = range;
            }
            if (!first)
                return false;
            m_start = first->first;
            m_end = first->second;
            m_wholeStory = false;
            return true;
        }
        if (replace == Replace::One) {
            replaceHit(hits.front());
            return true;
        }
        // Last to first, so that replacing one run does not move the ones still to come.
        for (const auto &hit : std::views::reverse(hits))
            replaceHit(hit);
        return true;
    });
}

} // namespace office
