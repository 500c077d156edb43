#include "diagram/base/CODNodeArray.h"

int CODNodeArray::Add(IODNode* pNode)
{
    return int(CArray::Add(SmartPtr<IODNode>(pNode)));
}

BOOL CODNodeArray::Contains(IODNode* pNode) const
{
    // Compares raw pointers: a temporary counted reference would delete a node nobody holds yet.
    for (int i = 0; i < GetCount(); ++i) {
        if (GetAt(i) == pNode)
            return TRUE;
    }
    return FALSE;
}
