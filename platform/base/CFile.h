#pragma once
// The class library's binary file over a POSIX descriptor. Errors throw CFileException with the cause
// mapped from errno; reading at the end of the file is not an error (Read answers fewer bytes).
#include "platform/base/CException.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        // Linux has no mandatory sharing locks: the share flags are accepted and have no effect.
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens the file or throws CFileException.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    // Over a copy of a descriptor already open: the one given stays open, and the caller's. Throws
    // CFileException when no copy can be made.
    explicit CFile(int hFile);
    ~CFile() override; // closes without throwing
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Answers FALSE on failure and, when given, fills pError with the cause.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual void Close();
    // Closes without throwing, whatever happens.
    virtual void Abort();

    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual void Flush();

    // The absolute path of the open file, and its last component.
    virtual CString GetFilePath() const { return m_strFileName; }
    virtual CString GetFileName() const;
    BOOL IsOpen() const { return m_hFile != hFileNull; }

    static constexpr int hFileNull = -1;

protected:
    [[noreturn]] void ThrowOsError(int error) const;

    int m_hFile = hFileNull;
    CString m_strFileName;
};
