#pragma once
// A file in memory. Made with a grow step it owns a buffer that grows as it is written; made over a
// caller's buffer (or after Attach) it reads and writes that buffer.
//
// Ownership: a buffer given by the caller stays the caller's; the memory file never frees or
// reallocates it. If such a file was made growable and outgrows the buffer, the data moves to a
// buffer of the file's own. Detach hands the current buffer to the caller: when it differs from the
// one attached, the caller frees it with free().
#include "platform/base/CFile.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Reads the buffer (its whole size is the file's length); with nGrowBytes 0 the file cannot grow
    // past it.
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // With nGrowBytes 0 the buffer is a file of nBufferSize bytes; otherwise it is room for an empty
    // file that is written from the start.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Gives up the buffer (see above) and leaves the file empty.
    BYTE* Detach();

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    void Close() override;
    void Abort() override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override { }
    CString GetFilePath() const override { return CString(); }
    CString GetFileName() const override { return CString(); }

private:
    void GrowFile(size_t nNewSize);
    void FreeOwnBuffer();

    BYTE* m_lpBuffer = nullptr;
    size_t m_nBufferSize = 0;
    size_t m_nFileSize = 0;
    size_t m_nPosition = 0;
    UINT m_nGrowBytes = 0;
    bool m_bOwnBuffer = false;
};
