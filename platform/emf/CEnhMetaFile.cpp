/*
 * Keeps an enhanced metafile as a plain byte buffer behind a handle and hands it out as bytes,
 * header, description, copy or file. Bytes enter through SetEnhMetaFileBits, which GetEnhMetaFile
 * also uses after reading a file, and EmfIsSound walks the record chain before a handle exists.
 * The functions that read the header rely on that walk and do not check the buffer's length again.
 * A handle owns its buffer until DeleteEnhMetaFile frees it.
 */
#include "platform/emf/CEnhMetaFile.h"
#include "platform/image/SECByteReader.h"
#include "platform/sys/CReplacingFile.h"
#include "platform/sys/RegularFile.h"

#include <QString>
#include <cstring>
#include <string>

namespace {

// An enhanced metafile larger than this is refused.
constexpr size_t kMaxBytes = size_t(1) << 30;
constexpr size_t kMinHeader = 88; // the header without its two optional extensions

DWORD ReadDword(const BYTE* p)
{
    DWORD v;
    std::memcpy(&v, p, 4);
    return v;
}

} // namespace

bool EmfIsSound(const BYTE* data, size_t size)
{
    if (!data || size < kMinHeader || size > kMaxBytes)
        return false;
    if (ReadDword(data) != EMR_HEADER || ReadDword(data + 40) != ENHMETA_SIGNATURE)
        return false;
    size_t offset = 0;
    bool sawEof = false;
    while (offset < size) {
        if (size - offset < 8)
            return false;
        DWORD type = ReadDword(data + offset);
        DWORD length = ReadDword(data + offset + 4);
        if (length < 8 || length % 4 != 0 || length > size - offset)
            return false;
        // The first record must span the 88 fixed bytes, since GetEnhMetaFileHeader copies up to
        // its stated length.
        if (offset == 0 && length < kMinHeader)
            return false;
        // A header of 88 bytes and an EOF record of 20 take the offset from 0 to 88 to 108; bytes
        // after the EOF record are not looked at.
        offset += length;
        if (type == EMR_EOF) {
            sawEof = true;
            break;
        }
    }
    return sawEof;
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data)
{
    if (!EmfIsSound(data, size))
        return nullptr;
    auto* m = new EnhMetaFileData;
    m->m_bytes.assign(data, data + size);
    return m;
}

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, LPBYTE buffer)
{
    if (!metafile)
        return 0;
    UINT n = UINT(metafile->m_bytes.size());
    if (!buffer)
        return n;
    if (size < n)
        return 0;
    std::memcpy(buffer, metafile->m_bytes.data(), n);
    return n;
}

BOOL WriteEnhMetaFileBytes(const std::vector<BYTE>& bytes, LPCTSTR fileName)
{
    const std::string text(bytes.begin(), bytes.end());
    return CReplacingFile::Write(fileName, [&text](int fd) { return BOOL(WriteAll(fd, text) == 0); });
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE metafile, LPCTSTR fileName)
{
    if (!metafile)
        return nullptr;
    if (fileName && !WriteEnhMetaFileBytes(metafile->m_bytes, fileName))
        return nullptr;
    auto* copy = new EnhMetaFileData;
    copy->m_bytes = metafile->m_bytes;
    return copy;
}

HENHMETAFILE GetEnhMetaFile(LPCTSTR fileName)
{
    if (!fileName)
        return nullptr;
    // Only a regular file of a picture's size: a FIFO or a device would never end.
    std::vector<BYTE> bytes;
    if (!SECReadWholeFile(fileName, bytes) || bytes.size() > kMaxBytes)
        return nullptr;
    return SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile)
{
    if (!metafile)
        return FALSE;
    delete metafile;
    return TRUE;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header)
{
    if (!metafile)
        return 0;
    const auto& bytes = metafile->m_bytes;
    UINT recordSize = ReadDword(bytes.data() + 4);
    UINT n = std::min<UINT>(recordSize, sizeof(ENHMETAHEADER));
    if (!header)
        return n;
    if (size < n)
        n = size;
    ENHMETAHEADER h {};
    // The rest of h stays zero: an 88-byte header record read into a larger structure gives zeros
    // from byte 88 on, and 88 is returned.
    std::memcpy(&h, bytes.data(), n);
    std::memcpy(header, &h, std::min<UINT>(size, sizeof(ENHMETAHEADER)));
    return n;
}

UINT GetEnhMetaFileDescription(HENHMETAFILE metafile, UINT size, LPTSTR buffer)
{
    if (!metafile)
        return 0;
    ENHMETAHEADER h {};
    GetEnhMetaFileHeader(metafile, sizeof(h), &h);
    const auto& bytes = metafile->m_bytes;
    // Summed in 64 bits so that large file values cannot wrap; the length counts UTF-16 units,
    // hence two bytes each.
    uint64_t end = uint64_t(h.offDescription) + uint64_t(h.nDescription) * 2;
    if (h.nDescription == 0 || h.offDescription < kMinHeader || end > ReadDword(bytes.data() + 4))
        return 0;
    std::u16string units(h.nDescription, u'\0');
    std::memcpy(units.data(), bytes.data() + h.offDescription, size_t(h.nDescription) * 2);
    // Only zeros at the end go: units A, 0, B, 0, 0 become A, 0, B, so 3 is answered and the
    // caller needs 4 bytes with the terminator.
    while (!units.empty() && units.back() == 0)
        units.pop_back();
    QByteArray text = QString::fromStdU16String(units).toUtf8();
    UINT n = UINT(text.size());
    if (!buffer)
        return n;
    if (size == 0)
        return 0;
    n = std::min(n, size - 1);
    std::memcpy(buffer, text.constData(), n);
    buffer[n] = 0;
    return n;
}
