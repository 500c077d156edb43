/*
 * Holds the mapping that conversions and drawing read; each setter swaps in a value and answers
 * the old one, and the fixed modes leave both extents untouched.
 */
#include "diagram/view/mvc/ILogCoordinatesImpl.h"
#include "platform/gdi/GdiTypes.h"

int ILogCoordinatesImpl::GetYAxisDirection()
{
    switch (m_nMapMode) {
    case MM_LOMETRIC:
    case MM_HIMETRIC:
    case MM_LOENGLISH:
    case MM_HIENGLISH:
    case MM_TWIPS:
        return -1;
    default:
        break;
    }
    // Opposite signs turn the axis over: a window height of -1 over a viewport height of 1 gives
    // -1, while two negative heights cancel out and give 1.
    bool bOpposite = (m_sizeLogExt.cy < 0 && m_sizeViewportExt.cy > 0) || (m_sizeLogExt.cy > 0 && m_sizeViewportExt.cy < 0);
    return bOpposite ? -1 : 1;
}

CPoint ILogCoordinatesImpl::SetLogOrigin(int x, int y)
{
    CPoint ptOld = m_ptLogOrigin;
    m_ptLogOrigin = CPoint(x, y);
    return ptOld;
}

int ILogCoordinatesImpl::SetMapMode(int nMapMode)
{
    int nOld = m_nMapMode;
    m_nMapMode = nMapMode;
    return nOld;
}

CSize ILogCoordinatesImpl::SetViewportExtent(const CSize& size)
{
    CSize old = m_sizeViewportExt;
    if (!IsFixedScale())
        m_sizeViewportExt = size;
    return old;
}

CSize ILogCoordinatesImpl::SetLogExtent(const CSize& size)
{
    CSize old = m_sizeLogExt;
    if (!IsFixedScale())
        m_sizeLogExt = size;
    return old;
}

BOOL ILogCoordinatesImpl::IsFixedScale() const { return m_nMapMode != MM_ISOTROPIC && m_nMapMode != MM_ANISOTROPIC; }

CRect ILogCoordinatesImpl::GetLogBounds()
{
    CSize size = GetLogSize();
    // GetLogSize may answer a negative height: origin (0, 0) with size (100, -50) becomes (0, -50,
    // 100, 0).
    CRect rc(m_ptLogOrigin, size);
    rc.NormalizeRect();
    return rc;
}
