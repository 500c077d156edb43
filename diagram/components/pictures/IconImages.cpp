/*
 * Reads icon files and icon group resources into sets of images, and turns such images into icon
 * handles and DIBs. Both readers copy each image's bytes into the set, then SetImagePointers
 * checks them and points into that copy. From there CreateIconFromImage makes a handle and
 * IconToDib draws it over a background colour. The readers report failure through a null result
 * and an error code; a returned set belongs to the caller, who releases it with FreeIconImages.
 */
#include "diagram/components/pictures/IconImages.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECDib.h"
#include "platform/sys/ModuleResource.h"
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr size_t kFileHeaderBytes = 6;
constexpr size_t kFileEntryBytes = 16;
constexpr size_t kGroupEntryBytes = 14;
constexpr BYTE kPngSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

// Icon data is little-endian and may be unaligned, so values are put together byte by byte: 0x34,
// 0x12 gives 0x1234.
WORD Word(const BYTE* p)
{
    return WORD(p[0] | p[1] << 8);
}

DWORD DWord(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

// PNG stores its numbers with the high byte first, unlike the rest of an icon file.
DWORD BigEndian(const BYTE* p)
{
    return DWORD(p[0]) << 24 | DWORD(p[1]) << 16 | DWORD(p[2]) << 8 | DWORD(p[3]);
}

// Sets the image's sizes and pointers from its bytes; false when a part lies outside them.
bool SetImagePointers(IconImage& image)
{
    const BYTE* data = image.data.data();
    size_t size = image.data.size();
    image.size = unsigned(size);
    // The 24 bytes cover the signature (8), the length and type of the first chunk (8), and the
    // width and height (4 each). The top bit is masked off to keep both sizes from turning
    // negative as ints. No colour or mask pointers are set for a PNG image.
    if (size >= 24 && std::memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0) {
        image.width = int(BigEndian(data + 16) & 0x7FFFFFFF);
        image.height = int(BigEndian(data + 20) & 0x7FFFFFFF);
        image.colorDepth = 32;
        return true;
    }
    if (size < sizeof(BITMAPINFOHEADER))
        return false;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(data);
    // The height in an icon's header counts the colour rows and the mask rows together, so it is
    // twice the picture's height and anything below 2 leaves no row.
    if (header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize > size || header->biWidth <= 0
        || header->biHeight < 2)
        return false;
    size_t colorAt = size_t(header->biSize) + IconImagePaletteBytes(header);
    size_t rowBytes = IconImageRowBytes(header), rows = size_t(header->biHeight / 2);
    // Dividing the space left, rather than multiplying rows by row size, avoids an overflow with
    // huge header values. The rowBytes test guards the division against zero.
    if (colorAt > size || (rowBytes && rows > (size - colorAt) / rowBytes))
        return false;
    size_t maskAt = colorAt + rowBytes * rows;
    // A 32 x 32 image with 4 bits per pixel has a 40-byte header and 64 bytes of palette, so its
    // colours start at 104. They take 16 x 32 = 512 bytes, which puts the mask at 616; its 4 x 32
    // = 128 bytes end at 744.
    uint64_t maskBytes = uint64_t(DibRowBytes(header->biWidth, 1)) * uint64_t(header->biHeight / 2);
    int depth = int(header->biPlanes) * int(header->biBitCount);
    // A 32-bit image may leave out its mask: its alpha says what is transparent.
    bool hasMask = maskBytes <= size - maskAt;
    if (!hasMask && depth != 32)
        return false;
    image.header = header;
    image.width = int(header->biWidth);
    image.height = int(header->biHeight / 2);
    image.colorDepth = depth;
    image.colorBits = data + colorAt;
    image.maskBits = hasMask ? data + maskAt : nullptr;
    return true;
}

bool CopyImage(IconImage& image, const BYTE* bytes, size_t count)
{
    // The allocation failure becomes a false result so that the readers can answer with their
    // memory error code.
    try {
        image.data.assign(bytes, bytes + count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

IconImageSet* Fail(int& error, int code)
{
    error = code;
    return nullptr;
}

} // namespace

size_t IconImageColorCount(const BITMAPINFOHEADER* header)
{
    // A count given in the header wins at every depth. Otherwise 1, 4 and 8 bits imply a full
    // palette, and other depths have none.
    if (header->biClrUsed)
        return header->biClrUsed;
    WORD bits = header->biBitCount;
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

size_t IconImagePaletteBytes(const BITMAPINFOHEADER* header)
{
    return IconImageColorCount(header) * sizeof(RGBQUAD);
}

size_t IconImageRowBytes(const BITMAPINFOHEADER* header)
{
    uint64_t width = header->biWidth > 0 ? uint64_t(header->biWidth) : 0;
    // Rows are padded to 4 bytes. Five pixels of 24 bits are 120 bits: (120 + 31) / 8 = 18, and
    // clearing the low two bits gives 16.
    return size_t(((uint64_t(header->biBitCount) * header->biPlanes * width + 31) / 8) & ~uint64_t(3));
}

// No size is checked here: the header must be followed in memory by its palette and bits.
const BYTE* IconImageBits(const BITMAPINFOHEADER* header)
{
    return reinterpret_cast<const BYTE*>(header) + header->biSize + IconImagePaletteBytes(header);
}

IconImageSet* ReadIconData(const BYTE* data, size_t size, int& error)
{
    error = iconErrorNone;
    // The header holds a zero word, the type (1 for icons) and the number of images.
    if (!data || size < kFileHeaderBytes || Word(data) != 0 || Word(data + 2) != 1)
        return Fail(error, iconErrorNotIcon);
    size_t count = Word(data + 4);
    if (count * kFileEntryBytes > size - kFileHeaderBytes)
        return Fail(error, iconErrorRead);
    // Images of a sound file do not overlap, so together they fit in it; entries that all name the
    // same large block would otherwise be copied once each.
    uint64_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        const BYTE* entry = data + kFileHeaderBytes + i * kFileEntryBytes;
        // Widened to 64 bits so that the running total cannot wrap. The offset is tested before it
        // is subtracted from the size, and all entries pass before the first image is copied.
        uint64_t bytes = DWord(entry + 8), offset = DWord(entry + 12);
        total += bytes;
        if (offset > size || bytes > size - offset || total > size)
            return Fail(error, iconErrorRead);
    }
    std::unique_ptr<IconImageSet> set(new (std::nothrow) IconImageSet);
    if (!set)
        return Fail(error, iconErrorMemory);
    set->count = int(count);
    set->images.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const BYTE* entry = data + kFileHeaderBytes + i * kFileEntryBytes;
        // The range was checked in the loop above. On failure the unique_ptr frees the images read
        // so far.
        if (!CopyImage(set->images[i], data + DWord(entry + 12), DWord(entry + 8)))
            return Fail(error, iconErrorMemory);
        if (!SetImagePointers(set->images[i]))
            return Fail(error, iconErrorPointers);
    }
    return set.release();
}

IconImageSet* ReadIconFile(LPCTSTR fileName, int& error)
{
    error = iconErrorNone;
    // Only a regular file of a picture's size: a FIFO or a device would never end.
    std::vector<BYTE> bytes;
    if (!SECReadWholeFile(fileName, bytes))
        return Fail(error, iconErrorOpen);
    IconImageSet* set = ReadIconData(bytes.data(), bytes.size(), error);
    if (set)
        set->name = fileName;
    return set;
}

IconImageSet* ReadIconResource(HINSTANCE module, UINT id, int& error)
{
    error = iconErrorNone;
    HRSRC found = FindResource(module, MAKEINTRESOURCE(id), RT_GROUP_ICON);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* group = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
    size_t groupSize = found ? SizeofResource(module, found) : 0;
    if (!group || groupSize < kFileHeaderBytes)
        return Fail(error, iconErrorResource);
    size_t count = Word(group + 4);
    if (count * kGroupEntryBytes > groupSize - kFileHeaderBytes)
        return Fail(error, iconErrorResource);
    std::unique_ptr<IconImageSet> set(new (std::nothrow) IconImageSet);
    if (!set)
        return Fail(error, iconErrorMemory);
    set->count = int(count);
    set->images.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // A group entry matches a file entry up to byte 12, where it has the 16-bit id of a
        // separate icon resource instead of a 32-bit file offset. That is why it takes 14 bytes
        // rather than 16.
        WORD iconId = Word(group + kFileHeaderBytes + i * kGroupEntryBytes + 12);
        HRSRC image = FindResource(module, MAKEINTRESOURCE(iconId), RT_ICON);
        HGLOBAL imageLoaded = image ? LoadResource(module, image) : nullptr;
        const auto* bytes = static_cast<const BYTE*>(imageLoaded ? LockResource(imageLoaded) : nullptr);
        if (!bytes)
            return Fail(error, iconErrorResource);
        if (!CopyImage(set->images[i], bytes, SizeofResource(module, image)))
            return Fail(error, iconErrorMemory);
        if (!SetImagePointers(set->images[i]))
            return Fail(error, iconErrorPointers);
    }
    return set.release();
}

void FreeIconImages(IconImageSet* set)
{
    delete set;
}

HICON CreateIconFromImage(const IconImage& image)
{
    if (image.data.empty())
        return nullptr;
    HICON icon = CreateIconFromResourceEx(
        image.data.data(), DWORD(image.data.size()), TRUE, 0x30000, image.width, image.height, LR_DEFAULTCOLOR);
    // The second try passes zero sizes, which without LR_DEFAULTSIZE ask for the size stored in
    // the data. Images of depth 16 get no second try.
    if (!icon && image.colorDepth != 16)
        icon = CreateIconFromResourceEx(image.data.data(), DWORD(image.data.size()), TRUE, 0x30000, 0, 0, LR_DEFAULTCOLOR);
    return icon;
}

BOOL IconToDib(SECDib* dib, HICON icon, COLORREF background)
{
    ICONINFO info;
    if (!dib || !GetIconInfo(icon, &info))
        return FALSE;
    CBitmap mask, color;
    // GetIconInfo creates both bitmaps for the caller, so they are attached at once and the
    // destructors delete them on each way out.
    mask.Attach(info.hbmMask);
    color.Attach(info.hbmColor);
    BITMAP shape;
    // A cursor is refused, and so is a monochrome icon, which has no colour bitmap to take the
    // size and depth from.
    if (!info.fIcon || !info.hbmColor || !color.GetBitmap(&shape))
        return FALSE;
    CDC memory;
    CBitmap picture;
    if (!memory.CreateCompatibleDC(nullptr)
        || !picture.CreateBitmap(shape.bmWidth, shape.bmHeight, shape.bmPlanes, shape.bmBitsPixel, nullptr))
        return FALSE;
    CBitmap* old = memory.SelectObject(&picture);
    // The background must be filled before the icon is drawn, because it is what remains visible
    // at the transparent pixels.
    memory.FillSolidRect(0, 0, shape.bmWidth, shape.bmHeight, background);
    DrawIcon(&memory, 0, 0, icon);
    // The bitmap is taken out of the DC before its pixels are read, as GDI requires when it
    // fetches a bitmap's bits.
    memory.SelectObject(old);
    SECDib made;
    if (!made.CreateFromBitmap(&picture, &memory))
        return FALSE;
    // The caller's DIB changes only here, so it keeps its picture when an earlier step fails.
    dib->TakeImage(made);
    return TRUE;
}

BOOL IconToDibOnWhite(SECDib* dib, HICON icon)
{
    return IconToDib(dib, icon, RGB(255, 255, 255));
}

BOOL IconImageToDib(SECDib* dib, const IconImageSet* set, int index, COLORREF background)
{
    if (!set || index < 0 || index >= int(set->images.size()))
        return FALSE;
    HICON icon = CreateIconFromImage(set->images[size_t(index)]);
    if (!icon)
        return FALSE;
    // IconToDib leaves the handle alone, so the icon made above is destroyed here whether or not
    // the drawing worked.
    BOOL made = IconToDib(dib, icon, background);
    DestroyIcon(icon);
    return made;
}

BOOL IconImageToDibOnWhite(SECDib* dib, const IconImageSet* set, int index)
{
    return IconImageToDib(dib, set, index, RGB(255, 255, 255));
}
