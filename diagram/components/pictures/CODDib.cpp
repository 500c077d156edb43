#include "diagram/components/CODDib.h"
#include "platform/base/CArchive.h"

// The picture library's classes have no runtime class of their own, so the record names CObject
// as the base.
IMPLEMENT_SERIAL(CODDib, CObject, 1)

void CODDib::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (!WriteBmpImage([&ar](const void* data, size_t count) { ar.Write(data, UINT(count)); }))
            AfxThrowArchiveException(CArchiveException::genericException);
        return;
    }
    bool bShort = false;
    BOOL bRead = ReadBmpImage([&](void* buffer, size_t count) {
        size_t nRead = ar.Read(buffer, UINT(count));
        bShort = bShort || nRead < count;
        return nRead;
    });
    if (!bRead)
        AfxThrowArchiveException(bShort ? CArchiveException::endOfFile : CArchiveException::genericException);
}
