/*
 * Holds one enhanced metafile handle and plays it into the bounds of a four-vertex rectangle.
 * Attaching or copying needs an empty component, while the load methods and reading an archive
 * delete the current metafile first. The frame methods read the metafile's header and turn its
 * hundredths of millimetres into measures or, through a ruler, into logical units. Each component
 * owns its handle alone, so copying a component duplicates the metafile and the destructor deletes
 * it.
 */
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/page/CODMeasure.h"
#include "diagram/components/pictures/ODRectangleVertices.h"
#include "diagram/edit/CODRuler.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CEnhMetaFile.h"
#include "platform/sys/ModuleResource.h"
#include <algorithm>
#include <cstdint>
#include <vector>

IMPLEMENT_SERIAL(CODMetafileComponent, CODPointComponent, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr DWORD kMetafileSchema = 1;
constexpr UINT kMetafileNameId = 22141; // "Metafile"
constexpr float kHundredthsPerMillimetre = 100.0f;

// A logical length truncated to an int; lengths beyond the int range (a frame from a file may say
// anything) stop at its ends.
LONG Truncated(float fLogical)
{
    // Only NaN differs from itself. It has to be caught here, because clamp would pass it on and
    // converting it to an integer is undefined.
    if (!(fLogical == fLogical))
        return 0;
    // The upper bound is the largest float below 2^31. INT32_MAX itself would round up to
    // 2147483648 as a float, which no longer fits a 32-bit LONG.
    return LONG(std::clamp(fLogical, float(INT32_MIN), 2147483520.0f));
}

} // namespace

CODMetafileComponent::CODMetafileComponent() = default;

CODMetafileComponent::CODMetafileComponent(const CODMetafileComponent& src)
    : CODPointComponent(src)
    , m_hMetafile(src.m_hMetafile ? CopyEnhMetaFile(src.m_hMetafile, nullptr) : nullptr)
{
}

CODMetafileComponent& CODMetafileComponent::operator=(const CODMetafileComponent& src)
{
    // Without this test, self-assignment would delete the very metafile that is copied next.
    if (this == &src)
        return *this;
    DeleteMetafile();
    m_hMetafile = src.m_hMetafile ? CopyEnhMetaFile(src.m_hMetafile, nullptr) : nullptr;
    CODPointComponent::operator=(src);
    return *this;
}

CODMetafileComponent::~CODMetafileComponent()
{
    DeleteMetafile();
}

BOOL CODMetafileComponent::Create(const RECT& rect)
{
    const POINT corners[4] = { { rect.left, rect.top }, { rect.right, rect.top }, { rect.right, rect.bottom },
        { rect.left, rect.bottom } };
    SetVertices(corners, 4);
    CODLineProperties line;
    CODFillProperties fill;
    SetProperty(&line);
    SetProperty(&fill);
    return FinishCreate(kMetafileNameId);
}

BOOL CODMetafileComponent::CreateDefault()
{
    return Create(RECT { 0, 0, 100, 100 });
}

BOOL CODMetafileComponent::AttachMetafile(HENHMETAFILE hMetafile)
{
    // A handle already held is refused rather than overwritten, since overwriting would lose the
    // last reference to it.
    if (!hMetafile || m_hMetafile)
        return FALSE;
    m_hMetafile = hMetafile;
    return TRUE;
}

BOOL CODMetafileComponent::CopyMetafile(HENHMETAFILE hMetafile)
{
    if (!hMetafile || m_hMetafile)
        return FALSE;
    // The copy is made before the vertices are touched, so a failing copy leaves the component as
    // it was.
    HENHMETAFILE hCopy = CopyEnhMetaFile(hMetafile, nullptr);
    if (!hCopy)
        return FALSE;
    AllocateVertices(4);
    m_hMetafile = hCopy;
    return TRUE;
}

BOOL CODMetafileComponent::LoadMetafile(LPCTSTR lpszFileName)
{
    DeleteMetafile();
    m_hMetafile = GetEnhMetaFile(lpszFileName);
    return m_hMetafile != nullptr;
}

BOOL CODMetafileComponent::LoadMetafileResource(UINT nId, HINSTANCE hModule)
{
    DeleteMetafile();
    DWORD nSize = 0;
    const BYTE* pBytes = LockResourceBytes(hModule, nId, "Metafile", nSize);
    if (!pBytes)
        return FALSE;
    // The new metafile is built from the bytes as an object of its own, so the component does not
    // depend on the resource staying locked.
    m_hMetafile = SetEnhMetaFileBits(nSize, pBytes);
    return m_hMetafile != nullptr;
}

BOOL CODMetafileComponent::LoadMetafileResource(UINT nId)
{
    return LoadMetafileResource(nId, AfxGetResourceHandle());
}

BOOL CODMetafileComponent::DeleteMetafile()
{
    if (!m_hMetafile)
        return 0;
    BOOL bResult = DeleteEnhMetaFile(m_hMetafile);
    // The member is cleared once the handle is deleted, so a later call or the destructor does not
    // delete it a second time.
    if (bResult == 1)
        m_hMetafile = nullptr;
    return bResult;
}

UINT CODMetafileComponent::GetHeader(ENHMETAHEADER* pHeader, UINT nSize) const
{
    return GetEnhMetaFileHeader(m_hMetafile, nSize, pHeader);
}

int CODMetafileComponent::GetDescription(CString& strDescription) const
{
    // Called with no buffer, the function answers the length needed. The text holds two strings
    // separated by a null, so the assignment below stops after the first, while the returned
    // length covers both.
    UINT nLength = m_hMetafile ? GetEnhMetaFileDescription(m_hMetafile, 0, nullptr) : 0;
    if (nLength == 0)
        return 0;
    // The extra zero byte ends the text even if the copied description lacks a terminator.
    std::vector<char> buffer(size_t(nLength) + 1, '\0');
    GetEnhMetaFileDescription(m_hMetafile, nLength + 1, buffer.data());
    strDescription = buffer.data();
    return int(nLength);
}

BOOL CODMetafileComponent::GetFrameSize(CODMeasure& width, CODMeasure& height) const
{
    ENHMETAHEADER header;
    if (!m_hMetafile || !GetHeader(&header, sizeof(header)))
        return FALSE;
    const RECTL& frame = header.rclFrame;
    // The subtraction is done in 64 bits because a frame read from a file may have edges whose
    // difference overflows a LONG. A frame from 0 to 21000 gives 210 mm.
    width.SetValue(OD_MILLIMETERS, float(int64_t(frame.right) - frame.left) / kHundredthsPerMillimetre);
    height.SetValue(OD_MILLIMETERS, float(int64_t(frame.bottom) - frame.top) / kHundredthsPerMillimetre);
    return TRUE;
}

BOOL CODMetafileComponent::GetFrameRect(const CODRuler* pRuler, RECT& rect) const
{
    ENHMETAHEADER header;
    if (!m_hMetafile || !pRuler || !GetHeader(&header, sizeof(header)))
        return FALSE;
    // Converts one frame edge at a time, so the rectangle keeps the frame's offset as well as its
    // size. An edge at 2540 becomes 25.4 mm before the ruler scales it for its axis.
    auto logical = [&](LONG hundredths, BOOL bVertical) {
        float fLogical = 0.0f;
        pRuler->MeasureToLogical(CODMeasure(OD_MILLIMETERS, float(hundredths) / kHundredthsPerMillimetre), fLogical,
            bVertical);
        return Truncated(fLogical);
    };
    const RECTL& frame = header.rclFrame;
    rect = RECT { logical(frame.left, FALSE), logical(frame.top, TRUE), logical(frame.right, FALSE),
        logical(frame.bottom, TRUE) };
    return TRUE;
}

BOOL CODMetafileComponent::FitToFrame(const CODRuler* pRuler)
{
    CODMeasure width(OD_MILLIMETERS), height(OD_MILLIMETERS);
    if (!pRuler || !GetFrameSize(width, height))
        return FALSE;
    float cx = 0.0f, cy = 0.0f;
    // Width and height go through the ruler separately because its scale is asked for per axis.
    // The results are rounded here, whereas GetFrameRect truncates, so the two can differ by a
    // unit.
    pRuler->MeasureToLogical(width, cx, FALSE);
    pRuler->MeasureToLogical(height, cy, TRUE);
    ResizeTo(CSize(RoundToInt(cx), RoundToInt(cy)), 8);
    return TRUE;
}

BOOL CODMetafileComponent::SetRect(const RECT& rect)
{
    if (GetVertexCount() != 4)
        return FALSE;
    const POINT corners[4] = { { rect.left, rect.top }, { rect.right, rect.top }, { rect.right, rect.bottom },
        { rect.left, rect.bottom } };
    SetVertices(corners, 4);
    UpdateRegion(FALSE);
    return TRUE;
}

int CODMetafileComponent::OffsetVertex(int nIndex, int dx, int dy)
{
    return ODOffsetRectangleVertex(*this, nIndex, dx, dy);
}

void CODMetafileComponent::DrawContents(CDC* pDC)
{
    // The rectangle is drawn first so that the metafile lies on top of its fill. While tracking,
    // the playback is skipped and the rectangle alone stands for the picture.
    CRect bounds = GetBounds();
    pDC->Rectangle(&bounds);
    if (!GetTrackingFlag() && m_hMetafile)
        pDC->PlayMetaFile(m_hMetafile, &bounds);
}

CODComponent* CODMetafileComponent::Clone() const
{
    return new CODMetafileComponent(*this);
}

void CODMetafileComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CODPointComponent::Serialize(ar);
        // A call without a buffer answers the size. Without a metafile it is written as 0 and no
        // block follows, which the loading branch takes as the end of the record.
        UINT nSize = m_hMetafile ? GetEnhMetaFileBits(m_hMetafile, 0, nullptr) : 0;
        ar << kMetafileSchema << DWORD(nSize);
        if (nSize > 0) {
            std::vector<BYTE> bytes(nSize);
            GetEnhMetaFileBits(m_hMetafile, nSize, bytes.data());
            ar.Write(bytes.data(), nSize);
        }
        return;
    }
    // The old metafile goes before anything is read, so neither a record of size 0 nor an archive
    // error leaves it behind in the component.
    DeleteMetafile();
    CODPointComponent::Serialize(ar);
    DWORD dwSchema, nSize;
    ar >> dwSchema >> nSize;
    if (nSize == 0)
        return;
    // The size is checked against the bytes left before the block is allocated.
    ar.CheckBytesLeft(nSize);
    std::vector<BYTE> bytes(nSize);
    if (ar.Read(bytes.data(), nSize) != nSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // This rejects bytes that are no enhanced metafile by answering null, which is turned into an
    // archive error so that the load does not carry on with a damaged record.
    m_hMetafile = SetEnhMetaFileBits(nSize, bytes.data());
    if (!m_hMetafile)
        AfxThrowArchiveException(CArchiveException::genericException);
}
