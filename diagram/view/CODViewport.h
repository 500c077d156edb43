#pragma once
// The diagram's view of one model in a window: it maps the model's logical units to the window (zoom,
// scrolling over the model's bounds, a y axis up or down), draws the background, grid, page bounds,
// components and selection handles of what needs repainting, repaints what the model's commands
// changed, answers the controller's hit tests, shows tracker outlines, cuts the model into printer
// pages and renders it off screen. It owns its editing controller, its ruler object and the default
// properties that new components receive.
#include "diagram/base/CODComponentSet.h"
#include "diagram/components/page/CODMeasure.h"
#include "diagram/view/mvc/MvcViewport.h"

class CFile;
class CMetaFileDC;
class SECDib;
class CPrintInfo;
class CODComponent;
class CODComponentSetTracker;
class CODPortComponent;
class CODController;
class CODModel;
class CODRuler;

class CODViewport : public MvcViewport {
public:
    CODViewport();
    ~CODViewport() override;

    // ---- Settings the controller and the program read and change
    BOOL m_bAngleSnap = TRUE;
    BOOL m_bSnapToGrid = TRUE;
    BOOL m_bGridVisible = TRUE;
    CODMeasure m_horzGridSpacing;
    CODMeasure m_vertGridSpacing;
    COLORREF m_crGridColor = 0;
    // 0: a dragged rectangle selects what lies wholly inside it; 1: what it touches.
    int m_nRubberBandMode = 0;
    BOOL m_bPagesVisible = FALSE;
    int m_nMinZoom = 5; // percent
    int m_nMaxZoom = 1500;
    int m_nZoomStep = 25;
    // A logical point the controller keeps here (button-down, placing components).
    CPoint m_ptRemembered;

    CODModel* GetODModel() const;
    // The controller as the editing controller, or null.
    CODController* GetODController() const;
    CODRuler* GetRuler() const { return m_pRuler; }
    int GetHitTolerance() const { return m_nHitTolerance; }
    CSize GetHandleSize() const { return CSize(m_nHandleHalfWidth, m_nHandleHalfHeight); }
    int GetPageWidth() const { return m_nPageWidth; }
    int GetPageHeight() const { return m_nPageHeight; }

    // ---- Default properties (owned)
    CODPropertySet* GetDefaultProperties() { return &m_defaultProperties; }
    void ApplyDefaultProperties(CODComponent* pComp);
    void ApplyDefaultPropertiesToSet(const CODComponentSet* pComps);
    // Replaces the list by clones of the collection's members, in order.
    void SetDefaultProperties(const CODPropertySet* pProps);

    // ---- MVC overrides
    void Draw(CDC* pDC) override;
    // The controller's rubber shape, which the painting covered, is drawn again over it.
    void PostPaint(CDC* pDC) override;
    // SetupDC with zoom.
    void PrepareDC(CDC* pDC) override;
    void OnInitialUpdate() override;
    BOOL CreateController() override;
    CEventFactory* GetEventFactory() override;
    void OnUpdate(ISubject* pSubject, IMessage* pHint) override;
    // The virtual area is the model's bounds.
    CPoint GetVirtualOrigin() override;
    CSize GetVirtualSize() override;
    CPoint SetVirtualOrigin(int x, int y) override;
    CSize SetVirtualSize(int cx, int cy) override;
    int GetYAxisDirection() override { return m_nYAxisDirection; }
    // Changes the zoom only within the limits; answers the visible logical size.
    CSize SetMagnification(int nPercentX, int nPercentY) override;
    // The ruler object follows every change of the mapping.
    int SetMapMode(int nMapMode) override;
    CSize SetViewportExtent(const CSize& size) override;
    CSize SetLogExtent(const CSize& size) override;
    void SetExtents(int nAxis, int nLogical, int nDevice) override;

    // ---- Drawing (CODViewport.Draw.cpp)
    virtual void DrawRect(CDC* pDC, const CRect& rcLogical);
    virtual void DrawBackground(CDC* pDC, const CRect& rcLogical);
    void DrawBackground(CDC* pDC) { DrawBackground(pDC, GetLogBounds()); }
    virtual void DrawBackgroundComponent(CDC* pDC, const CRect& rcLogical);
    virtual COLORREF GetBackgroundColor() { return RGB(128, 128, 128); }
    // The set's members in order, then every top-level window component whether in the set or not (all
    // top-level components in child order without a set).
    virtual void DrawComponents(CDC* pDC, const CODComponentSet* pComps);
    virtual void DrawHandles(CDC* pDC, const CODComponentSet* pSelection, CODComponent* pPrimary, const CRect& rcLogical);
    virtual void GetHandleShape(int x, int y, POINT corners[4]);
    virtual CRect GetToleranceRect(int x, int y);
    // Clips to the model's bounds; the result may be empty.
    virtual void ClipToModel(CRect& rc);
    // Whether a viewport is drawing into its window now (rather than printing or rendering off screen).
    static BOOL IsDrawingWindow();

    // ---- Child windows of window components
    // The component, when it is a window component, makes its window in the viewport's window.
    virtual void CreateComponentWindow(CODComponent* pComp);
    virtual void DestroyComponentWindow(CODComponent* pComp);
    // The same for every descendant (children first, in child order), then the component itself.
    virtual void CreateComponentWindows(CODComponent* pComp);
    virtual void DestroyComponentWindows(CODComponent* pComp);
    // The viewport's window going lets go of the components' windows with it, so that no component
    // keeps the handle of a window destroyed under it.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // ---- Repainting
    void InvalidateAll() { Invalidate(TRUE, FALSE); }
    // Each member's bounds, inflated by the repaint margin, invalidated with erase.
    virtual void InvalidateComponents(const CODComponentSet* pComps);
    void InvalidateComponentBounds(const CODComponentSet* pComps) { InvalidateComponents(pComps); }
    // The union of the members' old and new bounds with the margin, repainted at once; answers it.
    CRect RepaintComponents(const CODComponentSet* pComps);
    // The area, with the bounds the model's changed components had when the views were last told and
    // their bounds now, each with the margin, invalidated with erase as one rectangle.
    void InvalidateBoundsChanges(CRect rcArea);

    // ---- Property scaling
    virtual void ScalePropertiesForDC(CDC* pDC);
    // Scales on a viewport DC at 100 percent.
    virtual void RescaleProperties();

    // ---- Trackers (CODViewport.Track.cpp): outlines in a viewport DC clipped to the drawing area
    virtual BOOL TrackMove(CODComponentSetTracker* pTracker, int dx, int dy);
    virtual void TrackRotate(CODComponentSetTracker* pTracker, int nAngle);
    virtual void TrackScale(CODComponentSetTracker* pTracker, float sx, float sy, int nHandle);
    virtual int TrackMoveVertex(CODComponentSetTracker* pTracker, int nIndex, int dx, int dy);
    virtual void DrawTracker(CODComponentSetTracker* pTracker);
    virtual void EraseTracker(CODComponentSetTracker* pTracker);

    // ---- Hit tests (CODViewport.HitTest.cpp; points in logical units)
    virtual CODComponent* HitTestComponent(int x, int y);
    virtual CODComponent* HitTestVertex(int x, int y, int& nIndex);
    virtual CODComponent* HitTestSegment(int x, int y, int& nIndex);
    // The port nearest the point within the tolerance (device pixels) of the topmost symbol that has
    // one; outside design mode only selectable symbols count.
    CODPortComponent* FindPortAt(int x, int y, int nTolerance);

    // ---- Off-screen rendering (CODViewport.Render.cpp)
    virtual void DrawModel(CDC* pDC);
    virtual BOOL DrawToMetafile(CFile* pFile, LPCTSTR lpszDescription);
    // An open metafile DC with the components and their dependents (the caller closes it and owns
    // the picture), or null.
    virtual CMetaFileDC* CreateComponentsMetafile(const CODComponentSet* pComps);
    // The whole model at 100 percent with its backgrounds and components into the picture, in the
    // colours of the target DC (a screen DC without one). FALSE when the bitmap cannot be made.
    virtual BOOL DrawToDib(SECDib* pDib, CDC* pTargetDC);

    // ---- Coordinates and zoom (CODViewport.Zoom.cpp)
    virtual void SetupDC(CDC* pDC, BOOL bApplyZoom);
    virtual BOOL FitBoundsToModel();
    virtual void SetYAxisDirection(int nDirection) { m_nYAxisDirection = nDirection < 0 ? -1 : 1; }
    virtual void GetAspectRatio(SIZE& aspect);
    virtual void GetVisibleAreaMetric(RECT& rc);
    void ZoomIn(const CPoint& ptDevice);
    void ZoomOut(const CPoint& ptDevice);
    void ZoomToRect(const CRect& rcLogical);
    void ZoomToComponents(const CODComponentSet* pComps);
    void ScrollToComponents(const CODComponentSet* pComps);
    BOOL ConvertToLogical(int nMapMode, int& x, int& y);
    int PointsToLogical(int nPoints, BOOL bVertical);
    int LogicalToPoints(int nLogical, BOOL bVertical);
    float DeviceToInches(int nPixels, BOOL bHorizontal);
    int InchesToDevice(float fInches, BOOL bHorizontal);

    // ---- Grid (CODViewport.Grid.cpp)
    virtual void GetMinGridSpacing(CODMeasure& spacing);
    virtual void GetMaxGridSpacing(CODMeasure& spacing);
    virtual void GetMinGridDeviceSize(SIZE& size);
    virtual void GetMaxGridDeviceSize(SIZE& size);
    virtual void DrawGrid(CDC* pDC, const CRect& rcLogical);
    virtual void DrawAxes(CDC* pDC);
    CPoint SnapToGrid(int x, int y);

    // ---- Pages and printing (CODViewport.Pages.cpp)
    virtual void ComputePageSize();
    int CountPages();
    CRect GetPageRect(int nPage);
    virtual BOOL IsPageEmpty(int nPage);
    virtual void DrawPageBounds(CDC* pDC, const CRect& rcLogical);
    virtual BOOL PreparePrinting(CPrintInfo* pInfo);
    virtual void PreparePrintDC(CDC* pDC, CPrintInfo* pInfo);
    virtual void PrintPage(CDC* pDC, CPrintInfo* pInfo);
    virtual void LoadPrinterSettings();
    CRect GetMarginsLogical();
    // The grid steps in logical units (floats), through the ruler: where the controller puts the paste
    // point after placing a component.
    void GetGridStep(float& gx, float& gy);

protected:
    // The repaint margin of the three invalidating operations, in logical units.
    CSize GetRepaintMargin();
    int RepaintInflation(CODComponent* pComp, const CSize& margin);
    // The handle's half size in logical units.
    CSize GetHandleSizeLogical();
    // Whether the controller shows the component's vertices as its handles.
    BOOL ShowsVertices(CODComponent* pComp);
    // A viewport DC prepared with zoom and clipped to the drawing area, for tracker outlines.
    class CTrackerDC;
    // A grid spacing in device pixels at 100 percent.
    CSize GridDeviceSize(const CODMeasure& spacing);
    void UpdateRulerMapping();

private:
    int m_nHitTolerance = 0;
    int m_nHandleHalfWidth = 3;
    int m_nHandleHalfHeight = 3;
    CODPropertySet m_defaultProperties;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    CODRuler* m_pRuler;
    int m_nYAxisDirection = 1;
};
