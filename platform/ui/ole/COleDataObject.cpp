/*
 * Reads transferred data by format from one of two sources: MIME data attached by a drag, or the
 * system clipboard. The readers get their source through Data(), so they do not care which one is
 * attached. The conversion itself is done by the clipboard format functions, and the results are
 * handed on as a block, a file or a medium.
 */
#include "platform/ui/ole/COleDataObject.h"
#include "platform/gdi/GdiGuiApp.h"
#include "platform/ui/ole/CSharedFile.h"
#include "platform/ui/ole/ClipboardFormats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

BOOL COleDataObject::AttachClipboard()
{
    GdiEnsureGuiApplication();
    m_data = nullptr;
    m_clipboard = true;
    return TRUE;
}

void COleDataObject::Attach(const QMimeData* data)
{
    m_data = data;
    m_clipboard = false;
}

void COleDataObject::Release()
{
    m_data = nullptr;
    m_clipboard = false;
}

const QMimeData* COleDataObject::Data() const
{
    if (!m_clipboard)
        return m_data;
    // The clipboard's MIME data is fetched anew for each read and not stored, since the pointer is
    // no longer good once the clipboard changes.
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC) const
{
    const QMimeData* data = Data();
    return data && HasFormatData(*data, cfFormat);
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC) const
{
    const QMimeData* data = Data();
    // A metafile handle is not a global memory block, so this format can be had only through
    // GetData.
    if (!data || cfFormat == CF_ENHMETAFILE)
        return nullptr;
    return static_cast<HGLOBAL>(GetFormatData(*data, cfFormat));
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) const
{
    HGLOBAL block = GetGlobalData(cfFormat, lpFormatEtc);
    if (!block)
        return nullptr;
    auto* file = new CSharedFile;
    file->SetHandle(block);
    // SetHandle has copied the bytes into the file, so the block is freed here and the caller has
    // only the file to delete.
    GlobalFree(block);
    return file;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC) const
{
    const QMimeData* data = Data();
    if (!data || !lpStgMedium)
        return FALSE;
    *lpStgMedium = STGMEDIUM {};
    // The medium was reset before this, so a format that is not offered leaves it empty.
    HANDLE handle = GetFormatData(*data, cfFormat);
    if (!handle)
        return FALSE;
    if (cfFormat == CF_ENHMETAFILE) {
        lpStgMedium->tymed = TYMED_ENHMF;
        lpStgMedium->hEnhMetaFile = static_cast<HENHMETAFILE>(handle);
    } else {
        lpStgMedium->tymed = TYMED_HGLOBAL;
        lpStgMedium->hGlobal = static_cast<HGLOBAL>(handle);
    }
    return TRUE;
}
