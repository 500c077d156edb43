#pragma once
// The receiving side of a data transfer: the data a drop or the clipboard offers, read by format.
// Everything read is a copy the caller owns; the bytes come from outside the program.
#include "platform/ui/ole/OleTypes.h"

class CFile;
class QMimeData;

class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject() = default;
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Reads what the clipboard holds at the moment of each read.
    BOOL AttachClipboard();
    // Our own: reads the data of a drag (not owned; valid while the drag event is handled).
    void Attach(const QMimeData* data);
    void Release();

    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
    // A new block with the format's data (the caller frees it), or null.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
    // A new memory file over the format's data (the caller deletes it), or null.
    CFile* GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
    // The data as a medium (TYMED_ENHMF for CF_ENHMETAFILE, TYMED_HGLOBAL otherwise) that the caller
    // releases with ReleaseStgMedium; FALSE when it is not offered.
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr) const;

private:
    const QMimeData* Data() const;

    const QMimeData* m_data = nullptr;
    bool m_clipboard = false;
};
