/*
 * Shows a picture inside a four-vertex rectangle, stretched to fit and optionally with one colour
 * left out. Every load builds a fresh entry, trades it for an equal one from the global cache,
 * stores the transparency settings as properties and refits the rectangle. Drawing either
 * stretches the DIB directly or goes through a sprite built on first use from the entry and the
 * transparency colour. That sprite is derived state, so whatever replaces the entry or changes
 * these settings must drop it.
 */
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/base/CEnumeration.h"
#include "diagram/components/pictures/CODImageCache.h"
#include "diagram/components/pictures/CODSprite.h"
#include "diagram/components/pictures/ODRectangleVertices.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODDWordProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include <algorithm>
#include <cstdint>
#include <vector>

IMPLEMENT_SERIAL(CODImageComponent, CODPointComponent, VERSIONABLE_SCHEMA | 3)

namespace {

// Written at the head of each record by Serialize and tested there on loading; raise it whenever
// the order or number of the fields changes.
constexpr DWORD kImageSchema = 3;
constexpr UINT kImageNameId = 22089; // "Image"
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The cached equal of a new entry, or the entry itself when no cache is left (at exit).
SmartPtr<CODImageEntry> Shared(const SmartPtr<CODImageEntry>& pEntry)
{
    CODImageCache* pCache = CODImageCache::GetGlobal();
    return pCache ? pCache->FindOrAdd(pEntry) : pEntry;
}

// Every pixel (or colour table entry) of one colour turned into another.
void ReplaceColour(SECImage& picture, COLORREF from, COLORREF to)
{
    // The high byte of a COLORREF is no part of the colour; left in place, it would make the
    // comparisons below fail.
    from &= 0xFFFFFF;
    to &= 0xFFFFFF;
    if (from == to || picture.IsEmpty())
        return;
    // In a picture with a colour table, changing the table entry recolours all pixels that use it,
    // so the pixel indexes stay as they are.
    if (int colours = picture.GetColorCount()) {
        RGBQUAD* table = picture.GetColorTable();
        for (int i = 0; i < colours; ++i)
            if (RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue) == from)
                table[i] = RGBQUAD { GetBValue(to), GetGValue(to), GetRValue(to), 0 };
        return;
    }
    for (DWORD y = 0; y < picture.GetHeight(); ++y)
        for (DWORD x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetPixel(x, y) == from)
                picture.SetPixel(x, y, to);
}

// to - from, kept within an int (drawing points from a file may lie at both ends of the range).
int Span(LONG from, LONG to)
{
    // The subtraction is done in 64 bits: from -2000000000 to 2000000000 is 4000000000, which
    // comes back as 2147483647 instead of wrapping to a negative size.
    return int(std::clamp<int64_t>(int64_t(to) - from, INT32_MIN, INT32_MAX));
}

int ValueOf(const CODProperty* pProp, int nDefault)
{
    // The cast gives null both for a missing property and for one of another type, so either case
    // yields the default.
    auto* pValue = dynamic_cast<const CODIntValueProperty*>(pProp);
    return pValue ? pValue->GetInt() : nDefault;
}

} // namespace

CODImageComponent::CODImageComponent()
{
    RegisterProperties();
    AddDefaultProperties();
}

// The copy shares the picture entry with its source but not the sprite, which it builds for itself
// when first drawn transparent.
CODImageComponent::CODImageComponent(const CODImageComponent& src)
    : CODPointComponent(src)
    , m_pEntry(src.m_pEntry)
    , m_bIcon(src.m_bIcon)
{
    RegisterProperties();
}

CODImageComponent::~CODImageComponent() = default;

PropertyMap& CODImageComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

// Fills the map shared by all instances, once. The flag is set only after every step has
// succeeded; otherwise the map is emptied, so that the next constructor starts again from nothing
// rather than from a half-filled map.
void CODImageComponent::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    auto accessor = std::make_shared<const CPropertyNoopAccessor>();
    SmartPtr<IEnumeration> pBool = new foundation::CBoolEnumeration;
    bool bDone = GetClassPropertyMap().Merge(CODPointComponent::GetClassPropertyMap())
        && RegisterProperty(OD_PROP_TRANSPARENT_BITMAP, 22228, 22229, accessor, VT_BOOL, 8, pBool)
        && RegisterProperty(OD_PROP_TRANSPARENCY_COLOR, 22230, 22231, accessor, VT_I4, 2);
    if (bDone)
        s_bRegistered = true;
    else
        GetClassPropertyMap().RemoveAll();
}

void CODImageComponent::AddDefaultProperties()
{
    CODBoolProperty transparent(OD_PROP_TRANSPARENT_BITMAP, FALSE);
    CODDWordProperty colour(OD_PROP_TRANSPARENCY_COLOR, kMagenta);
    AddProperty(&transparent);
    AddProperty(&colour);
}

void CODImageComponent::ForbidRotating()
{
    CODEditProperties edit;
    edit.SetCanRotate(FALSE);
    SetProperty(&edit);
}

// ---- Creating and loading

BOOL CODImageComponent::CompleteCreate(BOOL bLoaded)
{
    // The load has already run as the caller's argument, so the entry and the vertices are in
    // place before the base finishes creation.
    if (!bLoaded)
        return FALSE;
    BOOL bNamed = CODPointComponent::FinishCreate(kImageNameId);
    ForbidRotating();
    return bNamed;
}

BOOL CODImageComponent::CreateFromFile(LPCTSTR lpszFileName, BOOL bTransparent, COLORREF crTransparent)
{
    return CompleteCreate(LoadFromFile(lpszFileName, bTransparent, crTransparent));
}

BOOL CODImageComponent::CreateFromBitmap(CBitmap* pBitmap, BOOL bTransparent, COLORREF crTransparent)
{
    return CompleteCreate(LoadFromBitmap(pBitmap, bTransparent, crTransparent));
}

BOOL CODImageComponent::CreateFromResource(UINT nId, BOOL bTransparent, COLORREF crTransparent)
{
    return CompleteCreate(LoadFromResource(nId, bTransparent, crTransparent));
}

// The unnamed int is ignored; the result is that of the overload without it.
BOOL CODImageComponent::CreateFromResource(UINT nId, int, BOOL bTransparent, COLORREF crTransparent)
{
    return CreateFromResource(nId, bTransparent, crTransparent);
}

// Common end of all loads. The entry must carry its id or name by now, because the cache compares
// them. The sprite is dropped since it was made from the former picture and colour, and FitToImage
// comes after the entry is set because it reads the new size.
BOOL CODImageComponent::FinishLoad(SmartPtr<CODImageEntry> pEntry, BOOL bTransparent, COLORREF crTransparent)
{
    m_pEntry = Shared(pEntry);
    CODBoolProperty transparent(OD_PROP_TRANSPARENT_BITMAP, bTransparent);
    CODDWordProperty colour(OD_PROP_TRANSPARENCY_COLOR, crTransparent);
    SetProperty(&transparent);
    SetProperty(&colour);
    m_pSprite.reset();
    FitToImage();
    return TRUE;
}

BOOL CODImageComponent::LoadFromFile(LPCTSTR lpszFileName, BOOL bTransparent, COLORREF crTransparent)
{
    SmartPtr<CODImageEntry> pEntry(new CODImageEntry);
    pEntry->SetName(lpszFileName);
    // The image reader is tried first and the icon reader only when it fails. An icon is drawn
    // over the transparency colour, so its see-through parts vanish when the component is drawn
    // transparent.
    if (!lpszFileName || !pEntry->GetPicture().LoadImage(lpszFileName)) {
        m_bIcon = lpszFileName && pEntry->LoadIconFile(lpszFileName, crTransparent);
        if (!m_bIcon)
            return FALSE;
    }
    return FinishLoad(pEntry, bTransparent, crTransparent);
}

BOOL CODImageComponent::LoadFromResource(UINT nId, BOOL bTransparent, COLORREF crTransparent)
{
    SmartPtr<CODImageEntry> pEntry(new CODImageEntry);
    // The id is set before the entry reaches the cache, where it serves as the key for sharing.
    pEntry->SetId(int(nId));
    if (!pEntry->GetPicture().LoadBitmapResource(nId)) {
        m_bIcon = pEntry->GetPicture().LoadIconResource(nId, crTransparent);
        if (!m_bIcon)
            return FALSE;
    }
    return FinishLoad(pEntry, bTransparent, crTransparent);
}

BOOL CODImageComponent::LoadFromBitmap(CBitmap* pBitmap, BOOL bTransparent, COLORREF crTransparent)
{
    // This entry gets neither id nor name, so the cache appends it but never hands it out for
    // another.
    SmartPtr<CODImageEntry> pEntry(new CODImageEntry);
    if (!pEntry->SetFromBitmap(pBitmap, nullptr))
        return FALSE;
    return FinishLoad(pEntry, bTransparent, crTransparent);
}

BOOL CODImageComponent::LoadFromImage(SECImage* pImage, BOOL bTransparent, COLORREF crTransparent)
{
    SmartPtr<CODImageEntry> pEntry(new CODImageEntry);
    // The pixels are copied, so the caller keeps its image and may change or delete it afterwards.
    if (!pImage || pImage->IsEmpty() || !pEntry->GetPicture().CopyImage(pImage))
        return FALSE;
    return FinishLoad(pEntry, bTransparent, crTransparent);
}

// ---- Transparency

BOOL CODImageComponent::GetTransparent()
{
    return ValueOf(FindProperty(OD_PROP_TRANSPARENT_BITMAP), FALSE) != 0;
}

COLORREF CODImageComponent::GetTransparencyColor()
{
    return COLORREF(ValueOf(FindProperty(OD_PROP_TRANSPARENCY_COLOR), int(kMagenta)));
}

void CODImageComponent::SetTransparent(BOOL bTransparent)
{
    CODBoolProperty transparent(OD_PROP_TRANSPARENT_BITMAP, bTransparent);
    SetProperty(&transparent);
    // Dropped so that the next transparent draw builds a sprite from the current picture and
    // colour.
    m_pSprite.reset();
}

void CODImageComponent::SetTransparencyColor(COLORREF crTransparent)
{
    // An icon's background was painted in the old colour at loading, so those pixels have to
    // follow the new one. This must come before SetProperty, as GetTransparencyColor still has to
    // return the old colour.
    if (m_bIcon && m_pEntry)
        ReplaceColour(m_pEntry->GetPicture(), GetTransparencyColor(), crTransparent);
    CODDWordProperty colour(OD_PROP_TRANSPARENCY_COLOR, crTransparent);
    SetProperty(&colour);
    m_pSprite.reset();
}

// ---- Shape

void CODImageComponent::FitToImage()
{
    // Gives the rectangle the picture's pixel size around its old centre, or puts it at 0,0 when
    // there are fewer than four vertices. With an old rectangle from 0,0 to 100,50 and a picture
    // of 40 by 20, left is (100 - 40) / 2 = 30 and top is 15, so the opposite corner is 70,35. The
    // 64-bit sums are clamped only when stored.
    int64_t width = m_pEntry ? m_pEntry->GetPicture().GetWidth() : 0;
    int64_t height = m_pEntry ? m_pEntry->GetPicture().GetHeight() : 0;
    int64_t left = 0, top = 0;
    if (GetVertexCount() >= 4) {
        std::vector<POINT> old(static_cast<size_t>(GetVertexCount()));
        CopyVertices(old.data());
        left = old[0].x + (int64_t(old[2].x) - old[0].x - width) / 2;
        top = old[0].y + (int64_t(old[2].y) - old[0].y - height) / 2;
    }
    auto at = [](int64_t v) { return LONG(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    const POINT corners[4] = { { at(left), at(top) }, { at(left + width), at(top) },
        { at(left + width), at(top + height) }, { at(left), at(top + height) } };
    SetVertices(corners, 4);
    UpdateRegion();
}

int CODImageComponent::OffsetVertex(int nIndex, int dx, int dy)
{
    return ODOffsetRectangleVertex(*this, nIndex, dx, dy);
}

// Rotation is forbidden again after the base has applied the set, since the set may carry edit
// properties that allow it.
void CODImageComponent::ApplyProperties(const CODPropertySet* pProps)
{
    CODPointComponent::ApplyProperties(pProps);
    ForbidRotating();
}

void CODImageComponent::PurgeImageCache()
{
    // No cache is left at exit, and then there is nothing to purge.
    if (CODImageCache* pCache = CODImageCache::GetGlobal())
        pCache->Purge();
}

// ---- Drawing

void CODImageComponent::DrawContents(CDC* pDC)
{
    int nCount = GetVertexCount();
    const POINT* pPoints = GetDrawingPoints();
    // While being tracked the component shows just its outline, which spares stretching the
    // picture at each move.
    if (GetTrackingFlag()) {
        if (nCount > 0)
            pDC->Polygon(pPoints, nCount);
        return;
    }
    if (nCount < 4 || !m_pEntry || m_pEntry->GetPicture().IsEmpty())
        return;
    const CODDib& picture = m_pEntry->GetPicture();
    // Vertices 0 and 2 are opposite corners. The spans keep their sign, so a rectangle whose
    // corners have changed sides gives a negative size and a mirrored picture.
    int x = pPoints[0].x, width = Span(pPoints[0].x, pPoints[2].x);
    int y = pPoints[0].y, height = Span(pPoints[0].y, pPoints[2].y);
    // With an inverted axis the drawing starts at vertex 2 and runs back, which keeps the picture
    // upright: for y values 10 and 60, y becomes 60 and the height -50.
    if (IsYAxisInverted(pDC)) {
        y = pPoints[2].y;
        height = Span(pPoints[2].y, pPoints[0].y);
    }
    int nPictureWidth = int(picture.GetWidth()), nPictureHeight = int(picture.GetHeight());
    if (GetTransparent()) {
        if (!m_pSprite)
            m_pSprite = std::make_unique<CODSprite>(&m_pEntry->GetPicture(), GetTransparencyColor());
        m_pSprite->Draw(pDC, x, y, width, height, 0, 0, nPictureWidth, nPictureHeight);
        return;
    }
    // HALFTONE stretching needs the brush origin set after the mode, or its pattern is misaligned.
    // Both old values are put back because the context belongs to the caller.
    int nOldMode = pDC->SetStretchBltMode(HALFTONE);
    CPoint oldOrigin = pDC->SetBrushOrg(x, y);
    pDC->StretchDIBits(x, y, width, height, 0, 0, nPictureWidth, nPictureHeight, picture.GetBits(),
        picture.GetBitmapInfo(), DIB_RGB_COLORS, SRCCOPY);
    pDC->SetBrushOrg(oldOrigin);
    pDC->SetStretchBltMode(nOldMode);
}

// ---- Copying and archiving

CODComponent* CODImageComponent::Clone() const
{
    return new CODImageComponent(*this);
}

void CODImageComponent::Serialize(CArchive& ar)
{
    PurgeImageCache();
    if (ar.IsStoring()) {
        // Checked before the first write, so a component without a picture leaves no partial
        // record behind.
        if (!m_pEntry || m_pEntry->GetPicture().IsEmpty())
            AfxThrowArchiveException(CArchiveException::genericException);
        ar << kImageSchema;
        m_pEntry->Serialize(ar);
        ar << DWORD(m_bIcon ? 1 : 0);
        CODPointComponent::Serialize(ar);
        return;
    }
    DWORD dwSchema;
    ar >> dwSchema;
    // Read into a local entry, so an exception while reading these fields leaves the component's
    // present picture in place.
    SmartPtr<CODImageEntry> pEntry(new CODImageEntry);
    pEntry->Serialize(ar);
    DWORD dwTransparent = 0, dwIcon = 0, dwColour = kMagenta;
    // The fields depend on the schema: 1 holds the transparent flag and the colour, 2 holds the
    // flag, the icon mark and the colour, and 3 holds the icon mark alone. The order of these
    // three tests is the order in the record.
    if (dwSchema < 3)
        ar >> dwTransparent;
    if (dwSchema >= 2)
        ar >> dwIcon;
    if (dwSchema < 3)
        ar >> dwColour;
    m_pEntry = Shared(pEntry);
    m_bIcon = dwIcon != 0;
    m_pSprite.reset();
    CODPointComponent::Serialize(ar);
    // Older records hold the two settings as plain values, so they are turned into properties
    // here, once the base has read its own part.
    if (dwSchema < 3) {
        CODBoolProperty transparent(OD_PROP_TRANSPARENT_BITMAP, dwTransparent != 0);
        CODDWordProperty colour(OD_PROP_TRANSPARENCY_COLOR, dwColour);
        AddProperty(&transparent);
        AddProperty(&colour);
    }
}
