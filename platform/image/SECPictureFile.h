#pragma once
// A picture file open for reading: only a regular file (a FIFO would wait for a writer for ever, and a
// device such as /dev/zero never ends) of at most SECImage::kMaxFileBytes, whose header, where its
// format has one, does not tell a size beyond the picture limits (SECWhyNoPicture says so). Its
// readers read it by parts or, where their format is read whole, take it whole.
#include "platform/base/CString.h"
#include "platform/image/SECPictureSize.h"
#include <vector>

class SECPictureFile {
public:
    SECPictureFile() = default;
    ~SECPictureFile();
    SECPictureFile(const SECPictureFile&) = delete;
    SECPictureFile& operator=(const SECPictureFile&) = delete;

    // FALSE when it cannot be read, with the reason as said of the file ("it is a folder").
    bool Open(const char* fileName, CString& why);
    uint64_t Size() const { return m_size; }
    // Its first bytes (up to 4 KB), which tell its format.
    const std::vector<BYTE>& Prefix() const { return m_prefix; }
    // Reads count bytes at offset; false when the file has not as many there.
    bool ReadAt(uint64_t offset, BYTE* into, size_t count) const;
    SECReadAt Reader() const;
    // The whole file, read now; false, with why, when it cannot be read or is larger than limit.
    bool ReadWhole(std::vector<BYTE>& bytes, size_t limit, CString& why) const;
    // The whole file for a decoder that takes it whole: at most SECImage::kMaxWholeFileBytes, a larger
    // one noted as refused for its size (SECWhyNoPicture).
    bool ReadForDecoding(std::vector<BYTE>& bytes) const;

private:
    int m_fd = -1;
    uint64_t m_size = 0;
    std::vector<BYTE> m_prefix;
};
