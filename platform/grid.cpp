#include "platform/grid.h"

#include "platform/bgrcolor.h"
#include "platform/twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBoldRole = Qt::UserRole + 1;
constexpr int kAlignmentRole = Qt::UserRole + 2;
constexpr int kDefaultColWidth = 960; // twips
constexpr int kRowPadding = 4;        // pixels above the font's height in a row of default height

// A decimal number as the grid sorts it: sign, digits before the point without leading zeros,
// digits after it without trailing zeros. Exact for any length, so long admission numbers sort
// right.
struct Decimal
{
    bool ok = false;
    bool negative = false;
    QString whole;
    QString fraction;
};

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

Decimal parseDecimal(const QString &text)
{
    const QStringView s = QStringView(text).trimmed();
    Decimal number;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        number.negative = s[i] == u'-';
        ++i;
    }
    const qsizetype wholeStart = i;
    while (i < s.size() && isAsciiDigit(s[i]))
        ++i;
    QString whole = s.mid(wholeStart, i - wholeStart).toString();
    QString fraction;
    if (i < s.size() && s[i] == u'.') {
        const qsizetype fractionStart = ++i;
        while (i < s.size() && isAsciiDigit(s[i]))
            ++i;
        fraction = s.mid(fractionStart, i - fractionStart).toString();
    }
    if (i != s.size() || (whole.isEmpty() && fraction.isEmpty()))
        return {};
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole.isEmpty() && fraction.isEmpty())
        number.negative = false; // -0 is 0
    number.ok = true;
    number.whole = whole;
    number.fraction = fraction;
    return number;
}

int compareDecimal(const Decimal &a, const Decimal &b)
{
    if (a.negative != b.negative)
        return a.negative ? -1 : 1;
    int magnitude = 0;
    if (a.whole.size() != b.whole.size())
        magnitude = a.whole.size() < b.whole.size() ? -1 : 1;
    else if (const int c = a.whole.compare(b.whole); c != 0)
        magnitude = c;
    else
        magnitude = a.fraction.compare(b.fraction);
    magnitude = magnitude < 0 ? -1 : (magnitude > 0 ? 1 : 0);
    return a.negative ? -magnitude : magnitude;
}

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Sum of the sizes of the sections before `index`: its place in the unscrolled content.
int contentPosition(const QHeaderView *header, int index)
{
    int position = 0;
    for (int i = 0; i < index; ++i)
        position += header->sectionSize(i);
    return position;
}

Qt::Alignment toQtAlignment(int alignment)
{
    const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

// Draws the grid's cells: fixed cells as header sections, the others as items; text is never
// wrapped or shortened, only clipped, and takes the cell's bold flag and alignment.
class GridDelegate : public QStyledItemDelegate
{
public:
    GridDelegate(const Grid *grid, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_grid(grid)
    {}

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        if (!m_grid->isFixedCell(index.row(), index.column())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        painter->save();
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.isValid()) {
            painter->fillRect(opt.rect, background.value<QBrush>());
        } else {
            QStyleOptionHeader header;
            header.rect = opt.rect;
            header.palette = opt.palette;
            header.state = QStyle::State_Enabled | QStyle::State_Raised;
            header.orientation = Qt::Horizontal;
            header.position = QStyleOptionHeader::Middle;
            style->drawControl(QStyle::CE_HeaderSection, &header, painter, widget);
        }
        const QVariant foreground = index.data(Qt::ForegroundRole);
        painter->setPen(foreground.isValid() ? foreground.value<QBrush>().color()
                                             : opt.palette.color(QPalette::ButtonText));
        painter->setFont(opt.font);
        painter->setClipRect(opt.rect);
        painter->drawText(opt.rect.adjusted(3, 1, -3, -1), int(opt.displayAlignment), opt.text);
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = m_grid->displayAlignment(index.row(), index.column());
        if (index.data(kBoldRole).toBool())
            option->font.setBold(true);
        option->features &= ~QStyleOptionViewItem::WrapText;
        option->textElideMode = Qt::ElideNone;
    }

private:
    const Grid *m_grid;
};

QTableWidgetItem *newItem()
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

Grid::Grid(QWidget *parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection); // the grid keeps its own selection, see showSelection()
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setItemDelegate(new GridDelegate(this, this));
    viewport()->setMouseTracking(true);

    m_frozenTop = makeFrozenView();
    m_frozenLeft = makeFrozenView();
    m_frozenCorner = makeFrozenView();
    for (QTableView *view : allViews()) {
        view->setHorizontalScrollMode(ScrollPerPixel);
        view->setVerticalScrollMode(ScrollPerPixel);
        view->horizontalHeader()->setMinimumSectionSize(0);
        view->horizontalHeader()->setDefaultSectionSize(twips::toPixels(kDefaultColWidth));
        view->verticalHeader()->setMinimumSectionSize(1);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }

    setRows(2);
    setCols(2);
    applyRowHeights();
    setCurrent(1, 1);
}

Grid::~Grid() = default;

QTableView *Grid::makeFrozenView()
{
    auto *view = new QTableView(viewport());
    view->setModel(model());
    view->setItemDelegate(new GridDelegate(this, view));
    view->setFocusPolicy(Qt::NoFocus);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSelectionMode(NoSelection);
    view->setEditTriggers(NoEditTriggers);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->hide();
    return view;
}

QList<QTableView *> Grid::allViews()
{
    QList<QTableView *> views{this};
    for (QTableView *view : {m_frozenTop, m_frozenLeft, m_frozenCorner}) {
        if (view)
            views.append(view);
    }
    return views;
}

// --- cells -------------------------------------------------------------------------------------

QTableWidgetItem *Grid::cell(int row, int col)
{
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = newItem();
        setItem(row, col, it);
    }
    return it;
}

const QTableWidgetItem *Grid::cellOrNull(int row, int col) const
{
    return validRow(row) && validCol(col) ? item(row, col) : nullptr;
}

void Grid::fillItems(int fromRow, int toRow)
{
    for (int r = fromRow; r < toRow; ++r) {
        for (int c = 0; c < cols(); ++c) {
            if (!item(r, c))
                setItem(r, c, newItem());
        }
    }
}

QString Grid::textMatrix(int row, int col) const
{
    const QTableWidgetItem *it = cellOrNull(row, col);
    return it ? it->text() : QString();
}

void Grid::setTextMatrix(int row, int col, const QString &text)
{
    if (validRow(row) && validCol(col))
        cell(row, col)->setText(text);
}

QString Grid::text() const
{
    return textMatrix(m_row, m_col);
}

void Grid::setText(const QString &text)
{
    setTextMatrix(m_row, m_col, text);
}

bool Grid::isFixedCell(int row, int col) const
{
    return row < m_fixedRows || col < m_fixedCols;
}

// --- rows and columns --------------------------------------------------------------------------

int Grid::rows() const
{
    return rowCount();
}

void Grid::setRows(int count)
{
    if (count < m_fixedRows || count < 0)
        return;
    const int old = rows();
    setRowCount(count);
    if (count > old) {
        fillItems(old, count);
        applyRowHeights();
    }
    clampCurrent();
    layoutFrozen();
}

int Grid::cols() const
{
    return columnCount();
}

void Grid::setCols(int count)
{
    if (count < m_fixedCols || count < 0)
        return;
    const int old = cols();
    setColumnCount(count);
    m_colWidths.resize(count, -1);
    m_colAlignments.resize(count, AlignGeneral);
    if (count > old) {
        fillItems(0, rows());
        for (int c = old; c < count; ++c)
            applyColumnWidth(c);
    }
    clampCurrent();
    layoutFrozen();
}

int Grid::fixedRows() const
{
    return m_fixedRows;
}

void Grid::setFixedRows(int count)
{
    if (count < 0 || count > rows())
        return;
    m_fixedRows = count;
    if (m_row < count && rows() > count)
        setCurrent(count, m_col);
    layoutFrozen();
    viewport()->update();
}

int Grid::fixedCols() const
{
    return m_fixedCols;
}

void Grid::setFixedCols(int count)
{
    if (count < 0 || count > cols())
        return;
    m_fixedCols = count;
    if (m_col < count && cols() > count)
        setCurrent(m_row, count);
    layoutFrozen();
    viewport()->update();
}

bool Grid::addItem(const QString &tabSeparated, int index)
{
    if (index == -1)
        index = rows();
    if (index < m_fixedRows || index > rows())
        return false;
    insertRow(index);
    fillItems(index, index + 1);
    const QStringList parts = tabSeparated.split(u'\t');
    for (int c = 0; c < cols() && c < parts.size(); ++c)
        item(index, c)->setText(parts.at(c));
    applyRowHeights();
    showSelection();
    layoutFrozen();
    return true;
}

bool Grid::removeItem(int row)
{
    if (row < m_fixedRows || row >= rows())
        return false;
    if (rows() - m_fixedRows == 1)
        setRowCount(m_fixedRows);
    else
        removeRow(row);
    clampCurrent();
    layoutFrozen();
    return true;
}

// --- sizes and positions -----------------------------------------------------------------------

int Grid::colWidth(int col) const
{
    if (!validCol(col))
        return 0;
    return m_colWidths.at(col) < 0 ? kDefaultColWidth : m_colWidths.at(col);
}

void Grid::setColWidth(int col, int twipsWidth)
{
    if (!validCol(col))
        return;
    m_colWidths[col] = std::max(0, twipsWidth);
    applyColumnWidth(col);
    layoutFrozen();
}

void Grid::applyColumnWidth(int col)
{
    const int width = m_colWidths.at(col) < 0 ? kDefaultColWidth : m_colWidths.at(col);
    const int pixels = twips::toPixels(width);
    for (QTableView *view : allViews()) {
        view->setColumnHidden(col, pixels == 0);
        if (pixels > 0)
            view->horizontalHeader()->resizeSection(col, pixels);
    }
}

int Grid::rowHeightMin() const
{
    return m_rowHeightMin;
}

void Grid::setRowHeightMin(int twipsHeight)
{
    m_rowHeightMin = std::max(0, twipsHeight);
    applyRowHeights();
    layoutFrozen();
}

void Grid::applyRowHeights()
{
    const int pixels
        = std::max(fontMetrics().height() + kRowPadding, twips::toPixels(m_rowHeightMin));
    for (QTableView *view : allViews()) {
        QHeaderView *header = view->verticalHeader();
        header->setDefaultSectionSize(pixels);
        for (int r = 0; r < rows(); ++r) {
            if (header->sectionSize(r) != pixels)
                header->resizeSection(r, pixels);
        }
    }
}

int Grid::rowHeight(int row) const
{
    return validRow(row) ? twips::fromPixels(verticalHeader()->sectionSize(row)) : 0;
}

int Grid::colPos(int col) const
{
    if (!validCol(col))
        return 0;
    int x = contentPosition(horizontalHeader(), col);
    if (col >= m_fixedCols)
        x -= horizontalHeader()->offset();
    return twips::fromPixels(viewport()->geometry().x() + x);
}

int Grid::rowPos(int row) const
{
    if (!validRow(row))
        return 0;
    int y = contentPosition(verticalHeader(), row);
    if (row >= m_fixedRows)
        y -= verticalHeader()->offset();
    return twips::fromPixels(viewport()->geometry().y() + y);
}

void Grid::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyRowHeights();
}

// --- current cell and selection ----------------------------------------------------------------

void Grid::setRow(int row)
{
    if (!validRow(row))
        return;
    m_row = m_rowSel = row;
    showSelection();
}

void Grid::setCol(int col)
{
    if (!validCol(col))
        return;
    m_col = m_colSel = col;
    showSelection();
}

void Grid::setRowSel(int row)
{
    if (!validRow(row))
        return;
    m_rowSel = row;
    showSelection();
}

void Grid::setColSel(int col)
{
    if (!validCol(col))
        return;
    m_colSel = col;
    showSelection();
}

void Grid::setCurrent(int row, int col)
{
    m_row = m_rowSel = row;
    m_col = m_colSel = col;
    clampCurrent();
}

void Grid::clampCurrent()
{
    const int lastRow = std::max(0, rows() - 1);
    const int lastCol = std::max(0, cols() - 1);
    m_row = std::clamp(m_row, 0, lastRow);
    m_rowSel = std::clamp(m_rowSel, 0, lastRow);
    m_col = std::clamp(m_col, 0, lastCol);
    m_colSel = std::clamp(m_colSel, 0, lastCol);
    showSelection();
}

void Grid::showSelection()
{
    QItemSelectionModel *selection = selectionModel();
    if (!selection)
        return;
    if (!validRow(m_row) || !validCol(m_col)) {
        selection->clear();
        return;
    }
    const QModelIndex topLeft
        = model()->index(std::min(m_row, m_rowSel), std::min(m_col, m_colSel));
    const QModelIndex bottomRight
        = model()->index(std::max(m_row, m_rowSel), std::max(m_col, m_colSel));
    selection->setCurrentIndex(model()->index(m_row, m_col), QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
}

template<typename Change>
void Grid::changeSelectedCells(Change change)
{
    if (!validRow(m_row) || !validCol(m_col))
        return;
    for (int r = std::min(m_row, m_rowSel); r <= std::max(m_row, m_rowSel); ++r) {
        for (int c = std::min(m_col, m_colSel); c <= std::max(m_col, m_colSel); ++c)
            change(cell(r, c));
    }
}

// --- look of cells -----------------------------------------------------------------------------

Grid::Alignment Grid::colAlignment(int col) const
{
    return validCol(col) ? m_colAlignments.at(col) : AlignGeneral;
}

void Grid::setColAlignment(int col, Alignment alignment)
{
    if (!validCol(col) || alignment < AlignLeftTop || alignment > AlignGeneral)
        return;
    m_colAlignments[col] = alignment;
    for (QTableView *view : allViews())
        view->viewport()->update();
}

Qt::Alignment Grid::displayAlignment(int row, int col) const
{
    const QTableWidgetItem *it = cellOrNull(row, col);
    const QVariant own = it ? it->data(kAlignmentRole) : QVariant();
    const int alignment = own.isValid() ? own.toInt() : colAlignment(col);
    if (alignment == AlignGeneral) {
        const bool number = it && parseDecimal(it->text()).ok;
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    return toQtAlignment(alignment);
}

void Grid::setCellForeColor(quint32 color)
{
    const QBrush brush(bgrcolor::toColor(color));
    changeSelectedCells([&](QTableWidgetItem *it) { it->setForeground(brush); });
}

void Grid::setCellBackColor(quint32 color)
{
    const QBrush brush(bgrcolor::toColor(color));
    changeSelectedCells([&](QTableWidgetItem *it) { it->setBackground(brush); });
}

void Grid::setCellFontBold(bool bold)
{
    changeSelectedCells([&](QTableWidgetItem *it) { it->setData(kBoldRole, bold); });
}

void Grid::setCellAlignment(Alignment alignment)
{
    if (alignment < AlignLeftTop || alignment > AlignGeneral)
        return;
    changeSelectedCells([&](QTableWidgetItem *it) { it->setData(kAlignmentRole, int(alignment)); });
}

quint32 Grid::cellForeColor() const
{
    const QTableWidgetItem *it = cellOrNull(m_row, m_col);
    const QVariant own = it ? it->data(Qt::ForegroundRole) : QVariant();
    if (own.isValid())
        return bgrcolor::fromColor(own.value<QBrush>().color());
    return bgrcolor::fromColor(
        palette().color(isFixedCell(m_row, m_col) ? QPalette::ButtonText : QPalette::Text));
}

quint32 Grid::cellBackColor() const
{
    const QTableWidgetItem *it = cellOrNull(m_row, m_col);
    const QVariant own = it ? it->data(Qt::BackgroundRole) : QVariant();
    if (own.isValid())
        return bgrcolor::fromColor(own.value<QBrush>().color());
    return bgrcolor::fromColor(
        palette().color(isFixedCell(m_row, m_col) ? QPalette::Button : QPalette::Base));
}

bool Grid::cellFontBold() const
{
    const QTableWidgetItem *it = cellOrNull(m_row, m_col);
    return it && it->data(kBoldRole).toBool();
}

Grid::Alignment Grid::cellAlignment() const
{
    const QTableWidgetItem *it = cellOrNull(m_row, m_col);
    const QVariant own = it ? it->data(kAlignmentRole) : QVariant();
    return own.isValid() ? Alignment(own.toInt()) : colAlignment(m_col);
}

// --- sorting -----------------------------------------------------------------------------------

void Grid::sort(int col, Sort order)
{
    if (!validCol(col) || order <= SortNone || order > SortStringDescending)
        return;
    const int first = m_fixedRows;
    const int count = rows() - first;
    if (count < 2)
        return;

    struct Key
    {
        int row;
        QString text;
        Decimal number;
    };
    QList<Key> keys;
    keys.reserve(count);
    for (int r = first; r < rows(); ++r) {
        const QString text = textMatrix(r, col);
        keys.append({r, text, parseDecimal(text)});
    }

    const bool descending = order % 2 == 0;
    auto compareAscending = [order](const Key &a, const Key &b) {
        switch (order) {
        case SortGenericAscending:
        case SortGenericDescending:
            if (a.number.ok && b.number.ok)
                return compareDecimal(a.number, b.number);
            if (a.number.ok != b.number.ok)
                return a.number.ok ? -1 : 1;
            return sign(a.text.compare(b.text, Qt::CaseInsensitive));
        case SortStringNoCaseAscending:
        case SortStringNoCaseDescending:
            return sign(a.text.compare(b.text, Qt::CaseInsensitive));
        default:
            return sign(a.text.compare(b.text));
        }
    };
    const bool numeric = order == SortNumericAscending || order == SortNumericDescending;
    std::stable_sort(keys.begin(), keys.end(), [&](const Key &a, const Key &b) {
        if (numeric) {
            // Cells that are no number go after the numbers in both directions.
            if (a.number.ok != b.number.ok)
                return a.number.ok;
            if (!a.number.ok)
                return false;
            const int c = compareDecimal(a.number, b.number);
            return descending ? c > 0 : c < 0;
        }
        const int c = compareAscending(a, b);
        return descending ? c > 0 : c < 0;
    });

    QList<QList<QTableWidgetItem *>> taken(count);
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < cols(); ++c)
            taken[i].append(takeItem(first + i, c));
    }
    for (int i = 0; i < count; ++i) {
        const QList<QTableWidgetItem *> &source = taken.at(keys.at(i).row - first);
        for (int c = 0; c < cols(); ++c)
            setItem(first + i, c, source.at(c) ? source.at(c) : newItem());
    }
    showSelection();
}

// --- mouse and keyboard ------------------------------------------------------------------------

QPoint Grid::widgetPos(const QMouseEvent *event) const
{
    return viewport()->mapTo(this, event->position().toPoint());
}

Grid::Cell Grid::cellAtWidget(const QPoint &pos) const
{
    const QPoint p = viewport()->mapFrom(this, pos);
    if (!viewport()->rect().contains(p))
        return {};
    Cell found;
    if (p.y() < frozenHeight()) {
        int bottom = 0;
        for (int r = 0; r < m_fixedRows; ++r) {
            bottom += verticalHeader()->sectionSize(r);
            if (p.y() < bottom) {
                found.row = r;
                break;
            }
        }
    } else {
        found.row = rowAt(p.y());
    }
    if (p.x() < frozenWidth()) {
        int right = 0;
        for (int c = 0; c < m_fixedCols; ++c) {
            right += horizontalHeader()->sectionSize(c);
            if (p.x() < right) {
                found.col = c;
                break;
            }
        }
    } else {
        found.col = columnAt(p.x());
    }
    if (found.row < 0 || found.col < 0)
        return {};
    return found;
}

Grid::Cell Grid::cellAtTwips(int x, int y) const
{
    return cellAtWidget(QPoint(twips::toPixels(x), twips::toPixels(y)));
}

bool Grid::isDataCell(const Cell &cell) const
{
    return cell.row >= m_fixedRows && cell.col >= m_fixedCols;
}

void Grid::trackMouse(const QPoint &pos)
{
    const Cell cell = cellAtWidget(pos);
    m_mouseRow = cell.row;
    m_mouseCol = cell.col;
}

void Grid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = widgetPos(event);
    trackMouse(pos);
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        const Cell cell{m_mouseRow, m_mouseCol};
        if (isDataCell(cell)) {
            if (event->modifiers() & Qt::ShiftModifier) {
                m_rowSel = cell.row;
                m_colSel = cell.col;
                showSelection();
            } else {
                setCurrent(cell.row, cell.col);
            }
            m_selecting = true;
        } else if (cell.row >= m_fixedRows && cell.row < rows() && cell.col >= 0
                   && cell.col < m_fixedCols && m_fixedCols < cols()) {
            // A click on a row's fixed cell (its row header, as the station's grading mark)
            // selects that whole row, as FlexGrid's big selection does: the row becomes current
            // with its first non-fixed column, the selection runs to the last column.
            if (!(event->modifiers() & Qt::ShiftModifier)) {
                m_row = cell.row;
                m_col = m_fixedCols;
            }
            m_rowSel = cell.row;
            m_colSel = cols() - 1;
            showSelection();
        }
    }
    event->accept();
    emit gridMouseDown(event->button(), twips::fromPixels(pos.x()), twips::fromPixels(pos.y()));
}

void Grid::mouseMoveEvent(QMouseEvent *event)
{
    trackMouse(widgetPos(event));
    const Cell cell{m_mouseRow, m_mouseCol};
    if (m_selecting && (event->buttons() & Qt::LeftButton) && isDataCell(cell)
        && (cell.row != m_rowSel || cell.col != m_colSel)) {
        m_rowSel = cell.row;
        m_colSel = cell.col;
        showSelection();
    }
    event->accept();
}

void Grid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = widgetPos(event);
    trackMouse(pos);
    m_selecting = false;
    event->accept();
    emit gridMouseUp(event->button(), twips::fromPixels(pos.x()), twips::fromPixels(pos.y()));
    if (event->button() == Qt::LeftButton && !m_afterDoubleClick)
        emit gridClick();
    m_afterDoubleClick = false;
}

void Grid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click: it moves the current cell like the first one.
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_afterDoubleClick = true;
        emit gridDblClick();
    }
}

void Grid::moveByKey(int dRow, int dCol, bool extend)
{
    if (rows() <= m_fixedRows || cols() <= m_fixedCols)
        return;
    int r = extend ? m_rowSel : m_row;
    int c = extend ? m_colSel : m_col;
    r = std::clamp(r + dRow, m_fixedRows, rows() - 1);
    if (dCol != 0) {
        // Hidden (zero-width) columns are stepped over.
        const int step = dCol > 0 ? 1 : -1;
        int target = std::clamp(c + dCol, m_fixedCols, cols() - 1);
        if (std::abs(dCol) == 1) {
            target = c;
            for (int next = c + step; next >= m_fixedCols && next < cols(); next += step) {
                if (!isColumnHidden(next)) {
                    target = next;
                    break;
                }
            }
        } else {
            while (target != c && isColumnHidden(target))
                target -= step;
        }
        c = target;
    }
    c = std::clamp(c, m_fixedCols, cols() - 1);
    if (extend) {
        m_rowSel = r;
        m_colSel = c;
        showSelection();
    } else {
        setCurrent(r, c);
    }
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const int page = std::max(1,
                              (viewport()->height() - frozenHeight())
                                  / std::max(1, verticalHeader()->defaultSectionSize()));
    const int current = extend ? m_rowSel : m_row;
    const int currentCol = extend ? m_colSel : m_col;
    switch (event->key()) {
    case Qt::Key_Up:
        moveByKey(-1, 0, extend);
        break;
    case Qt::Key_Down:
        moveByKey(1, 0, extend);
        break;
    case Qt::Key_Left:
        moveByKey(0, -1, extend);
        break;
    case Qt::Key_Right:
        moveByKey(0, 1, extend);
        break;
    case Qt::Key_PageUp:
        moveByKey(-page, 0, extend);
        break;
    case Qt::Key_PageDown:
        moveByKey(page, 0, extend);
        break;
    case Qt::Key_Home:
        moveByKey((event->modifiers() & Qt::ControlModifier) ? m_fixedRows - current : 0,
                  m_fixedCols - currentCol,
                  extend);
        break;
    case Qt::Key_End:
        moveByKey((event->modifiers() & Qt::ControlModifier) ? rows() - 1 - current : 0,
                  cols() - 1 - currentCol,
                  extend);
        break;
    default:
        // Other keys belong to the window (its keyboard shortcuts see them).
        event->ignore();
        return;
    }
    event->accept();
}

// --- fixed rows and columns that stay in place -------------------------------------------------

int Grid::frozenHeight() const
{
    return contentPosition(verticalHeader(), std::min(m_fixedRows, rows()));
}

int Grid::frozenWidth() const
{
    return contentPosition(horizontalHeader(), std::min(m_fixedCols, cols()));
}

void Grid::layoutFrozen()
{
    if (!m_frozenTop || !m_frozenLeft || !m_frozenCorner)
        return;
    const int height = frozenHeight();
    const int width = frozenWidth();
    const int contentWidth = horizontalHeader()->length();
    const int contentHeight = verticalHeader()->length();
    // The views are children of the viewport: placed over the unscrolled part, they are clipped
    // by it, and the scrolled cells pass beneath them.
    m_frozenTop->setVisible(height > 0 && contentWidth > 0);
    m_frozenTop->setGeometry(-horizontalHeader()->offset(), 0, contentWidth, height);
    m_frozenLeft->setVisible(width > 0 && contentHeight > 0);
    m_frozenLeft->setGeometry(0, -verticalHeader()->offset(), width, contentHeight);
    m_frozenCorner->setVisible(height > 0 && width > 0);
    m_frozenCorner->setGeometry(0, 0, width, height);
    m_frozenTop->raise();
    m_frozenLeft->raise();
    m_frozenCorner->raise();
}

void Grid::updateGeometries()
{
    QTableWidget::updateGeometries();
    layoutFrozen();
}

void Grid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    layoutFrozen();
}

void Grid::scrollTo(const QModelIndex &index, ScrollHint)
{
    // Like EnsureVisible, with the fixed rows and columns taken off the visible area.
    if (!index.isValid())
        return;
    const QRect area = viewport()->rect();
    if (index.row() >= m_fixedRows) {
        const int top = contentPosition(verticalHeader(), index.row());
        const int bottom = top + verticalHeader()->sectionSize(index.row());
        int value = verticalScrollBar()->value();
        if (bottom - value > area.height())
            value = bottom - area.height();
        if (top - value < frozenHeight())
            value = top - frozenHeight();
        verticalScrollBar()->setValue(value);
    }
    if (index.column() >= m_fixedCols && !isColumnHidden(index.column())) {
        const int left = contentPosition(horizontalHeader(), index.column());
        const int right = left + horizontalHeader()->sectionSize(index.column());
        int value = horizontalScrollBar()->value();
        if (right - value > area.width())
            value = right - area.width();
        if (left - value < frozenWidth())
            value = left - frozenWidth();
        horizontalScrollBar()->setValue(value);
    }
}
