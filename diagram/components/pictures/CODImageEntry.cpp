/*
 * Implements the counted holder of one picture together with the id or name it was loaded from.
 * Lifetime runs through AddRef and Release, so an entry must live on the heap. The fill methods
 * set the identity first and then hand the work to the DIB, whose result they return.
 */
#include "diagram/components/pictures/CODImageEntry.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include <cstring>

IMPLEMENT_SERIAL(CODImageEntry, CObject, 1)

ULONG CODImageEntry::AddRef()
{
    return ULONG(++m_nRefs);
}

ULONG CODImageEntry::Release()
{
    // The count is kept in a local because the member is gone once the object has deleted itself.
    LONG count = --m_nRefs;
    if (count == 0)
        delete this;
    return ULONG(count);
}

void CODImageEntry::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nId << m_strName;
    else
        ar >> m_nId >> m_strName;
    m_picture.Serialize(ar);
}

BOOL CODImageEntry::SetFromBitmap(CBitmap* pBitmap, CDC* pDC)
{
    m_nId = 0;
    m_strName.Empty();
    CDC screen;
    if (!pDC) {
        if (!screen.CreateCompatibleDC(nullptr))
            return FALSE;
        pDC = &screen;
    }
    return m_picture.CreateFromBitmap(pBitmap, pDC);
}

BOOL CODImageEntry::LoadIconFile(LPCTSTR lpszFileName, COLORREF crBackground)
{
    m_strName = lpszFileName;
    m_nId = 0;
    return m_picture.LoadIconFile(lpszFileName, crBackground);
}

BOOL CODImageEntry::HasSamePicture(const CODImageEntry& other) const
{
    const CODDib& a = m_picture;
    const CODDib& b = other.m_picture;
    // The cheap tests come first; equal bit sizes also keep the last memcmp inside both blocks.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() || a.GetBitCount() != b.GetBitCount()
        || a.GetBitsSize() != b.GetBitsSize())
        return FALSE;
    size_t tableBytes = size_t(a.GetColorCount()) * sizeof(RGBQUAD);
    return std::memcmp(a.GetColorTable(), b.GetColorTable(), tableBytes) == 0
        && (a.GetBitsSize() == 0 || std::memcmp(a.GetBits(), b.GetBits(), a.GetBitsSize()) == 0);
}
