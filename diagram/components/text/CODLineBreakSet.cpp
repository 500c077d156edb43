/*
 * Packs the start and length of each text line into one word and cuts lines out of the text.
 */
#include "diagram/components/text/CODLineBreakSet.h"
#include "platform/base/CException.h"
#include <algorithm>

void CODLineBreakSet::SetHalf(int nIndex, int nValue, int nShift)
{
    // Checked before the set grows, so a refused value adds no lines.
    if (nIndex < 0 || nValue < 0 || DWORD(nValue) > kMaxOffset)
        AfxThrowInvalidArgException();
    if (nIndex >= GetCount())
        SetSize(nIndex + 1);
    DWORD& entry = ElementAt(nIndex);
    // Setting length 5 on 0x0003000A clears the high half and gives 0x0005000A: start 10, length
    // 5.
    entry = (entry & ~(DWORD(0xFFFF) << nShift)) | (DWORD(nValue) << nShift);
}

void CODLineBreakSet::SetStart(int nIndex, int nStart) { SetHalf(nIndex, nStart, 0); }

void CODLineBreakSet::SetLength(int nIndex, int nLength) { SetHalf(nIndex, nLength, 16); }

CString CODLineBreakSet::GetLine(const CString& strText, int nIndex) const
{
    // The start is limited first, so the remaining length cannot be negative.
    int nStart = std::min(GetStart(nIndex), strText.GetLength());
    int nLength = std::min(GetLength(nIndex), strText.GetLength() - nStart);
    return CString(strText.GetString() + nStart, nLength);
}
