#pragma once

#include "server/ribbon/ribbonelement.h"

#include <QHash>
#include <QList>
#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

// The ribbon's elements: single elements and rows of like elements (element 0 of a row always
// exists; further elements are copies of it), their front-to-back order and the pointer's target.
// Everything is in twips; the scene knows nothing about pixels or painting.
class RibbonScene
{
public:
    // Measures a label's text: width and height in twips.
    using TextMeasure = std::function<QSizeF(const QString &text, const QFont &font)>;

    RibbonScene();
    ~RibbonScene();
    RibbonScene(const RibbonScene &) = delete;
    RibbonScene &operator=(const RibbonScene &) = delete;

    // Adds a design element (element 0 of a row, or a single element) in front of all others.
    RibbonElement &add(RibbonElement element);

    // The element, or nullptr when it does not exist.
    RibbonElement *find(const QString &name, int index = 0);
    const RibbonElement *find(const QString &name, int index = 0) const;

    // Creates element index of a row as a hidden copy of element 0, in front of all others.
    // Returns nullptr (and changes nothing) when the row is unknown or the element exists.
    RibbonElement *create(const QString &name, int index);
    // Destroys element index (> 0) of a row; false when it does not exist.
    bool destroy(const QString &name, int index);
    // Highest existing element index of the row (0 when only element 0 exists, -1 if no row).
    int lastIndex(const QString &name) const;

    void bringToFront(const QString &name, int index = 0);
    void setVisible(const QString &name, int index, bool visible);
    bool isVisible(const QString &name, int index = 0) const;
    void hide(const QString &name, int index = 0) { setVisible(name, index, false); }

    // Sizes a label to its text, or an image that is not stretched to its picture.
    void setText(const QString &name, int index, const QString &text);
    void setPicture(const QString &name, int index, const QPixmap &picture);
    void setTextMeasure(TextMeasure measure);

    // The front-most shown element at a point of the control's surface, or nullptr. Picture boxes
    // and the elements inside them lie in front of everything drawn on the surface.
    const RibbonElement *elementAt(float x, float y) const;

    // Elements from back to front, surface elements first and picture boxes last.
    QList<const RibbonElement *> paintOrder() const;

    // Position of the element's box on the control's surface.
    QPointF surfaceOrigin(const RibbonElement &element) const;

private:
    using Key = QPair<QString, int>;
    RibbonElement *raise(std::unique_ptr<RibbonElement> element);

    std::vector<std::unique_ptr<RibbonElement>> m_order; // back to front
    QHash<Key, RibbonElement *> m_byKey;
    QHash<QString, int> m_lastIndex;
    TextMeasure m_measure;
};
