#pragma once
// Sorting a report list view by the column whose header the user clicks.
//
// The sorter takes over the list's column-click event: each click sorts by that column,
// ascending, or in the opposite direction when the same column is clicked again; then the
// handler the list had before is called with the same arguments. Destroying the sorter gives
// the event back to that handler. Columns: the special column sorts by image index, column 0
// by caption, 1 and 2 by text, 3 by chapter rank, 4 and up as numbers; ties go by column 2 in
// ascending order whatever the direction.
#include "ComCtrls.h"
#include <QPointer>

class TListViewSortOnClick {
public:
    TListViewSortOnClick(TListView *ListView, int SpecialColumn);
    virtual ~TListViewSortOnClick();
    TListViewSortOnClick(const TListViewSortOnClick &) = delete;
    TListViewSortOnClick &operator=(const TListViewSortOnClick &) = delete;

    // The list's column-click handler.
    void newColumnClick(TObject *Sender, TListColumn *Column);
    // As newColumnClick, but always ascending.
    void newColumnClickAZ(TObject *Sender, TListColumn *Column);

    // The pair a sort hands to CompareItems as its context.
    struct TSortContext {
        int Column;    // -1: the special column
        int Direction; // 1 ascending, -1 descending
    };
    static int CompareItems(TListItem *Item1, TListItem *Item2, void *Context);

    int Column() const { return FColumn; }
    int Direction() const { return FDirection; }

private:
    void Sort(TObject *Sender, TListColumn *Column, bool Ascending);
    QPointer<TListView> FListView;
    int FColumn = -2;
    int FDirection = 1;
    int FSpecialColumn;
    TLVColumnClickEvent FOldColumnClick;
};
