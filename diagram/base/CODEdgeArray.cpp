#include "diagram/base/CODEdgeArray.h"

int CODEdgeArray::Add(IODEdge* pEdge)
{
    return int(CArray::Add(SmartPtr<IODEdge>(pEdge)));
}

BOOL CODEdgeArray::Contains(IODEdge* pEdge) const
{
    // Compares raw pointers: a temporary counted reference would delete an edge nobody holds yet.
    for (int i = 0; i < GetCount(); ++i) {
        if (GetAt(i) == pEdge)
            return TRUE;
    }
    return FALSE;
}
