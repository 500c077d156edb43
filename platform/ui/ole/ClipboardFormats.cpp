/*
 * Turns clipboard handles into MIME data and back. PutFormatData copies what a handle holds into a
 * QMimeData under the type its format maps to, and GetFormatData builds a fresh handle from such
 * data, so the two sides share no memory. The id of a registered format is its place in one
 * process-wide list of names, which the lookups by name, by type and by offered format read. A
 * name must therefore be registered in this process before its data can be found in MIME data.
 */
#include "platform/ui/ole/ClipboardFormats.h"
#include "platform/base/GlobalMemory.h"
#include "platform/emf/CEnhMetaFile.h"
#include "platform/gdi/CDC.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <map>

namespace {

const char kEmfType[] = "image/x-emf";
const char kRegisteredPrefix[] = "application/x-kel-clipboard-";
constexpr UINT kFirstRegistered = 0xC000;
// The picture offered to other programs for a metafile is at most this many pixels either way.
constexpr int kMaxPicture = 4096;

// An id is an index into this list plus 0xC000, so names may be added at the end but not removed
// or moved.
std::vector<std::string>& RegisteredNames()
{
    static std::vector<std::string> names;
    return names;
}

// The bytes are copied while the block is locked, so the result stays valid after the handle is
// freed.
QByteArray BlockBytes(HANDLE data)
{
    auto block = static_cast<HGLOBAL>(data);
    SIZE_T size = GlobalSize(block);
    const void* bytes = GlobalLock(block);
    QByteArray copy = bytes ? QByteArray(static_cast<const char*>(bytes), qsizetype(size)) : QByteArray();
    GlobalUnlock(block);
    return copy;
}

HGLOBAL NewBlock(const char* bytes, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
    if (block && size) {
        std::memcpy(GlobalLock(block), bytes, size);
        GlobalUnlock(block);
    }
    return block;
}

// The metafile drawn on white, for programs that paste pictures rather than metafiles.
QImage MetafilePicture(HENHMETAFILE metafile)
{
    ENHMETAHEADER header {};
    if (!GetEnhMetaFileHeader(metafile, sizeof(header), &header))
        return QImage();
    // The bounds include their last pixel, hence the + 1: left 0 and right 99 make 100. Each side
    // is clamped by itself, so 8192 by 2048 is drawn as 4096 by 2048, squeezed in width.
    int width = std::clamp(int(header.rclBounds.right - header.rclBounds.left + 1), 1, kMaxPicture);
    int height = std::clamp(int(header.rclBounds.bottom - header.rclBounds.top + 1), 1, kMaxPicture);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    CDC dc;
    dc.CreateForImage(&picture);
    RECT area { 0, 0, width, height };
    PlayEnhMetaFile(&dc, metafile, &area);
    dc.DeleteDC();
    return picture;
}

} // namespace

UINT RegisterClipboardFormat(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    auto& names = RegisteredNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (QString::compare(QString::fromStdString(names[i]), QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
            return kFirstRegistered + UINT(i);
    // The last id given is 0xC000 + 0x3FFE = 0xFFFE, which still fits the 16 bits of a CLIPFORMAT.
    if (names.size() >= 0x3FFF)
        return 0;
    names.emplace_back(name);
    return kFirstRegistered + UINT(names.size() - 1);
}

int GetClipboardFormatName(UINT format, LPSTR buffer, int size)
{
    const auto& names = RegisteredNames();
    if (format < kFirstRegistered || format - kFirstRegistered >= names.size() || !buffer || size <= 0)
        return 0;
    const std::string& name = names[format - kFirstRegistered];
    // One byte is kept for the ending zero: "Shapes" with a size of 5 gives "Shap" and the answer
    // 4.
    int n = std::min(int(name.size()), size - 1);
    std::memcpy(buffer, name.data(), size_t(n));
    buffer[n] = 0;
    return n;
}

QString MimeTypeOf(UINT format)
{
    switch (format) {
    case CF_TEXT: return QStringLiteral("text/plain");
    case CF_ENHMETAFILE: return QString::fromLatin1(kEmfType);
    default: break;
    }
    const auto& names = RegisteredNames();
    if (format < kFirstRegistered || format - kFirstRegistered >= names.size())
        return QString();
    // Percent encoding keeps spaces and non-ASCII letters out of the type: "My Format" ends in
    // My%20Format.
    return QString::fromLatin1(kRegisteredPrefix)
        + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(names[format - kFirstRegistered])));
}

bool PutFormatData(QMimeData& mime, UINT format, HANDLE data)
{
    if (format == CF_ENHMETAFILE) {
        auto metafile = static_cast<HENHMETAFILE>(data);
        // Called without a buffer it answers the size needed, and 0 means there is no usable
        // metafile.
        UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
        if (!size)
            return false;
        QByteArray bytes(qsizetype(size), '\0');
        GetEnhMetaFileBits(metafile, size, reinterpret_cast<LPBYTE>(bytes.data()));
        mime.setData(QString::fromLatin1(kEmfType), bytes);
        QImage picture = MetafilePicture(metafile);
        // The picture is an extra. If it cannot be made, the metafile is still offered and the
        // call succeeds.
        if (!picture.isNull())
            mime.setImageData(picture);
        return true;
    }
    QString type = MimeTypeOf(format);
    if (type.isEmpty() || !GlobalSize(static_cast<HGLOBAL>(data)))
        return false;
    QByteArray bytes = BlockBytes(data);
    // The text ends at its first zero, or at the end of the block if it has none, so slack bytes
    // of a larger block are left out.
    if (format == CF_TEXT)
        mime.setText(QString::fromUtf8(bytes.constData(), qsizetype(strnlen(bytes.constData(), size_t(bytes.size())))));
    else
        mime.setData(type, bytes);
    return true;
}

bool HasFormatData(const QMimeData& mime, UINT format)
{
    if (format == CF_TEXT)
        return mime.hasText();
    QString type = MimeTypeOf(format);
    return !type.isEmpty() && mime.hasFormat(type);
}

HANDLE GetFormatData(const QMimeData& mime, UINT format)
{
    if (!HasFormatData(mime, format))
        return nullptr;
    if (format == CF_TEXT) {
        QByteArray text = mime.text().toUtf8();
        // A QByteArray keeps a zero after its last byte, so reading one byte more is within
        // bounds: "abc" fills a block of 4.
        return NewBlock(text.constData(), size_t(text.size()) + 1); // with its ending zero
    }
    QByteArray bytes = mime.data(MimeTypeOf(format));
    // The cap keeps a size beyond 32 bits from wrapping to a small one in the conversion to UINT.
    if (format == CF_ENHMETAFILE)
        return SetEnhMetaFileBits(UINT(std::min<qsizetype>(bytes.size(), UINT32_MAX)), reinterpret_cast<const BYTE*>(bytes.constData()));
    return NewBlock(bytes.constData(), size_t(bytes.size()));
}

// The answer has a fixed order: text, metafile, then registered formats in the order of their
// registration.
std::vector<UINT> FormatsOf(const QMimeData& mime)
{
    std::vector<UINT> formats;
    if (mime.hasText())
        formats.push_back(CF_TEXT);
    if (mime.hasFormat(QString::fromLatin1(kEmfType)))
        formats.push_back(CF_ENHMETAFILE);
    for (size_t i = 0; i < RegisteredNames().size(); ++i)
        if (mime.hasFormat(MimeTypeOf(kFirstRegistered + UINT(i))))
            formats.push_back(kFirstRegistered + UINT(i));
    return formats;
}

// The format must be the one the handle was made for, since it alone decides how the handle is
// freed.
void FreeFormatData(UINT format, HANDLE data)
{
    if (format == CF_ENHMETAFILE)
        DeleteEnhMetaFile(static_cast<HENHMETAFILE>(data));
    else
        GlobalFree(static_cast<HGLOBAL>(data));
}
