/*
 * Moves pictures between archives, program resources or icon files and the DIB storage inherited
 * from SECDib. Serialize streams a BMP image through callbacks on the archive, bitmap resources go
 * through the packed-DIB reader, and both icon loaders read an icon set and draw its first image.
 * Archiving reports failure by exception, the loaders by FALSE.
 */
#include "diagram/components/pictures/CODDib.h"
#include "diagram/components/pictures/IconImages.h"
#include "platform/base/CArchive.h"
#include "platform/sys/ModuleResource.h"
#include <cstring>
#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CODDib, SECDib, 1)

namespace {

using IconSetPtr = std::unique_ptr<IconImageSet, void (*)(IconImageSet*)>;

// Byte offset of biClrUsed in a BITMAPINFOHEADER: three 4-byte fields, two 2-byte fields and four
// more 4-byte fields, 12 + 4 + 16 = 32.
constexpr size_t kClrUsedOffset = 32;

} // namespace

void CODDib::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (!WriteBmpImage([&ar](const void* data, size_t count) { ar.Write(data, UINT(count)); }))
            AfxThrowArchiveException(CArchiveException::genericException);
        return;
    }
    // Set once the archive hands back fewer bytes than asked for, which tells a record cut short
    // from a malformed one.
    bool bShort = false;
    BOOL bRead = ReadBmpImage([&](void* buffer, size_t count) {
        size_t nRead = ar.Read(buffer, UINT(count));
        bShort = bShort || nRead < count;
        return nRead;
    });
    if (!bRead)
        AfxThrowArchiveException(bShort ? CArchiveException::endOfFile : CArchiveException::genericException);
}

BOOL CODDib::LoadBitmapResource(UINT id)
{
    FreeImage();
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = FindResource(module, MAKEINTRESOURCE(id), RT_BITMAP);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* bytes = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
    DWORD size = found ? SizeofResource(module, found) : 0;
    if (!bytes)
        return FALSE;
    // A bitmap resource always carries the full colour table of its depth, so its colour count is
    // read as 0 (an OS/2 header has none); the packed-DIB reader then checks every size against the
    // resource.
    std::vector<BYTE> dib(bytes, bytes + size);
    DWORD headerSize = 0;
    if (size >= sizeof(headerSize))
        std::memcpy(&headerSize, bytes, sizeof(headerSize));
    // The size test guarantees that bytes 32 to 35 exist in the copy before they are cleared.
    if (headerSize >= sizeof(BITMAPINFOHEADER) && size >= sizeof(BITMAPINFOHEADER))
        std::memset(dib.data() + kClrUsedOffset, 0, sizeof(DWORD));
    return LoadPackedDib(dib.data(), dib.size());
}

BOOL CODDib::LoadIconFile(LPCTSTR fileName, COLORREF background)
{
    int error = 0;
    IconSetPtr set(ReadIconFile(fileName, error), &FreeIconImages);
    return set && IconImageToDib(this, set.get(), 0, background);
}

BOOL CODDib::LoadIconResource(UINT id, COLORREF background)
{
    int error = 0;
    IconSetPtr set(ReadIconResource(AfxGetResourceHandle(), id, error), &FreeIconImages);
    return set && IconImageToDib(this, set.get(), 0, background);
}
