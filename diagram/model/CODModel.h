#pragma once
// The document side of a diagram. One object is at once the root component (the canvas: its bounds,
// the top-level components as children, the model-wide properties), the subject its views observe,
// the generator of component identifiers with the map from identifier to component, the graph view of
// its symbols and links, and the owner of the command history, the page settings, the spatial index
// over the top-level components and an optional background component.
#include "diagram/components/page/CODPageSettings.h"
#include "diagram/edit/commands/MvcTransactionModel.h"
#include "diagram/model/CODBoundsChanges.h"
#include "diagram/model/CODBspTree.h"
#include "diagram/model/CODComponent.h"
#include "diagram/model/IODGraph.h"
#include "diagram/model/IODIdGenerator.h"
#include "diagram/model/IPropertyNotifySink.h"
#include "diagram/model/MvcPresentationModel_T.h"
#include "diagram/properties/CODEditProperties.h"
#include "platform/base/CMap.h"
#include "platform/base/PointerMap.h"
#include "platform/ui/WinUser.h"
#include <functional>
#include <memory>

class CODDib;
class CODWndComponent;

// The graph face counts on the root component's count.
class CODGraphFace : public IODGraph {
public:
    ULONG AddRef() override;
    ULONG Release() override;

protected:
    virtual CODComponent* GetGraphRoot() = 0;
};

class CODModel : public MvcPresentationModel_T<CODComponent>, public IODIdGenerator, public CODGraphFace {
    DECLARE_SERIAL(CODModel)

public:
    // Empty, 1000 x 1000, white, unmodified.
    CODModel();
    ~CODModel() override;

    // The root component's ids, the subject's, then IODGraph.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;

    // ---- Model-wide state
    // Removes every component, forgets the history and the background, and gives the defaults back.
    virtual void ResetModel();
    // base plus the first free number ("Box1"); only top-level names count.
    virtual void MakeUniqueName(LPCTSTR lpszBase, CString& strName);
    BOOL IsModified() const override { return m_bModified; }
    virtual void SetModified(BOOL bModified) { m_bModified = bModified; }
    virtual BOOL IsDesignMode();
    virtual void SetDesignMode(BOOL bDesignMode);
    // The edit permissions of the model's property 40 (0, 1 and 1 without it).
    virtual BOOL GetEditReadOnly();
    virtual void SetEditReadOnly(BOOL bValue);
    virtual BOOL GetCanSelect();
    virtual void SetCanSelect(BOOL bValue);
    virtual BOOL GetCanEditProps();
    virtual void SetCanEditProps(BOOL bValue);
    // Whether labels may be picked on their own (property 50).
    void SetCanSelectLabels(BOOL bValue);
    BOOL GetCanSelectLabels();
    COLORREF GetBackgroundColor();
    void SetBackgroundColor(COLORREF color);
    CODComponent* GetBackgroundComponent() const { return m_pBackground; }
    BOOL IsBackgroundShared() const { return m_bBackgroundShared; }
    // Shared: the model holds one reference; otherwise it owns the component. Passing the current
    // background again keeps it.
    void SetBackgroundComponent(CODComponent* pComp, BOOL bShared);
    BOOL IsDragSourceActive() const { return m_bDragSourceActive; }
    void SetDragSourceActive(BOOL bActive) { m_bDragSourceActive = bActive; }
    BOOL IsDropReceived() const { return m_bDropReceived; }
    void SetDropReceived(BOOL bReceived) { m_bDropReceived = bReceived; }

    // A model nested in another keeps its components' ids in its own map: the generator above knows
    // only the model (a chain of nested models would otherwise list each component once for every
    // model above it, and renumber it under the map that holds it).
    DWORD AssignIds(IODIdGenerator* pGen) override { return AssignOwnId(pGen); }
    BOOL ReleaseIds(IODIdGenerator* pGen) override { return pGen && pGen->Unregister(this); }

    // ---- Canvas (the root's bounds)
    CSize SetCanvasSize(const CSize& size);
    CPoint SetCanvasOrigin(const CPoint& origin);
    // Only the canvas's left and top edges move; the components stay.
    CPoint SetOrigin(int x, int y) override;
    // The whole canvas moves (the components stay); answers the new origin.
    CPoint OffsetOrigin(int dx, int dy) override;

    // ---- Page settings
    CODPageSettings& GetPageSettings() { return m_pageSettings; }
    // Copies the caller frees; the settings may first switch to a usable printer (marking the model).
    void GetPageSetup(PAGESETUPDLG& psd);
    void SetPageSetup(const PAGESETUPDLG& psd);
    void SetupPrintInfo(PRINTDLG& pd);
    void ConvertPageUnits(WORD nMeasureUnit);

    // ---- Identifiers
    DWORD NewId() override;
    BOOL Register(DWORD id, CODComponent* pComp) override;
    // Only an entry that maps to the component itself is removed: another component holding the same
    // number stays findable.
    BOOL Unregister(CODComponent* pComp) override;
    BOOL UnregisterId(DWORD id) override;
    CODComponent* FindComponent(DWORD id) const override;
    int GetIdCount() const { return int(m_ids.Size()); }

    // ---- Graph face
    DWORD GetId() const override { return CODComponent::GetId(); }
    IODNode* GetNode(DWORD id) override;
    IODEdge* GetEdge(DWORD id) override;

    // ---- Tab order of the top-level components with Tabstop (390) and Tabindex (400)
    CODComponent* GetNextTabComponent(int nTabIndex);
    CODComponent* GetPrevTabComponent(int nTabIndex);
    // The first top-level window component whose window is the window or holds it; null when none.
    CODWndComponent* FindWndComponent(HWND hWnd);

    // ---- Turns that last a while
    // A component turned for a while (a text turned upright while it is edited in place, or the
    // component that holds it) is written without the turn: the angle (tenths of a degree) is taken
    // back while the model is stored. 0 ends it, and so does the component's destruction.
    static void SetPassingTurn(const CODComponent* pComp, int nAngle);

    // ---- Operations on sets of components (CODModel.Operations.cpp, CODModel.Arrange.cpp). A set is
    // walked in its order; the operations that accept a null set say so. Each operation that changes
    // something marks the model modified (renaming and setting text excepted); the commands that call
    // them undo them and tell the views.
    // The union of the members' bounds; FALSE for no members.
    static BOOL GetComponentsBox(const CODComponentSet* pComps, CRect& box);
    // Placement within the canvas (the root's bounds; its edges count as inside).
    BOOL CanPlaceAt(const CPoint& origin, CODComponent* pComp);
    BOOL CanMoveBy(const CODComponentSet* pComps, int dx, int dy);
    // Corrects the place or offset so that the box (the rectangle, or the members' union) stays on the
    // canvas; FALSE, nothing changed, when it cannot fit at all.
    BOOL ConstrainPlacement(const CODComponentSet* pComps, int& x, int& y, const CRect* pRect);
    BOOL ConstrainMoveOffset(const CODComponentSet* pComps, int& dx, int& dy, const CRect* pRect);
    BOOL ConstrainPoints(CODComponent* pComp, POINT* pPoints, int nCount);
    // Moving and reshaping keep connections: moved symbols deliver their events through one map.
    void MoveComponents(const CODComponentSet* pComps, int dx, int dy);
    void RotateComponents(const CODComponentSet* pComps, int nAngle, int nAspectX, int nAspectY);
    void ScaleComponents(const CODComponentSet* pComps, float sx, float sy, int nHandle);
    // 0 top, 1 middle, 2 bottom, 3 left, 4 centre, 5 right, to the last member. Null: nothing.
    void AlignComponents(const CODComponentSet* pComps, int nKind);
    // How far rc moves to align with rcRef: 0 top, 1 middle, 2 bottom, 3 left, 4 centre, 5 right.
    static CSize AlignOffset(const CRect& rcRef, const CRect& rc, int nKind);
    // 0 to front, 1 to back, 2 forward one step, 3 backward one step. Null: nothing.
    void OrderComponents(const CODComponentSet* pComps, int nKind);
    // Null, or fewer members than needed (2, or 3 to space evenly): nothing.
    void SetVerticalSpacing(const CODComponentSet* pComps, int nGap);
    void SpaceEvenlyVertically(const CODComponentSet* pComps);
    void SetHorizontalSpacing(const CODComponentSet* pComps, int nGap);
    void SpaceEvenlyHorizontally(const CODComponentSet* pComps);
    void SetWidths(const CODComponentSet* pComps, int nWidth, int nHandle);
    void SetHeights(const CODComponentSet* pComps, int nHeight, int nHandle);
    void SetSizes(const CODComponentSet* pComps, const CSize& size, int nHandle);
    // The members that may be grouped leave the model for the group, which takes their place at the
    // index (appended when negative). Null: nothing.
    void GroupComponents(const CODComponentSet* pComps, CODComponent* pGroup, int nIndex);
    // A top-level group's children return to the model where the group was, or at their mapped indexes.
    void UngroupComponents(CODComponent* pGroup, CMap<CODComponent*, CODComponent*, int, int>* pIndexMap);
    void InsertVertex(const CODComponentSet* pComps, int nIndex, const CPoint& pt);
    void DeleteVertex(const CODComponentSet* pComps, int nIndex);
    void MoveVertex(const CODComponentSet* pComps, int nIndex, int dx, int dy);
    // The property's masked values on every member.
    void ApplyProperty(const CODComponentSet* pComps, const CODProperty* pProp, DWORD dwMask);
    void SetLineColor(const CODComponentSet* pComps, COLORREF color);
    void SetLineWidth(const CODComponentSet* pComps, int nWidth);
    void SetLineStyle(const CODComponentSet* pComps, int nStyle);
    void SetFillColor(const CODComponentSet* pComps, COLORREF color);
    void SetFillStyle(const CODComponentSet* pComps, int nStyle);
    void SetFillHatch(const CODComponentSet* pComps, int nHatch);
    void SetFillPattern(const CODComponentSet* pComps, std::shared_ptr<CODDib> pPattern);
    void SetFontName(const CODComponentSet* pComps, LPCTSTR lpszFaceName);
    void SetFontSize(const CODComponentSet* pComps, int nPoints);
    void SetFontColor(const CODComponentSet* pComps, COLORREF color);
    void SetFontWeight(const CODComponentSet* pComps, int nWeight);
    void SetFontItalic(const CODComponentSet* pComps, BOOL bItalic);
    void SetFontUnderline(const CODComponentSet* pComps, BOOL bUnderline);
    void SetFontStrikeout(const CODComponentSet* pComps, BOOL bStrikeout);
    BOOL RenameComponent(CODComponent* pComp, LPCTSTR lpszName);
    // Every text of the set gets the text and a box fitted around its centre.
    void SetComponentText(const CODComponentSet* pComps, LPCTSTR lpszText);
    // The top-level components lying wholly inside the rectangle, in drawing order; answers the count.
    int GetComponentsInRect(CODComponentSet& comps, const CRect& rc);
    // Those whose bounds touch the rectangle, likewise.
    int GetComponentsIntersectingRect(CODComponentSet& comps, const CRect& rc);
    // Appends the top-level components whose regions are hit at the point within the tolerance, then
    // sorts the whole set into drawing order; answers the count.
    int GetComponentsAtPoint(CODComponentSet& comps, int x, int y, int nTolerance);

    // ---- Notification
    // Tells the views with an update command carrying the code and the components.
    void SendUpdate(const CODComponentSet* pComps, int nCode);
    void SendComponentUpdate(CODComponent* pComp, int nCode);
    // Tells the views; then the bounds changes they were told of are forgotten.
    void UpdateAllObservers(IObserver* pSender, IMessage* pHint) override;
    // The top-level components whose bounds changed since the views were last told, with the bounds
    // they had then.
    const CODBoundsChanges& GetBoundsChanges() const { return m_boundsChanges; }

    // ---- Root component
    IODIdGenerator* GetIdGenerator() const override;
    CODBspTree* GetBspTree() const override;
    int InsertChild(CODComponent* pChild, int nIndex) override;
    BOOL AppendChildren(const CODComponentSet* pChildren) override;
    // Any index outside the children raises CInvalidArgException.
    int RemoveChild(int nIndex) override;
    BOOL RemoveChildComponent(CODComponent* pComp);
    void OnChildAdded(CODComponent* pChild) override;
    void OnChildRemoved(CODComponent* pChild) override;
    void InitChildEditProperties(CODComponent* pChild) override;
    void OnPropertyChanged(CODProperty* pProp) override;
    void PushTransform() override { }
    void PopTransform() override { }
    int CollectAtPoint(const CPoint& pt, CODComponentSet& comps, int nTolerance) override;
    // The canvas as one polygon.
    void BuildRegion(CODRgn& rgn) override;
    void OnChildRegionChanged(CODComponent*) override { }
    void Serialize(CArchive& ar) override;

    // A model read from a file whose canvas, background or components reach farther from 0 than this
    // is refused (CArchiveException) before any view sees it; 0, as made, takes any distance.
    void SetLargestLoadedCoordinate(int nLargest) { m_nLargestLoaded = nLargest; }
    // Why the last model read was refused for how far it reaches or for a background joined to its
    // links, said as to a person; empty when it was not refused so.
    const CString& GetLoadProblem() const { return m_strLoadProblem; }
    // The edge of the canvas, the background or a component at any depth that lies farthest from 0 (the
    // first of equals): how far a file of the model reaches, as a read of it measures.
    LONG GetFarthestEdge();

protected:
    CODComponent* GetGraphRoot() override { return this; }
    // Notes the bounds the child was filed under before it is filed again.
    void OnChildGeometryChanged(CODComponent* pChild) override;
    // The model's region is the canvas and a rectangle around each child's: only its bounds are asked
    // for, and the children's polygons gathered here would copy the chart.
    void AddChildRegion(const CODRgn& rgnChild) override { m_rgn.AddOutline(rgnChild); }

private:
    class CPassingTurnsTakenBack;
    void ResetDefaultEditProperties();
    void ResetSpatialIndex();
    // Lets go of the background as the shared flag says.
    void DropBackground();
    CODEditProperties* GetEditProperty(int nId);
    void ChangeEditFlag(DWORD dwMask, BOOL bValue);
    // Where the canvas, the background or a component reaches farther than m_nLargestLoaded; empty when
    // nothing does.
    CString FarReach();
    // Each edge of the canvas, the background and every component at any depth, with what it belongs
    // to ("Its canvas" first), until the visitor answers false.
    void VisitEdges(const std::function<bool(const char* what, LONG edge)>& visit);
    // The background (or a symbol in it) lists a connection, or a connection of the chart names one of
    // its ports: it takes part in links, which a background never does.
    bool IsBackgroundJoined();

    BOOL m_bUniqueNameCheck = TRUE;
    BOOL m_bModified = FALSE;
    CODComponent* m_pBackground = nullptr;
    BOOL m_bBackgroundShared = FALSE;
    PointerMap<CODComponent*, DWORD> m_ids;
    CODPageSettings m_pageSettings;
    MvcTransactionModel m_history;
    BOOL m_bDragSourceActive = FALSE;
    BOOL m_bDropReceived = FALSE;
    mutable CODBspTree m_bspTree;
    CODBoundsChanges m_boundsChanges;
    int m_nNotifying = 0; // nested UpdateAllObservers
    CCArray_T<IPropertyNotifySink*, IPropertyNotifySink*> m_sinks;
    int m_nLargestLoaded = 0;
    CString m_strLoadProblem;
};
