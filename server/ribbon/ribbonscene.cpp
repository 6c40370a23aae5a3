/*
 * Holds the ribbon elements in one owning vector that runs from back to front, with a hash from
 * name and index to the same objects and a record of the highest index per name. Element 0 has to
 * be added before create can copy it into further elements. Changes of text, picture and
 * visibility look the element up through find. Hit testing walks the list from paintOrder
 * backwards, so the element painted last is the first to be hit.
 */
#include "server/ribbon/ribbonscene.h"

#include "platform/twips.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <ranges>

namespace {

// Text sized as a label of the platform sizes itself: whole pixels, converted to twips.
QSizeF measureWithFontMetrics(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    // An advance of 40.2 px becomes 41, so the box is never narrower than the text's advance.
    const qreal width = text.isEmpty() ? 0 : std::ceil(metrics.horizontalAdvance(text));
    // The height comes from the font alone: an empty label has width 0 but still a full line
    // height.
    const qreal height = std::ceil(metrics.height());
    return {twips::fromPixels(int(width)) * 1.0, twips::fromPixels(int(height)) * 1.0};
}

} // namespace

RibbonScene::RibbonScene()
    : m_measure(measureWithFontMetrics)
{}

RibbonScene::~RibbonScene() = default;

// Appends the element, which makes it the front-most. The hashes are left alone, so the caller has
// to register the key.
RibbonElement *RibbonScene::raise(std::unique_ptr<RibbonElement> element)
{
    // The address stays valid while m_order grows or is reordered, since only the owning pointers
    // move, not the elements.
    RibbonElement *raw = element.get();
    m_order.push_back(std::move(element));
    return raw;
}

RibbonElement &RibbonScene::add(RibbonElement element)
{
    // Copied before the element is moved from below.
    const Key key{element.name, element.index};
    // With a repeated key the hash would point to the new element while the earlier one stayed in
    // m_order, painted but out of reach by name.
    Q_ASSERT(!m_byKey.contains(key));
    RibbonElement *raw = raise(std::make_unique<RibbonElement>(std::move(element)));
    m_byKey.insert(key, raw);
    m_lastIndex[raw->name] = std::max(m_lastIndex.value(raw->name, 0), raw->index);
    // Comes after both hashes are filled, because setText finds the element by name again.
    if (raw->kind == RibbonElement::Kind::Label)
        setText(raw->name, raw->index, raw->text);
    return *raw;
}

// An index that is missing from a known row gives nullptr; a name that was never added trips the
// assertion in debug builds.
RibbonElement *RibbonScene::find(const QString &name, int index)
{
    Q_ASSERT_X(m_lastIndex.contains(name), "RibbonScene::find", qPrintable(name));
    return m_byKey.value(Key{name, index}, nullptr);
}

const RibbonElement *RibbonScene::find(const QString &name, int index) const
{
    Q_ASSERT_X(m_lastIndex.contains(name), "RibbonScene::find", qPrintable(name));
    return m_byKey.value(Key{name, index}, nullptr);
}

RibbonElement *RibbonScene::create(const QString &name, int index)
{
    const RibbonElement *model = find(name, 0);
    if (!model || index <= 0 || find(name, index))
        return nullptr;
    // Copies element 0 as it stands now, so a text, size or picture changed since add carries
    // over.
    auto copy = std::make_unique<RibbonElement>(*model);
    copy->index = index;
    copy->visible = false;
    RibbonElement *raw = raise(std::move(copy));
    m_byKey.insert(Key{name, index}, raw);
    m_lastIndex[name] = std::max(m_lastIndex.value(name, 0), index);
    return raw;
}

bool RibbonScene::destroy(const QString &name, int index)
{
    // Element 0 is refused, as create needs it as the model.
    RibbonElement *element = index > 0 ? find(name, index) : nullptr;
    if (!element)
        return false;
    // The hash entry goes first: its pointer dangles once the element is erased, and the search
    // below must no longer find it.
    m_byKey.remove(Key{name, index});
    std::erase_if(m_order, [element](const auto &e) { return e.get() == element; });
    // With elements 0, 1, 2 and 5, destroying 5 tries 4 and 3 and stops at 2; destroying 2 leaves
    // 5 as the highest.
    if (m_lastIndex.value(name) == index) {
        int last = index - 1;
        while (last > 0 && !find(name, last))
            --last;
        m_lastIndex[name] = last;
    }
    return true;
}

int RibbonScene::lastIndex(const QString &name) const
{
    return m_lastIndex.value(name, -1);
}

void RibbonScene::bringToFront(const QString &name, int index)
{
    RibbonElement *element = find(name, index);
    if (!element)
        return;
    const auto it = std::find_if(m_order.begin(), m_order.end(), [element](const auto &e) {
        return e.get() == element;
    });
    // Moves one element to the end and keeps the order of the others: A B C D with B raised
    // becomes A C D B.
    std::rotate(it, it + 1, m_order.end());
}

void RibbonScene::setVisible(const QString &name, int index, bool visible)
{
    if (RibbonElement *element = find(name, index))
        element->visible = visible;
}

bool RibbonScene::isVisible(const QString &name, int index) const
{
    const RibbonElement *element = find(name, index);
    return element && element->visible;
}

void RibbonScene::setText(const QString &name, int index, const QString &text)
{
    RibbonElement *element = find(name, index);
    if (!element)
        return;
    element->text = text;
    // Left and top stay put, so a label grows to the right and downwards.
    if (element->kind == RibbonElement::Kind::Label) {
        const QSizeF size = m_measure(text, element->font);
        element->width = float(size.width());
        element->height = float(size.height());
    }
}

void RibbonScene::setPicture(const QString &name, int index, const QPixmap &picture)
{
    RibbonElement *element = find(name, index);
    if (!element)
        return;
    element->picture = picture;
    // An image that is not stretched takes the size of its picture; without one it keeps its box.
    if (!element->stretch && !picture.isNull()) {
        element->width = float(twips::fromPixels(picture.width()));
        element->height = float(twips::fromPixels(picture.height()));
    }
}

void RibbonScene::setTextMeasure(TextMeasure measure)
{
    // An empty function brings back the font metrics. Labels already measured keep their size
    // until their next setText.
    m_measure = measure ? std::move(measure) : TextMeasure(measureWithFontMetrics);
}

QPointF RibbonScene::surfaceOrigin(const RibbonElement &element) const
{
    if (element.parent.isEmpty())
        return {element.left, element.top};
    const RibbonElement *box = find(element.parent);
    if (!box)
        return {element.left, element.top};
    // Only one level is added: the box's own parent is not followed. A box at 600 holding an
    // element at 45 gives 645.
    return {box->left + element.left, box->top + element.top};
}

const RibbonElement *RibbonScene::elementAt(float x, float y) const
{
    const auto hit = [&](const RibbonElement &e) {
        if (!e.visible)
            return false;
        if (e.parent.isEmpty())
            return e.contains(x, y);
        // Inside a picture box: only where the box itself is shown and covers the point.
        const RibbonElement *box = find(e.parent);
        if (!box || !box->visible || !box->contains(x, y))
            return false;
        // A held element's position is relative to its box: x = 700 in a box at 600 is tested as
        // 100.
        return e.contains(x - box->left, y - box->top);
    };
    const QList<const RibbonElement *> order = paintOrder();
    for (const RibbonElement *e : std::views::reverse(order)) {
        if (hit(*e))
            return e;
    }
    return nullptr;
}

QList<const RibbonElement *> RibbonScene::paintOrder() const
{
    // Picture boxes are child windows: they and what they hold lie in front of the surface.
    QList<const RibbonElement *> surface;
    QList<const RibbonElement *> windows;
    for (const auto &e : m_order) {
        const bool inWindow = e->kind == RibbonElement::Kind::PictureBox || !e->parent.isEmpty();
        (inWindow ? windows : surface).append(e.get());
    }
    // Within the windows, each box comes before the elements it holds.
    std::stable_sort(windows.begin(), windows.end(), [](const auto *a, const auto *b) {
        return a->parent.isEmpty() && !b->parent.isEmpty();
    });
    return surface + windows;
}
