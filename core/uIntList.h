#pragma once
// An ordered list of integers: ranks and skill ids of a build.
#include <QList>

class TIntegerList {
public:
    // Appends Value and returns its 0-based index.
    int Add(int Value);
    // Throw EListError "List index out of bounds (<index>)" outside 0 .. Count() - 1.
    int GetItem(int Index) const;
    void SetItem(int Index, int Value);
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    QList<int> FItems;
};
