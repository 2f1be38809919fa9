// TIntegerList: an ordered list of 32-bit signed integers.
#include "uIntList.h"
#include "Exceptions.h"

namespace {

// Never returns, so GetItem and SetItem reach their element access only with Index in range.
[[noreturn]] void ThrowIndexError(int Index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

} // namespace

int TIntegerList::Add(int Value)
{
    // Taken before appending, so on an empty list Add returns 0.
    const int index = Count();
    FItems.append(Value);
    return index;
}

int TIntegerList::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        ThrowIndexError(Index);
    return FItems.at(Index);
}

void TIntegerList::SetItem(int Index, int Value)
{
    if (Index < 0 || Index >= Count())
        ThrowIndexError(Index);
    FItems[Index] = Value;
}
