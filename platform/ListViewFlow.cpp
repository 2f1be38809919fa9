// The list style of the list view: as the platform's list style, the items flow top to bottom
// into as many columns as the width takes, each column as wide as the widest item, and the view
// scrolls sideways only. The other styles keep the tree's rows.
#include "ComCtrls.h"
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>

// Works out the cell size, the rows per column and the column count for list style. Every
// list-style geometry method calls it afresh; only the cell is cached, in FFlowCell, until an
// invalid size marks it stale.
TListView::TFlow TListView::Flow() const
{
    TFlow f;
    const int n = topLevelItemCount();
    if (!FFlowCell.isValid()) {
        // Starting at 1 x 1 keeps the divisions below from dividing by zero when the list is empty
        // or every size hint is empty.
        QSize cell(1, 1);
        for (int i = 0; i < n; ++i)
            cell = cell.expandedTo(sizeHintForIndex(model()->index(i, 0, rootIndex())));
        FFlowCell = cell;
    }
    f.Cell = FFlowCell;
    // Room for one more row when no scroll bar is needed, less its height when one is.
    const QSize area = maximumViewportSize();
    // Rows are how many whole cells fit the height, at least one, and columns round up: with
    // height 100, cells 20 high and 12 items there are 5 rows and 3 columns.
    auto columnsFor = [&](int Height) {
        f.Rows = std::max(1, Height / f.Cell.height());
        f.Columns = (n + f.Rows - 1) / f.Rows;
    };
    columnsFor(area.height());
    // Columns wider than the viewport need the horizontal scroll bar, which takes height away, so
    // the rows are counted again for the height left.
    if (f.Columns * f.Cell.width() > area.width())
        columnsFor(area.height() - horizontalScrollBar()->sizeHint().height());
    return f;
}

QRect TListView::visualRect(const QModelIndex &Index) const
{
    if (FViewStyle != vsList)
        return QTreeWidget::visualRect(Index);
    if (!Index.isValid() || Index.parent() != rootIndex() || Index.column() != 0)
        return QRect();
    const TFlow f = Flow();
    const int row = Index.row();
    // The column is the row divided by the rows per column, and the place in it is the remainder:
    // with 5 rows, item 7 is in column 1, third cell down.
    return QRect((row / f.Rows) * f.Cell.width() - horizontalOffset(),
                 (row % f.Rows) * f.Cell.height(), f.Cell.width(), f.Cell.height());
}

QModelIndex TListView::indexAt(const QPoint &Point) const
{
    if (FViewStyle != vsList)
        return QTreeWidget::indexAt(Point);
    const TFlow f = Flow();
    const int x = Point.x() + horizontalOffset();
    if (x < 0 || Point.y() < 0 || Point.y() >= f.Rows * f.Cell.height())
        return QModelIndex();
    // This inverts visualRect; a point in the last column below its last item gives a row past the
    // end, which the check below turns away.
    const int row = (x / f.Cell.width()) * f.Rows + Point.y() / f.Cell.height();
    return row < topLevelItemCount() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

int TListView::verticalOffset() const
{
    return FViewStyle == vsList ? 0 : QTreeWidget::verticalOffset();
}

void TListView::scrollTo(const QModelIndex &Index, ScrollHint Hint)
{
    if (FViewStyle != vsList) {
        QTreeWidget::scrollTo(Index, Hint);
        return;
    }
    const QRect r = visualRect(Index);
    QScrollBar *bar = horizontalScrollBar();
    if (r.isEmpty())
        return;
    // An item cut off on the left, or wider than the viewport, is brought in with its left edge at
    // the viewport's left; one cut off on the right is brought in just far enough.
    if (r.left() < 0 || r.width() > viewport()->width())
        bar->setValue(bar->value() + r.left());
    else if (r.right() >= viewport()->width())
        bar->setValue(bar->value() + r.right() + 1 - viewport()->width());
}

void TListView::scrollContentsBy(int DX, int DY)
{
    // Vertical scrolling is dropped in list style, where the content only moves sideways.
    QTreeWidget::scrollContentsBy(DX, FViewStyle == vsList ? 0 : DY);
}

// Up and down go to the previous and next item, left and right to the neighbour in the next
// column.
QModelIndex TListView::moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers)
{
    if (FViewStyle != vsList)
        return QTreeWidget::moveCursor(Action, Modifiers);
    const int n = topLevelItemCount();
    if (n == 0)
        return QModelIndex();
    const TFlow f = Flow();
    // A page is the items of the columns wholly visible, at least one column's worth.
    const int page = f.Rows * std::max(1, viewport()->width() / f.Cell.width());
    const QModelIndex current = currentIndex();
    int row = current.isValid() ? current.row() : -1;
    if (row < 0) {
        row = 0;
    } else {
        switch (Action) {
        case MoveUp:
        case MovePrevious:
            --row;
            break;
        case MoveDown:
        case MoveNext:
            ++row;
            break;
        case MoveLeft:
            // Left and right stay on the item when the neighbouring column has no item at that
            // height.
            row = row - f.Rows >= 0 ? row - f.Rows : row;
            break;
        case MoveRight:
            row = row + f.Rows < n ? row + f.Rows : row;
            break;
        case MovePageUp:
            row -= page;
            break;
        case MovePageDown:
            row += page;
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = n - 1;
            break;
        }
    }
    return model()->index(std::clamp(row, 0, n - 1), 0, rootIndex());
}

void TListView::setSelection(const QRect &Rect, QItemSelectionModel::SelectionFlags Command)
{
    if (FViewStyle != vsList) {
        QTreeWidget::setSelection(Rect, Command);
        return;
    }
    QItemSelection chosen;
    // The rectangle is normalized so that one dragged up or to the left selects too; an item is
    // chosen when its cell intersects it.
    const QRect area = Rect.normalized();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QModelIndex index = model()->index(i, 0, rootIndex());
        if (visualRect(index).intersects(area))
            chosen.select(index, index);
    }
    selectionModel()->select(chosen, Command);
}

QRegion TListView::visualRegionForSelection(const QItemSelection &Selection) const
{
    if (FViewStyle != vsList)
        return QTreeWidget::visualRegionForSelection(Selection);
    QRegion region;
    for (const QModelIndex &index : Selection.indexes())
        region += visualRect(index);
    return region;
}

void TListView::updateGeometries()
{
    if (FViewStyle != vsList) {
        QTreeWidget::updateGeometries();
        return;
    }
    // The cached cell is dropped so that each geometry pass measures the items again.
    FFlowCell = QSize();
    const TFlow f = Flow();
    const int width = f.Columns * f.Cell.width();
    // The tree's own scroll bar settings follow the width of its one column.
    if (columnWidth(0) != width)
        setColumnWidth(0, width);
    QTreeWidget::updateGeometries();
    QScrollBar *bar = horizontalScrollBar();
    // The ranges the tree set are replaced: sideways scrolling spans the content beyond the
    // viewport, one column per step, and the vertical bar gets no range.
    bar->setRange(0, std::max(0, width - viewport()->width()));
    bar->setPageStep(viewport()->width());
    bar->setSingleStep(f.Cell.width());
    verticalScrollBar()->setRange(0, 0);
}

void TListView::dataChanged(const QModelIndex &TopLeft, const QModelIndex &BottomRight,
                            const QList<int> &Roles)
{
    // A changed item may change the widest or tallest item, so the cell is measured again.
    FFlowCell = QSize();
    QTreeWidget::dataChanged(TopLeft, BottomRight, Roles);
}

void TListView::rowsInserted(const QModelIndex &Parent, int Start, int End)
{
    FFlowCell = QSize();
    QTreeWidget::rowsInserted(Parent, Start, End);
}

void TListView::paintEvent(QPaintEvent *E)
{
    if (FViewStyle != vsList) {
        QTreeWidget::paintEvent(E);
        return;
    }
    QPainter painter(viewport());
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    const QModelIndex current = currentIndex();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QModelIndex index = model()->index(i, 0, rootIndex());
        QStyleOptionViewItem option = base;
        option.rect = visualRect(index);
        // Only cells the exposed area touches are painted, each with its selection and, while the
        // view has focus, the current item's focus state.
        if (!E->rect().intersects(option.rect))
            continue;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (hasFocus() && index == current)
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}
