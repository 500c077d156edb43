#pragma once
// The offering side of a data transfer: data cached by format, then put on the clipboard or dragged.
// A data source is reference counted, as the class library's: it starts with one reference and
// deletes itself (it must have been made with new) when InternalRelease drops the last one.
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/ole/OleTypes.h"

#include <utility>
#include <vector>

class COleDropSource;
class QMimeData;

class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)

public:
    COleDataSource() = default;
    ~COleDataSource() override;

    // The source takes the block over (and frees it).
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    // The source takes the medium's data over (a metafile for TYMED_ENHMF, a block for TYMED_HGLOBAL).
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr);
    void Empty();
    // Puts a copy of the cached data on the clipboard.
    void SetClipboard();
    // Drags the cached data: nothing happens until the mouse leaves the start rectangle (screen
    // coordinates; null: a few pixels around the cursor) with the button held. Answers the effect
    // the drop had (one of dwEffects), DROPEFFECT_NONE when nothing was dropped.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
        LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);

    DWORD InternalAddRef() { return ++m_refs; }
    DWORD InternalRelease();

    // Our own: a copy of the cached data as MIME data (the caller owns it).
    QMimeData* MakeMimeData() const;

private:
    std::vector<std::pair<UINT, HANDLE>> m_cache;
    DWORD m_refs = 1;
};
