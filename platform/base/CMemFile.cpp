/*
 * Implements the CFile interface over a block of memory, tracking the buffer's capacity, the
 * file's length and the position. Write and SetLength call GrowFile to secure capacity before
 * touching bytes, so the length stays within the capacity. The position may lie past the length
 * after a Seek, and Read then returns 0. m_bOwnBuffer decides whether the block is freed here or
 * left to the caller.
 */
#include "platform/base/CMemFile.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace {
// A memory file larger than this is refused as out of memory; no file the program handles comes near.
constexpr size_t maxMemFileSize = size_t(1) << 31;
}

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) { Attach(lpBuffer, nBufferSize, nGrowBytes); }

CMemFile::~CMemFile() { FreeOwnBuffer(); }

void CMemFile::FreeOwnBuffer()
{
    if (m_bOwnBuffer)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_bOwnBuffer = false;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    FreeOwnBuffer();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
}

BYTE* CMemFile::Detach()
{
    BYTE* buffer = m_lpBuffer;
    // Clearing the flag first makes FreeOwnBuffer reset the members without freeing the block
    // being handed out.
    m_bOwnBuffer = false;
    FreeOwnBuffer();
    return buffer;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError)
{
    if (pError)
        pError->m_cause = CFileException::genericException;
    return FALSE;
}

void CMemFile::Close() { FreeOwnBuffer(); }

void CMemFile::Abort() { FreeOwnBuffer(); }

void CMemFile::GrowFile(size_t nNewSize)
{
    if (nNewSize <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0 || nNewSize > maxMemFileSize)
        AfxThrowMemoryException();
    // Grow by at least the step and at least double, so writing a large file stays linear.
    size_t size = std::max(m_nBufferSize * 2, m_nBufferSize + m_nGrowBytes);
    // With a step of 1024, a 1024-byte buffer asked for 1025 bytes becomes 2048; asked for 5000 it
    // becomes 5000, since neither doubling nor the step is enough.
    size = std::max(size, nNewSize);
    size = std::min(size, maxMemFileSize);
    BYTE* buffer;
    if (m_bOwnBuffer) {
        // The result stays in a local because, when realloc fails, the old block is still valid
        // and still owned.
        buffer = static_cast<BYTE*>(std::realloc(m_lpBuffer, size));
    } else {
        buffer = static_cast<BYTE*>(std::malloc(size));
        if (buffer && m_nFileSize)
            std::memcpy(buffer, m_lpBuffer, m_nFileSize);
    }
    if (!buffer)
        AfxThrowMemoryException();
    m_lpBuffer = buffer;
    m_nBufferSize = size;
    m_bOwnBuffer = true;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (m_nPosition >= m_nFileSize || nCount == 0)
        return 0;
    size_t n = std::min<size_t>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return UINT(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    // Returning before the gap is filled means that seeking past the end and writing nothing does
    // not lengthen the file.
    if (nCount == 0)
        return;
    size_t end = m_nPosition + nCount;
    GrowFile(end);
    // A gap left by seeking past the end reads as zeros.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    m_nFileSize = std::max(m_nFileSize, end);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // The range is tested before adding, so base + lOff cannot overflow. With base 10, an offset
    // of -10 reaches 0 and -11 throws.
    LONGLONG base = nFrom == current ? LONGLONG(m_nPosition) : nFrom == end ? LONGLONG(m_nFileSize) : 0;
    if (lOff < -base || lOff > LONGLONG(maxMemFileSize) - base)
        throw CFileException(CFileException::badSeek);
    m_nPosition = size_t(base + lOff);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > maxMemFileSize)
        AfxThrowMemoryException();
    size_t size = size_t(dwNewLen);
    GrowFile(size);
    // Shrinking keeps the buffer, so old bytes remain past the length; zeroing stops them
    // reappearing when the file is lengthened again.
    if (size > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, size - m_nFileSize);
    m_nFileSize = size;
    if (m_nPosition > size)
        m_nPosition = size;
}
