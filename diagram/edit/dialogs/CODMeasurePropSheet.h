#pragma once
// "Measurements and Size": the canvas size with its unit and the drawing scale, in up to two tabs. The
// sheet is itself a ruler that converts with the values entered in its pages, so that the canvas size
// is shown and read back in the unit and scale being chosen. A third page only carries the viewport's
// mapping for those conversions; it is never shown. Without a page the caller's values for it are
// dropped and its defaults answered.
#include "diagram/edit/IODRuler.h"
#include "platform/base/CSize.h"
#include "platform/ui/dialogs/CPropertySheet.h"

#include <memory>

class CODCanvasSizePage;
class CODCoordinateMappingPage;
class CODDrawingScalePage;

class CODMeasurePropSheet : public CPropertySheet, public IODRuler {
public:
    // Page flags: 0 makes the three pages, otherwise each bit one of them.
    enum { kCanvasSizePage = 0x1, kDrawingScalePage = 0x2, kCoordinateMappingPage = 0x4 };

    explicit CODMeasurePropSheet(UINT nIDCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0, DWORD dwPages = 0);
    explicit CODMeasurePropSheet(LPCTSTR lpszCaption, CWnd* pParent = nullptr, UINT iSelectPage = 0, DWORD dwPages = 0);
    ~CODMeasurePropSheet() override;

    INT_PTR DoModal() override;
    using CPropertySheet::Create;
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = DWORD(-1), DWORD dwExStyle = 0) override;
    // The pages' first values: canvas 0 x 0 in inches; MM_ANISOTROPIC with extents 1000 x 1000.
    void ResetPages();

    void SetMapMode(int nMapMode);
    int GetMapMode() const; // MM_TEXT without the mapping page
    void SetPhysicalExtents(const CSize& size);
    CSize GetPhysicalExtents() const;
    void SetLogicalExtents(const CSize& size);
    CSize GetLogicalExtents() const;
    void SetPositiveYUp(BOOL bUp);
    BOOL GetPositiveYUp() const;
    // The canvas in logical units, shown in the canvas page's unit.
    void SetCanvasSize(const CSize& size);
    CSize GetCanvasSize() const;
    // Unchanged without the drawing scale page.
    void GetDrawingScale(CODMeasure& drawing, CODMeasure& real) const;

    // The ruler of the values entered: the canvas page's unit, the drawing scale page's scale and the
    // mapping page's mapping.
    void SetUnits(WORD nUnit) override;
    WORD GetUnits() const override;
    void SetDrawingScale(const CODMeasure& drawing, const CODMeasure& real) override;
    float GetScaleFactor() const override;
    void GetLogicalUnitSize(CODMeasure& x, CODMeasure& y) const override;

    CODCanvasSizePage* GetCanvasSizePage() const { return m_pCanvasSize.get(); }
    CODDrawingScalePage* GetDrawingScalePage() const { return m_pDrawingScale.get(); }
    CODCoordinateMappingPage* GetCoordinateMappingPage() const { return m_pMapping.get(); }

protected:
    void AddPages();

private:
    void MakePages(DWORD dwPages);

    std::unique_ptr<CODCanvasSizePage> m_pCanvasSize;
    std::unique_ptr<CODDrawingScalePage> m_pDrawingScale;
    std::unique_ptr<CODCoordinateMappingPage> m_pMapping;
};
