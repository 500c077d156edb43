#pragma once
// One picture shared by the image components that show it: the DIB and the identity it was loaded
// from (a resource id or a file name). Entries are counted and always held through
// SmartPtr<CODImageEntry>; the image cache (CODImageCache) keeps one entry per picture.
//
// Record: the id (32 bits), the name (archive string), then the picture as a complete BMP file
// image. It has no schema word: the record is always part of an image component's record.
#include "diagram/base/IRefCount.h"
#include "diagram/components/pictures/CODDib.h"
#include "platform/base/CString.h"

class CBitmap;
class CDC;

class CODImageEntry : public CObject, public IRefCount {
    DECLARE_SERIAL(CODImageEntry)

public:
    CODImageEntry() = default;
    CODImageEntry(const CODImageEntry&) = delete;
    CODImageEntry& operator=(const CODImageEntry&) = delete;

    // Delete at 0; a new entry starts at 0.
    ULONG AddRef() override;
    ULONG Release() override;
    LONG GetRefCount() const { return m_nRefs; }

    // Loading raises the picture's archive errors (see CODDib::Serialize).
    void Serialize(CArchive& ar) override;

    CODDib& GetPicture() { return m_picture; }
    const CODDib& GetPicture() const { return m_picture; }
    int GetId() const { return m_nId; }
    void SetId(int nId) { m_nId = nId; }
    const CString& GetName() const { return m_strName; }
    void SetName(LPCTSTR lpszName) { m_strName = lpszName; }

    // Id 0, no name; the picture is built from the bitmap through the DC (a DC compatible with the
    // screen when none is given).
    BOOL SetFromBitmap(CBitmap* pBitmap, CDC* pDC = nullptr);
    // Name := the file name, id 0, then CODDib::LoadIconFile.
    BOOL LoadIconFile(LPCTSTR lpszFileName, COLORREF crBackground);

    // Whether both hold the same pixels: size, depth, colour table and bits.
    BOOL HasSamePicture(const CODImageEntry& other) const;

private:
    CODDib m_picture;
    int m_nId = 0;
    CString m_strName;
    LONG m_nRefs = 0;
};
