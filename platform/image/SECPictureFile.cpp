/*
 * Opens a picture file, measures it once and serves bounded reads from it. Open has to succeed
 * first: it sets the descriptor, the size and the prefix that the other methods rely on, and it
 * checks the header's claimed size through Reader. ReadAt demands the full count asked for, while
 * ReadWhole accepts a file that has become shorter. Reads use pread, which leaves the file
 * position alone, so they do not depend on each other's order.
 */
#include "platform/image/SECPictureFile.h"
#include "platform/image/SECImage.h"
#include "platform/image/SECImageLoader.h"
#include "platform/sys/RegularFile.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kPrefixBytes = 4096;

// Reads errno, so call it straight after the call that failed.
CString SystemReason(const char* what) { return CString(what) + " (" + std::strerror(errno) + ")"; }

} // namespace

SECPictureFile::~SECPictureFile()
{
    // Open leaves its descriptor to be closed here, also when it fails after opening.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SECPictureFile::Open(const char* fileName, CString& why)
{
    if (!fileName) {
        why = "it has no name";
        return false;
    }
    m_fd = OpenRegularFile(fileName, O_RDONLY);
    if (m_fd < 0) {
        why = errno == EISDIR           ? CString("it is a folder")
            : errno == kNotARegularFile ? CString("it is not a regular file")
                                        : SystemReason("it cannot be opened");
        return false;
    }
    struct stat st;
    if (::fstat(m_fd, &st) != 0) {
        why = SystemReason("it cannot be read");
        return false;
    }
    m_size = uint64_t(st.st_size);
    if (m_size > SECImage::kMaxFileBytes) {
        why.Format("it is larger than the %zu bytes a picture file may have", SECImage::kMaxFileBytes);
        return false;
    }
    // An empty file gives an empty prefix, and reading zero bytes succeeds.
    m_prefix.resize(size_t(std::min<uint64_t>(m_size, kPrefixBytes)));
    if (!ReadAt(0, m_prefix.data(), m_prefix.size())) {
        why = SystemReason("it cannot be read");
        return false;
    }
    // A picture whose header claims more pixels than a picture may have is refused before the rest of
    // its file is read; a zero side is no picture at all, which its decoder says.
    uint64_t width = 0, height = 0;
    unsigned bits = 0;
    // A header that tells no size does not stop the file from opening.
    if (SECHeaderPictureSize(Reader(), m_size, width, height, bits) && width != 0 && height != 0
        && !SECImage::IsSaneSize(width, height, WORD(bits))) {
        SECImage::NoteRefusedSize(width, height);
        why = SECWhyNoPicture();
        return false;
    }
    return true;
}

bool SECPictureFile::ReadAt(uint64_t offset, BYTE* into, size_t count) const
{
    // Written as a subtraction so that a huge offset plus count cannot wrap round. With a size of
    // 100, 20 bytes at 90 are refused, as only 10 are left.
    if (offset > m_size || count > m_size - offset)
        return false;
    while (count > 0) {
        const ssize_t n = ::pread(m_fd, into, count, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file now ends before the size measured in Open, which fails here.
        if (n <= 0)
            return false;
        into += n;
        offset += uint64_t(n);
        count -= size_t(n);
    }
    return true;
}

SECReadAt SECPictureFile::Reader() const
{
    // The function holds a pointer to this object and must not be used after it is gone.
    return [this](uint64_t offset, BYTE* into, size_t count) { return ReadAt(offset, into, count); };
}

bool SECPictureFile::ReadForDecoding(std::vector<BYTE>& bytes) const
{
    CString why;
    if (ReadWhole(bytes, SECImage::kMaxWholeFileBytes, why))
        return true;
    // Of the ways ReadWhole can fail, only excess size is noted; the others just return false.
    if (m_size > SECImage::kMaxWholeFileBytes)
        SECImage::NoteRefusedMemory(m_size, true);
    return false;
}

bool SECPictureFile::ReadWhole(std::vector<BYTE>& bytes, size_t limit, CString& why) const
{
    bytes.clear();
    if (m_size > limit) {
        why.Format("it is larger than the %zu bytes a picture file may have", limit);
        return false;
    }
    try {
        bytes.resize(size_t(m_size));
    } catch (const std::bad_alloc&) {
        why = "there is not enough memory to read it";
        return false;
    }
    size_t got = 0;
    while (got < bytes.size()) {
        // Read directly rather than through ReadAt, because an early end is accepted here and the
        // buffer is cut to what arrived.
        const ssize_t n = ::pread(m_fd, bytes.data() + got, bytes.size() - got, off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = SystemReason("it cannot be read");
            bytes.clear();
            return false;
        }
        if (n == 0)
            break; // the file shrank since it was measured
        got += size_t(n);
    }
    bytes.resize(got);
    return true;
}
