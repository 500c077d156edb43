/*
 * Gives the library one family of exceptions, so a handler can catch CException for everything or
 * a derived class for one kind of failure. The plain classes carry nothing but the fixed text of
 * their what(), while the archive and file classes also record a cause and a file name for the
 * handler to branch on. The free functions at the end let code raise these errors by a call
 * instead of a throw expression.
 */
#pragma once
// The class library's exceptions. They are thrown by value and caught by reference
// (catch (CArchiveException& e)); every one derives from CException.
#include "platform/base/CString.h"
#include <exception>

class CException : public std::exception {
public:
    const char* what() const noexcept override { return "CException"; }
    // The text a message box would show for the error.
    virtual CString GetErrorMessage() const { return what(); }
};

class CInvalidArgException : public CException {
public:
    const char* what() const noexcept override { return "Invalid argument"; }
};

class CMemoryException : public CException {
public:
    const char* what() const noexcept override { return "Out of memory"; }
};

class CNotSupportedException : public CException {
public:
    const char* what() const noexcept override { return "Not supported"; }
};

class CResourceException : public CException {
public:
    const char* what() const noexcept override { return "Resource error"; }
};

// Thrown to abandon an operation after the user has been told why.
class CUserException : public CException {
public:
    const char* what() const noexcept override { return "Operation abandoned"; }
};

class CArchiveException : public CException {
public:
    // Causes are plain ints and each class numbers its own: endOfFile is 3 here but 14 in
    // CFileException, where 3 means badPath. Compare m_cause only with the enum of the class that
    // was caught.
    enum {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema
    };
    explicit CArchiveException(int cause = none, const CString& fileName = CString())
        : m_cause(cause)
        , m_strFileName(fileName)
    {
    }
    const char* what() const noexcept override;
    CString GetErrorMessage() const override;

    int m_cause;
    CString m_strFileName;
};

class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    // The arguments run cause, name, osError, whereas AfxThrowFileException takes osError before
    // the name.
    explicit CFileException(int cause = none, const CString& fileName = CString(), int osError = 0)
        : m_cause(cause)
        , m_strFileName(fileName)
        , m_lOsError(osError)
    {
    }
    const char* what() const noexcept override { return "File error"; }
    CString GetErrorMessage() const override;
    // Maps an errno value to the matching cause.
    static int OsErrorToException(int error);

    int m_cause;
    CString m_strFileName;
    int m_lOsError;
};

// [[noreturn]] lets a guard such as CList::ToNode end in the call, with no return value needed
// after it.
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowArchiveException(int cause, const char* fileName = nullptr);
[[noreturn]] void AfxThrowFileException(int cause, int osError = 0, const char* fileName = nullptr);
