#pragma once
// The document side of a diagram. One object is at once the root component (the canvas: its bounds,
// the top-level components as children, the model-wide properties), the subject its views observe,
// the generator of component identifiers with the map from identifier to component, the graph view of
// its symbols and links, and the owner of the command history, the page settings, the spatial index
// over the top-level components and an optional background component.
#include "diagram/components/page/CODPageSettings.h"
#include "diagram/edit/commands/MvcTransactionModel.h"
#include "diagram/model/CODBspTree.h"
#include "diagram/model/CODComponent.h"
#include "diagram/model/IODGraph.h"
#include "diagram/model/IODIdGenerator.h"
#include "diagram/model/IPropertyNotifySink.h"
#include "diagram/model/MvcPresentationModel_T.h"
#include "diagram/properties/CODEditProperties.h"
#include <unordered_map>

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
    int GetIdCount() const { return int(m_ids.size()); }

    // ---- Graph face
    DWORD GetId() const override { return CODComponent::GetId(); }
    IODNode* GetNode(DWORD id) override;
    IODEdge* GetEdge(DWORD id) override;

    // ---- Tab order of the top-level components with Tabstop (390) and Tabindex (400)
    CODComponent* GetNextTabComponent(int nTabIndex);
    CODComponent* GetPrevTabComponent(int nTabIndex);

    // ---- Queries over the top-level components through the spatial index. Each sorts the set into
    // drawing order (bottom first) and answers its count. The rectangle queries replace the set's
    // contents; the point query appends its hits.
    int GetComponentsIntersectingRect(CODComponentSet& comps, const CRect& rc);
    // Candidates around the point kept when their region is hit within the tolerance.
    int GetComponentsAtPoint(CODComponentSet& comps, int x, int y, int nTolerance);

    // ---- Turns that last a while
    // A component turned for a while (a text turned upright while it is edited in place, or the
    // component that holds it) is written without the turn: the angle (tenths of a degree) is taken
    // back while the model is stored. 0 ends it. A component is looked up only while it is in the tree
    // being stored, so a key left behind is never followed.
    static void SetPassingTurn(const CODComponent* pComp, int nAngle);

    // ---- Notification
    // Tells the views with an update command carrying the code and the components.
    void SendUpdate(const CODComponentSet* pComps, int nCode);
    void SendComponentUpdate(CODComponent* pComp, int nCode);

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

protected:
    CODComponent* GetGraphRoot() override { return this; }

private:
    class CPassingTurnsTakenBack;
    void ResetDefaultEditProperties();
    void ResetSpatialIndex();
    // Lets go of the background as the shared flag says.
    void DropBackground();
    CODEditProperties* GetEditProperty(int nId);
    void ChangeEditFlag(DWORD dwMask, BOOL bValue);

    BOOL m_bUniqueNameCheck = TRUE;
    BOOL m_bModified = FALSE;
    CODComponent* m_pBackground = nullptr;
    BOOL m_bBackgroundShared = FALSE;
    std::unordered_map<DWORD, CODComponent*> m_ids;
    CODPageSettings m_pageSettings;
    MvcTransactionModel m_history;
    BOOL m_bDragSourceActive = FALSE;
    BOOL m_bDropReceived = FALSE;
    mutable CODBspTree m_bspTree;
    CCArray_T<IPropertyNotifySink*, IPropertyNotifySink*> m_sinks;
};
