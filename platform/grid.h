#pragma once

#include <QString>
#include <QTableWidget>
#include <QVector>

class QHeaderView;
class QTableView;

// The programs' grid of text cells, addressed by row and column from 0. The first fixedRows()
// rows and fixedCols() columns are cells like any other (row 0 holds the headings) but are drawn
// as headers and stay in place when the rest scrolls. Sizes and positions are in twips.
//
// The current cell is (row(), col()); the selection is the rectangle between it and
// (rowSel(), colSel()). Setting row() or col() collapses the selection onto the new current cell.
// A click on a cell outside the fixed area makes it the current cell (shift-click and dragging
// extend the selection); a click on a row's fixed cell (below the fixed rows, left of the fixed
// columns) selects that whole row, with its first non-fixed column current; a click in the fixed
// rows changes neither. mouseRow() and mouseCol() tell where the pointer was.
//
// A new grid has 2 rows, 2 columns, 1 fixed row and 1 fixed column. Calls with a row or column
// outside the grid are ignored (reads give empty text).
class Grid : public QTableWidget
{
    Q_OBJECT

public:
    // Values of the column and cell alignment, left/centre/right by top/centre/bottom.
    // General puts numbers on the right and other text on the left, centred vertically.
    enum Alignment : int {
        AlignLeftTop = 0,
        AlignLeftCenter = 1,
        AlignLeftBottom = 2,
        AlignCenterTop = 3,
        AlignCenterCenter = 4,
        AlignCenterBottom = 5,
        AlignRightTop = 6,
        AlignRightCenter = 7,
        AlignRightBottom = 8,
        AlignGeneral = 9,
    };
    Q_ENUM(Alignment)

    // Orders of sort(). Generic compares two numbers as numbers and otherwise text without
    // regard to case, numbers before text. Numeric puts cells that are no number after all
    // numbers in either direction. NoCase compares text without regard to letter case, String
    // with it (by code points). Rows with equal keys keep their order.
    enum Sort : int {
        SortNone = 0,
        SortGenericAscending = 1,
        SortGenericDescending = 2,
        SortNumericAscending = 3,
        SortNumericDescending = 4,
        SortStringNoCaseAscending = 5,
        SortStringNoCaseDescending = 6,
        SortStringAscending = 7,
        SortStringDescending = 8,
    };
    Q_ENUM(Sort)

    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Text of the current cell.
    QString text() const;
    void setText(const QString &text);

    // Row and column counts, the fixed ones included. Growing adds empty cells, shrinking cuts
    // the last ones off. A count below the fixed count is ignored.
    int rows() const;
    void setRows(int count);
    int cols() const;
    void setCols(int count);
    int fixedRows() const;
    void setFixedRows(int count);
    int fixedCols() const;
    void setFixedCols(int count);

    // Adds a row filled from TAB-separated text, column 0 first (extra parts are dropped), at the
    // end (index -1) or before row `index` (fixedRows() to rows()). False when the index is not
    // one of these.
    bool addItem(const QString &tabSeparated, int index = -1);
    // Removes row `row`; removing the only row below the fixed rows leaves just the fixed rows.
    // Fixed rows are not removed: false, as for a row outside the grid.
    bool removeItem(int row);

    // Column width in twips as set (0 hides the column); a column never set has the default.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    // Every row is at least this high (twips); 0 gives the height the font needs.
    int rowHeightMin() const;
    void setRowHeightMin(int twips);
    int rowHeight(int row) const;
    // Left edge of a column and top edge of a row, in twips from the grid's top left corner, as
    // they are on screen now (scrolled cells may lie outside the grid).
    int colPos(int col) const;
    int rowPos(int row) const;

    int row() const { return m_row; }
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);
    int rowSel() const { return m_rowSel; }
    void setRowSel(int row);
    int colSel() const { return m_colSel; }
    void setColSel(int col);

    Alignment colAlignment(int col) const;
    void setColAlignment(int col, Alignment alignment);

    // Look of the selected cells (all of them). Colours are &HBBGGRR values (see bgrcolor.h).
    void setCellForeColor(quint32 color);
    void setCellBackColor(quint32 color);
    void setCellFontBold(bool bold);
    void setCellAlignment(Alignment alignment);
    // Look of the current cell: its own setting or what it is drawn with by default.
    quint32 cellForeColor() const;
    quint32 cellBackColor() const;
    bool cellFontBold() const;
    Alignment cellAlignment() const;

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // Reorders the rows below the fixed rows by the text of column `col`. The current cell and
    // the selection keep their row and column numbers.
    void sort(int col, Sort order);
    // The order sort() gives rows with these texts: the indices of `keys`, sorted.
    static QList<int> sortedOrder(const QStringList &keys, Sort order);

    // The cell under the pointer at its last move, press or release; -1 outside every cell.
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }
    struct Cell
    {
        int row = -1;
        int col = -1;
    };
    // The cell at a point of the grid (twips from its top left corner), -1 outside every cell.
    Cell cellAtTwips(int x, int y) const;

    // Effective alignment of a cell as drawn (cell, then column setting, General resolved).
    Qt::Alignment displayAlignment(int row, int col) const;
    bool isFixedCell(int row, int col) const;

    // QAbstractItemView
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // Mouse events on the grid, positions in twips from its top left corner. gridClick follows
    // the release of the left button, gridDblClick a double click of it.
    void gridMouseUp(Qt::MouseButton button, int x, int y);
    void gridClick();
    void gridDblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool validRow(int row) const { return row >= 0 && row < rows(); }
    bool validCol(int col) const { return col >= 0 && col < cols(); }
    QTableWidgetItem *cell(int row, int col);
    const QTableWidgetItem *cellOrNull(int row, int col) const;
    static QTableWidgetItem *newItem();
    // Sum of the sizes of the sections before `index`: its place in the unscrolled content.
    static int contentPosition(const QHeaderView *header, int index);
    void fillItems(int fromRow, int toRow);
    template<typename Change>
    void changeSelectedCells(Change change);
    void applyRowHeights();
    void applyColumnWidth(int col);
    void setCurrent(int row, int col);
    void clampCurrent();
    void showSelection();
    QPoint widgetPos(const QMouseEvent *event) const;
    Cell cellAtWidget(const QPoint &pos) const;
    void trackMouse(const QPoint &pos);
    bool isDataCell(const Cell &cell) const;
    void moveByKey(int dRow, int dCol, bool extend);
    int frozenWidth() const;
    int frozenHeight() const;
    void layoutFrozen();
    QTableView *makeFrozenView();
    QList<QTableView *> allViews();

    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    int m_colSel = 0;
    int m_rowHeightMin = 0;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_selecting = false;
    bool m_afterDoubleClick = false;
    QString m_tag;
    QVector<int> m_colWidths; // twips, -1 = default
    QVector<Alignment> m_colAlignments;
    // Views over the fixed rows (top), fixed columns (left) and both (corner) that stay in place.
    QTableView *m_frozenTop = nullptr;
    QTableView *m_frozenLeft = nullptr;
    QTableView *m_frozenCorner = nullptr;
};
