#pragma once
// The lines of one text layout: one 32-bit word per line, the low 16 bits its first byte in the text
// and the high 16 bits its length in bytes. So a layout serves at most 65535 bytes of text.
#include "diagram/base/CCArray_T.h"
#include "platform/base/CString.h"

class CODLineBreakSet : public CCArray_T<DWORD, DWORD> {
public:
    enum : DWORD { kMaxOffset = 0xFFFF };

    // An index outside the lines raises CInvalidArgException.
    int GetStart(int nIndex) const { return int(GetAt(nIndex) & 0xFFFF); }
    int GetLength(int nIndex) const { return int(GetAt(nIndex) >> 16); }
    // Each writes one half and keeps the other (0 for a line that did not exist yet), adding lines up to
    // the index. A negative index, or a value outside 0..65535, raises CInvalidArgException.
    void SetStart(int nIndex, int nStart);
    void SetLength(int nIndex, int nLength);
    // The line's bytes of the text (as much of them as the text still holds).
    CString GetLine(const CString& strText, int nIndex) const;

private:
    void SetHalf(int nIndex, int nValue, int nShift);
};
