// Reading and writing a document's file, and reporting what went wrong.
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMessageBoxSink.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a save replaces: a symbolic link is followed, so that the link stays and its target gets
// the new contents.
CString SaveTarget(LPCTSTR lpszPathName)
{
    QFileInfo info(QString::fromUtf8(lpszPathName));
    QString target = info.isSymLink() ? info.canonicalFilePath() : QString();
    if (target.isEmpty())
        target = info.absoluteFilePath();
    return CString(target.toUtf8().constData());
}

// A new empty file with a unique name beside the target, only for this user for now.
CString MakeTemporaryBeside(const CString& target)
{
    QFileInfo info(QString::fromUtf8(target.GetString()));
    std::string pattern = (info.absolutePath() + "/." + info.fileName() + ".XXXXXX").toStdString();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        AfxThrowFileException(CFileException::OsErrorToException(errno), errno, target.GetString());
    ::close(fd);
    return CString(pattern);
}

// The new file gets the old file's permissions, or those a newly created file would have.
void GivePermissions(const CString& temporary, const CString& target)
{
    struct stat old { };
    mode_t mode;
    if (::stat(target.GetString(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(temporary.GetString(), mode);
}

void ReplaceWith(const CString& temporary, const CString& target)
{
    if (::rename(temporary.GetString(), target.GetString()) != 0)
        AfxThrowFileException(CFileException::OsErrorToException(errno), errno, target.GetString());
}

} // namespace

CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    auto* file = new CFile;
    if (!file->Open(lpszFileName, nOpenFlags, pError)) {
        delete file;
        return nullptr;
    }
    return file;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    if (!pFile)
        return;
    if (bAbort) {
        pFile->Abort();
    } else {
        try {
            pFile->Close();
        } catch (...) {
            delete pFile;
            throw;
        }
    }
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile* file = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (!file) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, 0);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE); // a document stopped half way through is not its file
    try {
        {
            CArchive archive(file, CArchive::load | CArchive::bNoFlushOnDelete);
            archive.m_pDocument = this;
            try {
                if (file->GetLength() != 0)
                    Serialize(archive);
                archive.Close();
            } catch (...) {
                archive.Abort();
                throw;
            }
        }
        ReleaseFile(file, FALSE);
    } catch (CException& e) {
        ReleaseFile(file, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, &e, FALSE, 0);
        return FALSE;
    } catch (std::bad_alloc&) {
        ReleaseFile(file, TRUE);
        DeleteContents();
        CMemoryException e;
        ReportSaveLoadException(lpszPathName, &e, FALSE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CString target = SaveTarget(lpszPathName);
    CString temporary;
    CFile* file = nullptr;
    try {
        temporary = MakeTemporaryBeside(target);
        CFileException fe;
        file = GetFile(temporary, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &fe);
        if (!file)
            throw fe;
        {
            CArchive archive(file, CArchive::store | CArchive::bNoFlushOnDelete);
            archive.m_pDocument = this;
            try {
                Serialize(archive);
                archive.Close();
            } catch (...) {
                archive.Abort();
                throw;
            }
        }
        file->Flush(); // on the disk before it takes the old file's place
        CFile* written = file;
        file = nullptr;
        ReleaseFile(written, FALSE);
        GivePermissions(temporary, target);
        ReplaceWith(temporary, target);
    } catch (CException& e) {
        ReleaseFile(file, TRUE);
        if (!temporary.IsEmpty())
            ::unlink(temporary.GetString());
        ReportSaveLoadException(lpszPathName, &e, TRUE, 0);
        return FALSE;
    } catch (std::bad_alloc&) {
        ReleaseFile(file, TRUE);
        if (!temporary.IsEmpty())
            ::unlink(temporary.GetString());
        CMemoryException e;
        ReportSaveLoadException(lpszPathName, &e, TRUE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    if (dynamic_cast<CUserException*>(e))
        return; // the person has been told already
    CString path = lpszPathName ? lpszPathName : "";
    CString text;
    if (const char* prompt = nIDPDefault ? CStringTable::Find(nIDPDefault) : nullptr)
        text = prompt;
    else
        text.Format(bSaving ? "Failed to save document %s." : "Failed to open document %s.", path.GetString());
    CString reason;
    if (auto* fe = dynamic_cast<CFileException*>(e)) {
        // Named after the document, not after the temporary file the error may have happened on.
        reason = CFileException(fe->m_cause, path).GetErrorMessage();
    } else if (dynamic_cast<CArchiveException*>(e) && !bSaving) {
        reason = "The file is damaged or is not a document of this program.";
    } else if (e) {
        reason = e->GetErrorMessage();
    }
    if (!reason.IsEmpty())
        text += "\n" + reason;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}
