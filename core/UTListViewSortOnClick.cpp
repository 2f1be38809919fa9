/*
 * Adds column-click sorting to a list view. The constructor takes over the view's click handler,
 * keeping the previous one to call after each sort and to put back on destruction. A repeated
 * click on the same column flips the direction, and a click on another column sorts ascending.
 * CompareItems chooses the key by column: the image index for the special column, text for columns
 * 0 to 2, a chapter rank for column 3, and numbers beyond that. Ties fall back to the second
 * sub-item.
 */
#include "UTListViewSortOnClick.h"
#include "Common.h"

namespace {

// Sub-item Index of Item; a row with fewer sub-items reads as '' rather than failing in the
// middle of a sort.
QString SubItem(const TListItem *Item, int Index)
{
    const TStrings *s = Item->SubItems();
    return Index >= 0 && Index < s->Count() ? s->Strings(Index) : QString();
}

// Character codes compared one by one: letter case counts and the user's locale does not.
int TextOrder(const QString &A, const QString &B)
{
    return QString::compare(A, B, Qt::CaseSensitive);
}

int ChapterRank(const QString &S)
{
    // Unknown codes, the empty text included, rank 0 and so come before the four known ones in
    // ascending order.
    if (S == QLatin1String("Pr"))
        return 1;
    if (S == QLatin1String("Fa"))
        return 2;
    if (S == QLatin1String("NF"))
        return 3;
    if (S == QLatin1String("EN"))
        return 4;
    return 0;
}

// The figures are shown with the user's decimal separator, which may be a comma.
double NumberOf(const QString &S)
{
    bool ok = false;
    const double v = StrToFloatDot(QString(S).replace(u',', u'.'), &ok);
    return ok ? v : 0.0;
}

template <class T> int Ordered(const T &A, const T &B, int Direction)
{
    return A > B ? Direction : A < B ? -Direction : 0;
}

int Sign(int V)
{
    return V > 0 ? 1 : V < 0 ? -1 : 0;
}

} // namespace

TListViewSortOnClick::TListViewSortOnClick(TListView *ListView, int SpecialColumn)
    : FListView(ListView), FSpecialColumn(SpecialColumn)
{
    FOldColumnClick = ListView->OnColumnClick;
    ListView->OnColumnClick = [this](TObject *Sender, TListColumn *Column) {
        newColumnClick(Sender, Column);
    };
    ListView->SetSortType(stData);
}

TListViewSortOnClick::~TListViewSortOnClick()
{
    if (FListView)
        FListView->OnColumnClick = FOldColumnClick;
}

void TListViewSortOnClick::newColumnClick(TObject *Sender, TListColumn *Column)
{
    Sort(Sender, Column, false);
}

void TListViewSortOnClick::newColumnClickAZ(TObject *Sender, TListColumn *Column)
{
    Sort(Sender, Column, true);
}

void TListViewSortOnClick::Sort(TObject *Sender, TListColumn *Column, bool Ascending)
{
    // A null column counts as column 0; the special column is stored as -1, which selects the
    // image-index key.
    int c = Column ? Column->Index() : 0;
    if (c == FSpecialColumn)
        c = -1;
    // Only a plain click on the same column reverses the order, while the AZ handler always
    // restarts ascending; plain clicks on columns 2, 2, 3 give directions 1, -1, 1.
    if (!Ascending && c == FColumn) {
        FDirection = -FDirection;
    } else {
        FColumn = c;
        FDirection = 1;
    }
    if (FListView) {
        // CompareItems is static and gets the column and direction only through this stack
        // context, which lasts just for the CustomSort call.
        TSortContext context{FColumn, FDirection};
        FListView->CustomSort(&TListViewSortOnClick::CompareItems, &context);
    }
    if (FOldColumnClick) {
        // Copied: the previous handler may change the list's handlers.
        const TLVColumnClickEvent previous = FOldColumnClick;
        previous(Sender, Column);
    }
}

int TListViewSortOnClick::CompareItems(TListItem *Item1, TListItem *Item2, void *Context)
{
    const auto *ctx = static_cast<const TSortContext *>(Context);
    const int c = ctx->Column;
    const int d = ctx->Direction;
    int r = 0;
    if (c == -1)
        r = Ordered(Item1->ImageIndex(), Item2->ImageIndex(), d);
    else if (c == 0)
        r = Sign(TextOrder(Item1->Caption(), Item2->Caption())) * d;
    else if (c == 1 || c == 2)
        r = Sign(TextOrder(SubItem(Item1, c - 1), SubItem(Item2, c - 1))) * d;
    else if (c == 3)
        r = Ordered(ChapterRank(SubItem(Item1, 2)), ChapterRank(SubItem(Item2, 2)), d);
    else
        r = Ordered(NumberOf(SubItem(Item1, c - 1)), NumberOf(SubItem(Item2, c - 1)), d);
    // The tie-breaker always sorts the second sub-item ascending and ignores the chosen direction.
    if (r == 0)
        r = Sign(TextOrder(SubItem(Item1, 1), SubItem(Item2, 1)));
    return r;
}
