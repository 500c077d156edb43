#pragma once
// Bounds-checked little-endian reading of a picture file held in memory, and the matching appends
// for the writers. Every read answers false instead of running past the end.
#include "platform/base/WinTypes.h"
#include <cstring>
#include <vector>

class CString;

class SECByteReader {
public:
    SECByteReader(const BYTE* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    size_t Size() const { return m_size; }
    size_t Tell() const { return m_pos; }
    size_t Left() const { return m_size - m_pos; }
    const BYTE* Here() const { return m_data + m_pos; }
    const BYTE* Data() const { return m_data; }

    bool Seek(size_t pos)
    {
        if (pos > m_size)
            return false;
        m_pos = pos;
        return true;
    }
    bool Skip(size_t count) { return count <= Left() && Seek(m_pos + count); }
    bool Read(void* out, size_t count)
    {
        if (count > Left())
            return false;
        if (count)
            std::memcpy(out, m_data + m_pos, count);
        m_pos += count;
        return true;
    }
    bool U8(BYTE& value) { return Read(&value, 1); }
    bool U16(WORD& value)
    {
        BYTE b[2];
        if (!Read(b, 2))
            return false;
        value = WORD(b[0] | (b[1] << 8));
        return true;
    }
    bool U32(DWORD& value)
    {
        BYTE b[4];
        if (!Read(b, 4))
            return false;
        value = DWORD(b[0]) | (DWORD(b[1]) << 8) | (DWORD(b[2]) << 16) | (DWORD(b[3]) << 24);
        return true;
    }
    bool I32(LONG& value)
    {
        DWORD v;
        if (!U32(v))
            return false;
        value = LONG(v);
        return true;
    }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

inline void SECPutU8(std::vector<BYTE>& out, BYTE value) { out.push_back(value); }
inline void SECPutU16(std::vector<BYTE>& out, WORD value)
{
    out.push_back(BYTE(value));
    out.push_back(BYTE(value >> 8));
}
inline void SECPutU32(std::vector<BYTE>& out, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(value >> (8 * i)));
}
inline void SECPutBytes(std::vector<BYTE>& out, const void* data, size_t count)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    out.insert(out.end(), p, p + count);
}

// Reads a whole picture file. Only a regular file of at most SECImage::kMaxFileBytes is read: a FIFO
// would wait for a writer for ever, and a device such as /dev/zero never ends. False when it cannot be
// read, with the reason as said of the file ("it is a folder") in whyNot when given. A picture whose header
// tells a size no picture may have is refused from it, before the rest is read (SECWhyNoPicture says so).
bool SECReadWholeFile(const char* fileName, std::vector<BYTE>& bytes, CString* pWhyNot = nullptr);
