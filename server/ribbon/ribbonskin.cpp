/*
 * Paints the ribbon's pictures with QPainter and hands out its colours. A call to picture looks in
 * a cache and, on a miss, has draw take the size from pictureSize and pick the drawing function
 * for that picture. Tabs, groups and button frames are first drawn whole and then cut into left,
 * centre and right pieces, so the slice widths and pictureSize have to agree. Colours are kept as
 * BGR numbers and pass through bgrcolor before they reach Qt.
 */
#include "server/ribbon/ribbonskin.h"

#include "platform/bgrcolor.h"

#include <QCoreApplication>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ribbonskin {
namespace {

// Named colours of the dark style, as &HBBGGRR.
constexpr quint32 kWindowBackground = 0x404040;
constexpr quint32 kCaptionBandTop = 0x262626;
constexpr quint32 kCaptionBandBottom = 0x313131;
constexpr quint32 kGroupAreaTop = 0x4A4A4A;
constexpr quint32 kGroupAreaBottom = 0x3A3A3A;
constexpr quint32 kBandEdge = 0x202020;
// Read as blue FF, green D1, red 8A, this is a light blue, not the orange it would be as RRGGBB.
constexpr quint32 kAccent = 0xFFD18A;     // the second title colour, used for selection
constexpr quint32 kAccentDeep = 0xE8B25F; // the accent's lower end
constexpr quint32 kGlyph = 0xD8D8D8;
constexpr quint32 kButtonHoverFill = 0x5C5C5C;
// Blue 1C, green 2B, red C4: a red.
constexpr quint32 kCloseHoverFill = 0x1C2BC4;
constexpr quint32 kGroupBorder = 0x5E5E5E;
constexpr quint32 kGroupCaptionStrip = 0x303030;
constexpr quint32 kSystemWindowText = 0xF0F0F0;

// Band rows in pixels: caption bar, tab row, group area.
constexpr int kCaptionBandHeight = 26;
// The tab row is 50 - 26 = 24 px high, the height pictureSize gives the tab pictures.
constexpr int kTabRowBottom = 50;

// Alpha runs from 0 to 255, so the 20 used for the quick bar is a veil of about 8 percent.
QColor bgrA(quint32 bgr, int alpha)
{
    QColor c = bgrcolor::toColor(bgr);
    c.setAlpha(alpha);
    return c;
}

QPixmap blank(QSize size)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined contents. Clearing it to transparent also lets the background
    // show wherever a drawing function leaves pixels unpainted.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Fills the full height in three bands. At the 142 px of the band pictures these are rows 0 to 25,
// 26 to 49 and 50 to 141, with the last row then painted over by the edge line.
void fillBand(QPainter &p, int width, int height)
{
    QLinearGradient caption(0, 0, 0, kCaptionBandHeight);
    caption.setColorAt(0, bgrcolor::toColor(kCaptionBandTop));
    caption.setColorAt(1, bgrcolor::toColor(kCaptionBandBottom));
    p.fillRect(0, 0, width, kCaptionBandHeight, caption);
    p.fillRect(0,
               kCaptionBandHeight,
               width,
               kTabRowBottom - kCaptionBandHeight,
               bgrcolor::toColor(kWindowBackground));
    // Gradient points are painter coordinates, not relative to the filled rectangle, so this one
    // has to start at the top of the group area.
    QLinearGradient groups(0, kTabRowBottom, 0, height);
    groups.setColorAt(0, bgrcolor::toColor(kGroupAreaTop));
    groups.setColorAt(1, bgrcolor::toColor(kGroupAreaBottom));
    p.fillRect(0, kTabRowBottom, width, height - kTabRowBottom, groups);
    p.fillRect(0, height - 1, width, 1, bgrcolor::toColor(kBandEdge));
}

QPixmap drawBand(QSize size, int edgeX)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    fillBand(p, size.width(), size.height());
    // A negative edgeX means no vertical edge. For the 7 px side pieces draw passes 0 for the left
    // one and 6 for the right one.
    if (edgeX >= 0)
        p.fillRect(edgeX, 0, 1, size.height(), bgrcolor::toColor(kBandEdge));
    return pixmap;
}

enum class WindowGlyph { Minimise, Maximise, Close };

QPixmap drawWindowButton(QSize size, WindowGlyph glyph, bool hover)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Without hover the ground stays transparent and only the glyph is drawn.
    if (hover)
        p.fillRect(pixmap.rect(),
                   bgrcolor::toColor(glyph == WindowGlyph::Close ? kCloseHoverFill
                                                                 : kButtonHoverFill));
    p.setPen(QPen(hover ? QColor(Qt::white) : bgrcolor::toColor(kGlyph), 1.2));
    // Glyphs are placed by fixed distances from the centre, which is (20, 11.5) for a 40 x 23
    // button. A larger button would therefore centre them but not enlarge them.
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    switch (glyph) {
    case WindowGlyph::Minimise:
        p.drawLine(QPointF(c.x() - 5, c.y() + 0.5), QPointF(c.x() + 5, c.y() + 0.5));
        break;
    case WindowGlyph::Maximise:
        p.drawRect(QRectF(c.x() - 4.5, c.y() - 4.5, 9, 9));
        break;
    case WindowGlyph::Close:
        p.drawLine(QPointF(c.x() - 4.5, c.y() - 4.5), QPointF(c.x() + 4.5, c.y() + 4.5));
        p.drawLine(QPointF(c.x() - 4.5, c.y() + 4.5), QPointF(c.x() + 4.5, c.y() - 4.5));
        break;
    }
    return pixmap;
}

// State is 0 for Off, 1 for Over and 2 for On, as draw passes it.
QPixmap drawMainButton(QSize size, int state)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre lies a third of the way down, which puts the light above the middle.
    // For 49 x 45 it is at (24.5, 15) with a radius of about 28; beyond that the end colour
    // continues.
    QRadialGradient g(size.width() / 2.0, size.height() / 3.0, size.height() / 1.6);
    // A factor of 100 leaves the accent unchanged and 115 makes it 15 percent brighter, so state 1
    // differs from state 0 only here.
    g.setColorAt(0,
                 state == 2 ? bgrcolor::toColor(kAccentDeep)
                            : bgrcolor::toColor(kAccent).lighter(state ? 115 : 100));
    g.setColorAt(1, bgrcolor::toColor(kAccentDeep).darker(160));
    p.setBrush(g);
    p.setPen(QPen(bgrcolor::toColor(kBandEdge), 1));
    // The margins make a circle out of the 49 x 45 picture: 49 - 7 and 45 - 3 are both 42.
    p.drawEllipse(QRectF(3.5, 1.5, size.width() - 7, size.height() - 3));
    return pixmap;
}

QPixmap drawQuickBar(QSize size, bool rightEnd)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The right end, 13 px wide, gets a shape from -8 to 12.5: its right edge lies just inside the
    // picture and its left curve mostly outside. The other piece, 18 px wide, gets one from -1 to
    // 19, so both side edges fall outside.
    const QRectF r(rightEnd ? -8 : -1, 3.5, size.width() + (rightEnd ? 7.5 : 2), size.height() - 7);
    path.addRoundedRect(r, 9, 9);
    p.setClipRect(pixmap.rect());
    p.fillPath(path, bgrA(0xFFFFFF, 20));
    p.setPen(QPen(bgrA(0xFFFFFF, 40), 1));
    p.drawPath(path);
    return pixmap;
}

QPixmap drawCustomise(QSize size, bool hover)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (hover) {
        p.setBrush(bgrcolor::toColor(kButtonHoverFill));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(1, 3, size.width() - 2, size.height() - 6), 3, 3);
    }
    const QColor ink = hover ? QColor(Qt::white) : bgrcolor::toColor(kGlyph);
    // The bar and the arrow below it both span x 4 to 11, centred on 7.5, the middle of the 15 px
    // picture. The coordinates are fixed and do not follow size.
    p.fillRect(QRectF(4, 10, 7, 1), ink);
    QPainterPath arrow;
    arrow.moveTo(4, 13);
    arrow.lineTo(11, 13);
    arrow.lineTo(7.5, 16.5);
    arrow.closeSubpath();
    p.fillPath(arrow, ink);
    return pixmap;
}

QPixmap drawQuickButtonOver(QSize size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(bgrA(kAccent, 70));
    p.setPen(QPen(bgrcolor::toColor(kAccent), 1));
    // A pen 1 px wide is centred on its line, so an edge at 0.5 covers exactly one pixel column;
    // on whole numbers antialiasing would smear it over two.
    p.drawRoundedRect(QRectF(0.5, 2.5, size.width() - 1, size.height() - 5), 3, 3);
    return pixmap;
}

// Three-piece frames are cut from one drawn frame: a left cap, a middle that is the same in
// every column (so that it can be stretched) and a right cap.
struct Slices
{
    // Widths in pixels, which add up to the width of the whole frame.
    int left;
    int center;
    int right;
};

// Piece is 0 for left, 1 for centre and 2 for right. With widths 10, 18 and 10 they start at x 0,
// 10 and 28.
QPixmap slice(const QPixmap &whole, Slices s, int piece)
{
    const int x = piece == 0 ? 0 : piece == 1 ? s.left : s.left + s.center;
    const int w = piece == 0 ? s.left : piece == 1 ? s.center : s.right;
    return whole.copy(x, 0, w, whole.height());
}

QPixmap drawTab(Slices s, int height, bool hover)
{
    QPixmap whole = blank(QSize(s.left + s.center + s.right, height));
    QPainter p(&whole);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The shape is taller than the picture, so its lower corners are cut off and the tab is open
    // at the bottom: at height 24 it reaches 30.5, and its corners begin at 26.5. The upper
    // corners end 4.5 px from the sides, inside the 10 px caps, which keeps the centre the same in
    // every column.
    path.addRoundedRect(QRectF(0.5, 0.5, whole.width() - 1, height + 6), 4, 4);
    p.setClipRect(0, 0, whole.width(), height);
    if (hover) {
        p.fillPath(path, bgrA(0xFFFFFF, 22));
        p.setPen(QPen(bgrA(kAccent, 150), 1));
    } else {
        QLinearGradient g(0, 0, 0, height);
        g.setColorAt(0, bgrcolor::toColor(kAccent).lighter(112));
        g.setColorAt(1, bgrcolor::toColor(kAccent));
        p.fillPath(path, g);
        p.setPen(QPen(bgrcolor::toColor(kAccentDeep), 1));
    }
    p.drawPath(path);
    return whole;
}

QPixmap drawGroup(Slices s, int height, bool on)
{
    QPixmap whole = blank(QSize(s.left + s.center + s.right, height));
    QPainter p(&whole);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, 0.5, whole.width() - 1, height - 1);
    QPainterPath path;
    // Corners of radius 3 from 0.5 end at 3.5 px, within the left cap of 4. A larger radius needs
    // wider caps, or the curve would reach the stretched centre.
    path.addRoundedRect(box, 3, 3);
    QLinearGradient body(0, 0, 0, height);
    body.setColorAt(0, bgrA(0xFFFFFF, on ? 34 : 18));
    body.setColorAt(1, bgrA(0xFFFFFF, on ? 14 : 6));
    p.fillPath(path, body);
    // The caption strip along the bottom: the group captions stand at 70 px inside the frame.
    p.save();
    // Keeps the strip inside the rounded lower corners. The clip has to be gone again before the
    // border is drawn, because it would cut off the outer half of the pen's width.
    p.setClipPath(path);
    p.fillRect(QRectF(0, 70, whole.width(), height - 70),
               on ? bgrcolor::toColor(kGroupCaptionStrip).lighter(125)
                  : bgrcolor::toColor(kGroupCaptionStrip));
    p.restore();
    p.setPen(QPen(on ? bgrcolor::toColor(kAccent) : bgrcolor::toColor(kGroupBorder), 1));
    p.drawPath(path);
    return whole;
}

// State 1 is LauncherOn and 2 is LauncherOver, the reverse of the order in drawMainButton. State 0
// has no ground.
QPixmap drawLauncher(QSize size, int state)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (state > 0) {
        p.setBrush(state == 2 ? bgrA(kAccent, 120) : bgrA(0xFFFFFF, 40));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 2, 2);
    }
    p.setPen(QPen(state == 2 ? QColor(Qt::white) : bgrcolor::toColor(kGlyph), 1));
    // Two lines form a corner at the upper left, the other three an arrow pointing to the lower
    // right. All coordinates are fixed for the 15 x 14 picture.
    p.drawLine(QPointF(4.5, 4.5), QPointF(4.5, 9.5));
    p.drawLine(QPointF(4.5, 4.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(6.5, 6.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 7.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(7.5, 10.5), QPointF(10.5, 10.5));
    return pixmap;
}

QPixmap drawButtonFrame(Slices s, int height, bool pressed)
{
    QPixmap whole = blank(QSize(s.left + s.center + s.right, height));
    QPainter p(&whole);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The corners end at 0.5 + 2.5 = 3 px, exactly the width of the caps in kButtonSlices, so the
    // radius cannot grow without wider caps.
    path.addRoundedRect(QRectF(0.5, 0.5, whole.width() - 1, height - 1), 2.5, 2.5);
    QLinearGradient g(0, 0, 0, height);
    // Both states use the same colours; pressed only makes them more opaque.
    g.setColorAt(0, bgrA(kAccent, pressed ? 150 : 70));
    g.setColorAt(1, bgrA(kAccentDeep, pressed ? 110 : 40));
    p.fillPath(path, g);
    p.setPen(QPen(pressed ? bgrcolor::toColor(kAccentDeep) : bgrA(kAccent, 200), 1));
    p.drawPath(path);
    return whole;
}

QPixmap drawGlyph(QSize size, bool on)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // A triangle pointing down, filled without an outline. For 5 x 4 it runs from (0, 0.5) and (5,
    // 0.5) to the tip at (2.5, 4).
    arrow.moveTo(0, 0.5);
    arrow.lineTo(size.width(), 0.5);
    arrow.lineTo(size.width() / 2.0, size.height());
    arrow.closeSubpath();
    p.fillPath(arrow, on ? bgrcolor::toColor(kAccent) : bgrcolor::toColor(kGlyph));
    return pixmap;
}

// These widths have to match those in pictureSize: draw takes only the height from there, and
// slice cuts by these. A tab at rest is drawn 10 + 18 + 10 = 38 px wide, a hovered one 57.
constexpr Slices kTabSlices{10, 18, 10};
constexpr Slices kTabOverSlices{10, 37, 10};
constexpr Slices kGroupSlices{4, 5, 5};
constexpr Slices kGroupOnSlices{4, 4, 5};
constexpr Slices kButtonSlices{3, 49, 3};

// Each of the three pieces draws its whole frame anew and keeps one part of it; picture's cache
// limits that to once per piece.
QPixmap draw(Picture which)
{
    const QSize size = pictureSize(which);
    switch (which) {
    case Picture::Band:
        return drawBand(size, -1);
    case Picture::BandLeft:
        return drawBand(size, 0);
    case Picture::BandRight:
        return drawBand(size, size.width() - 1);
    case Picture::MinimiseOff:
        return drawWindowButton(size, WindowGlyph::Minimise, false);
    case Picture::MinimiseOn:
        return drawWindowButton(size, WindowGlyph::Minimise, true);
    case Picture::MaximiseOff:
        return drawWindowButton(size, WindowGlyph::Maximise, false);
    case Picture::MaximiseOn:
        return drawWindowButton(size, WindowGlyph::Maximise, true);
    case Picture::CloseOff:
        return drawWindowButton(size, WindowGlyph::Close, false);
    case Picture::CloseOn:
        return drawWindowButton(size, WindowGlyph::Close, true);
    case Picture::MainButtonOff:
        return drawMainButton(size, 0);
    case Picture::MainButtonOver:
        return drawMainButton(size, 1);
    case Picture::MainButtonOn:
        return drawMainButton(size, 2);
    case Picture::QuickBar:
        return drawQuickBar(size, false);
    case Picture::QuickBarRight:
        return drawQuickBar(size, true);
    case Picture::Customise:
        return drawCustomise(size, false);
    case Picture::CustomiseOver:
        return drawCustomise(size, true);
    case Picture::QuickButtonOver:
        return drawQuickButtonOver(size);
    case Picture::TabLeft:
    case Picture::TabCenter:
    case Picture::TabRight:
        // The piece number is the distance from the left piece, so Left, Center and Right have to
        // stay next to each other, in this order, in the Picture enum. The same holds for the
        // other frames below.
        return slice(drawTab(kTabSlices, size.height(), false),
                     kTabSlices,
                     int(which) - int(Picture::TabLeft));
    case Picture::TabLeftOver:
    case Picture::TabCenterOver:
    case Picture::TabRightOver:
        return slice(drawTab(kTabOverSlices, size.height(), true),
                     kTabOverSlices,
                     int(which) - int(Picture::TabLeftOver));
    case Picture::GroupLeft:
    case Picture::GroupCenter:
    case Picture::GroupRight:
        return slice(drawGroup(kGroupSlices, size.height(), false),
                     kGroupSlices,
                     int(which) - int(Picture::GroupLeft));
    case Picture::GroupLeftOn:
    case Picture::GroupCenterOn:
    case Picture::GroupRightOn:
        return slice(drawGroup(kGroupOnSlices, size.height(), true),
                     kGroupOnSlices,
                     int(which) - int(Picture::GroupLeftOn));
    case Picture::Launcher:
        return drawLauncher(size, 0);
    case Picture::LauncherOn:
        return drawLauncher(size, 1);
    case Picture::LauncherOver:
        return drawLauncher(size, 2);
    case Picture::ButtonLeft:
    case Picture::ButtonCenter:
    case Picture::ButtonRight:
        return slice(drawButtonFrame(kButtonSlices, size.height(), false),
                     kButtonSlices,
                     int(which) - int(Picture::ButtonLeft));
    case Picture::ButtonLeftPressed:
    case Picture::ButtonCenterPressed:
    case Picture::ButtonRightPressed:
        return slice(drawButtonFrame(kButtonSlices, size.height(), true),
                     kButtonSlices,
                     int(which) - int(Picture::ButtonLeftPressed));
    case Picture::GlyphOff:
        return drawGlyph(size, false);
    case Picture::GlyphOn:
        return drawGlyph(size, true);
    }
    // A picture that has a size but no case above would come out fully transparent.
    return blank(size);
}

} // namespace

QSize pictureSize(Picture picture)
{
    switch (picture) {
    case Picture::Band:
        return {11, 142};
    case Picture::BandLeft:
    case Picture::BandRight:
        return {7, 142};
    case Picture::MinimiseOff:
    case Picture::MinimiseOn:
    case Picture::MaximiseOff:
    case Picture::MaximiseOn:
    case Picture::CloseOff:
    case Picture::CloseOn:
        return {40, 23};
    case Picture::MainButtonOff:
    case Picture::MainButtonOver:
    case Picture::MainButtonOn:
        return {49, 45};
    case Picture::QuickBar:
        return {18, 26};
    case Picture::QuickBarRight:
        return {13, 26};
    case Picture::Customise:
    case Picture::CustomiseOver:
        return {15, 26};
    case Picture::QuickButtonOver:
        return {22, 26};
    case Picture::TabLeft:
    case Picture::TabRight:
    case Picture::TabLeftOver:
    case Picture::TabRightOver:
        return {10, 24};
    case Picture::TabCenter:
        return {18, 24};
    case Picture::TabCenterOver:
        return {37, 24};
    case Picture::GroupLeft:
    case Picture::GroupLeftOn:
    // One pixel narrower than GroupCenter, in step with kGroupOnSlices.
    case Picture::GroupCenterOn:
        return {4, 89};
    case Picture::GroupCenter:
    case Picture::GroupRight:
    case Picture::GroupRightOn:
        return {5, 89};
    case Picture::Launcher:
    case Picture::LauncherOn:
    case Picture::LauncherOver:
        return {15, 14};
    case Picture::ButtonLeft:
    case Picture::ButtonRight:
    case Picture::ButtonLeftPressed:
    case Picture::ButtonRightPressed:
        return {3, 66};
    case Picture::ButtonCenter:
    case Picture::ButtonCenterPressed:
        return {49, 66};
    case Picture::GlyphOff:
    case Picture::GlyphOn:
        return {5, 4};
    }
    // An invalid size, from which draw makes a null pixmap.
    return {};
}

QPixmap picture(Picture which)
{
    // Drawn at first use; dropped with the application, before the platform's pixmaps go.
    static QHash<int, QPixmap> cache;
    // The cache is empty only at the first call and after the routine has cleared it, because
    // every call leaves an entry behind. The routine is thus registered once for each time the
    // cache is filled. The lambda needs no capture, as cache is static.
    if (cache.isEmpty())
        qAddPostRoutine([] { cache.clear(); });
    auto it = cache.find(int(which));
    if (it == cache.end())
        it = cache.insert(int(which), draw(which));
    // The copy shares its pixels with the cache; painting on it detaches it and leaves the cached
    // picture as it was.
    return *it;
}

QColor colour(Colour which)
{
    switch (which) {
    case Colour::LogoBox:
        return bgrcolor::toColor(kWindowBackground);
    case Colour::TitleMain:
        return bgrcolor::toColor(0xFFFFFF);
    case Colour::TitleSub:
        // The same value as kAccent, but written out here: a new accent has to be entered in both
        // places for title and selection to keep matching.
        return bgrcolor::toColor(0xFFD18A);
    case Colour::TabCaption:
        return bgrcolor::toColor(0xFFFFFF);
    case Colour::TabCaptionSelected:
        // Black, because drawTab fills a tab that is not hovered with the light accent, on which
        // white would be hard to read.
        return bgrcolor::toColor(0x000000);
    case Colour::GroupCaption:
        return bgrcolor::toColor(0xFFFFFF);
    case Colour::SystemWindowText:
        return bgrcolor::toColor(kSystemWindowText);
    }
    return {};
}

} // namespace ribbonskin
