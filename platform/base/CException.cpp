/*
 * Turns failure causes into message text and gives the rest of the program plain functions that
 * throw the exception classes. A cause picks a fixed English text, and GetErrorMessage appends the
 * file name when there is one. System error numbers are first reduced to a file cause by
 * OsErrorToException.
 */
#include "platform/base/CException.h"
#include <cerrno>

const char* CArchiveException::what() const noexcept
{
    // Each case returns a string literal, so nothing is allocated under noexcept and the pointer
    // stays valid after the exception is gone.
    switch (m_cause) {
    case readOnly:
        return "Attempt to write to an archive opened for loading";
    case endOfFile:
        return "Unexpected end of file while reading an archive";
    case writeOnly:
        return "Attempt to read from an archive opened for storing";
    case badIndex:
        return "Invalid file format";
    case badClass:
        return "Unexpected object in file";
    case badSchema:
        return "Unsupported version of an object in file";
    default:
        return "Archive error";
    }
}

CString CArchiveException::GetErrorMessage() const
{
    CString text = what();
    if (!m_strFileName.IsEmpty())
        text += CString(": ") + m_strFileName;
    return text;
}

CString CFileException::GetErrorMessage() const
{
    // Indexed by the cause, so the order must follow the cause enumeration from 0 up to endOfFile;
    // a new cause needs its text at the same position.
    static const char* const texts[] = { "No error", "File error", "File not found", "Bad path",
        "Too many open files", "Access denied", "Invalid file", "Cannot remove the current folder",
        "Folder full", "Bad seek", "Hardware input/output error", "Sharing violation", "Lock violation",
        "Disk full", "Unexpected end of file" };
    // A cause outside the table, such as -1, gets the genericException text instead of reading
    // past the array.
    CString text = (m_cause >= 0 && m_cause <= endOfFile) ? texts[m_cause] : texts[genericException];
    if (!m_strFileName.IsEmpty())
        text += CString(": ") + m_strFileName;
    return text;
}

int CFileException::OsErrorToException(int error)
{
    // Several errno values share one cause, for example EACCES, EPERM and EROFS all give
    // accessDenied, so the original number cannot be recovered from the result.
    switch (error) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
        return accessDenied;
    case EISDIR:
    case ENODEV: // a pipe, a device or a socket where a file was wanted (RegularFile.h)
        return invalidFile;
    case ENOSPC:
        return diskFull;
    case EIO:
        return hardIO;
    case ESPIPE:
        return badSeek;
    default:
        return genericException;
    }
}

void AfxThrowInvalidArgException() { throw CInvalidArgException(); }
void AfxThrowMemoryException() { throw CMemoryException(); }
void AfxThrowNotSupportedException() { throw CNotSupportedException(); }
void AfxThrowResourceException() { throw CResourceException(); }
void AfxThrowUserException() { throw CUserException(); }
void AfxThrowArchiveException(int cause, const char* fileName) { throw CArchiveException(cause, fileName); }
void AfxThrowFileException(int cause, int osError, const char* fileName)
{
    // The constructor takes the file name before the system error, the reverse of this function's
    // parameters.
    throw CFileException(cause, fileName, osError);
}
