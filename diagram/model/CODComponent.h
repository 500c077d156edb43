#pragma once
// The base of every element of a diagram: a node of the component tree with an identifier, typed
// properties, an own transform, a region in model coordinates, and drawing, cloning and archiving.
//
// Ownership. A component is counted: a new one starts at 0, AddRef and Release count on one count
// for every face, and the Release that brings it back to 0 deletes it with its subtree. A parent
// holds one reference on each child. A component that nobody references (a root, a clone not yet
// appended) is owned by whoever made it, which deletes it directly; an AddRef/Release pair on such a
// component deletes it, so code that only borrows an unparented component never counts it.
//
// Geometry. The region, bounds and extent are in model coordinates. Every change of them, at any
// depth, goes through a GeometryChange bracket, so the spatial index of the component's owner (the
// model, GetBspTree) always files its top-level components under their current bounds.
#include "diagram/model/CMvcVisualComponent.h"
#include "diagram/base/CODComponentSet.h"
#include "diagram/properties/CODProperty.h"
#include "diagram/geometry/CODRgn.h"
#include "diagram/properties/CPropertyContainer.h"
#include "diagram/base/SmartPtr.h"
#include "platform/base/CArray.h"
#include "platform/ui/CCmdTarget.h"
#include <climits>
#include <cstdint>
#include <vector>

class CDC;
class CFont;
class CGdiObject;
class CPen;
class CODBspTree;
class CODComponentPosition;
class CODTransform;
class IODIdGenerator;

typedef CArray<CPoint, CPoint> CODPointArray;

class CODComponent : public CCmdTarget,
                     public CMvcVisualComponent,
                     public foundation::CPropertyContainer<IODPropertyContainer, CPropertyNoopAccessor> {
    DECLARE_SERIAL(CODComponent)

public:
    CODComponent();
    // The copy shares the source's property objects, holds clones of its children and no id map
    // entry; it has no parent and no region until one is computed.
    CODComponent(const CODComponent& src);
    // Removes (and so releases) every child. It does not detach the component from a parent: a
    // component in a tree dies through its parent's release. Overrides of the child hooks no longer
    // run here, so a class that needs them removes its children in its own destructor.
    ~CODComponent() override;
    CODComponent& operator=(const CODComponent& src);

    // ---- Interfaces and counting
    // The property-container faces, the visual face and the bounds faces; no reference is added.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // ---- Tree (the child array holds one reference on each child)
    CODComponentSet* GetChildren() { return &m_children; }
    const CODComponentSet* GetChildren() const { return &m_children; }
    virtual int GetChildCount() const;
    // Plain setter: only the child operations keep the tree consistent.
    virtual void SetParent(CODComponent* pParent);
    virtual CODComponent* GetParent() const;
    // The position of a direct child, or -1.
    virtual int GetChildIndex(const CODComponent* pChild) const;
    // This component's position in its parent's child array.
    int GetIndexInParent() const;
    // Null outside the children.
    virtual CODComponent* GetChild(int nIndex) const;
    // Appends a child that is not null and not in a tree yet; 1 when appended, 0 when refused.
    virtual int AppendChild(CODComponent* pChild);
    // TRUE when every member was appended; TRUE for null.
    virtual BOOL AppendChildren(const CODComponentSet* pChildren);
    // 0 (nothing done) for a refused child or an index outside 0..count.
    virtual int InsertChild(CODComponent* pChild, int nIndex);
    // Moves the child (MoveTo) and inserts it; 0 for null or a direct child.
    int InsertChildAt(CODComponent* pChild, int nIndex, int x, int y);
    // 0 for a negative index; an index past the last child raises CInvalidArgException. Removing
    // releases the child, which deletes it unless referenced elsewhere: a caller that keeps it takes
    // its own reference first.
    virtual int RemoveChild(int nIndex);
    int RemoveDirectChild(CODComponent* pChild);
    // The children from nIndex on have moved: their positions are written again before they are next
    // read, once for a whole run of removals (deleting a whole chart one child at a time would otherwise
    // touch every later child at each step).
    void RenumberChildren(int nIndex);
    void RemoveAllChildren();
    void RemoveChildren(const CODComponentSet* pChildren);
    virtual BOOL HasDescendant(const CODComponent* pComp) const;
    // The component of this subtree (this one first, depth first) of which pComp is a direct child.
    CODComponent* FindParentOf(const CODComponent* pComp);
    // Ascending child index, so that a set of siblings stands in drawing order.
    static void SortByChildIndex(CODComponentSet& comps);

    virtual void OnAdded(CODComponent* pParent);
    virtual void OnRemoved(CODComponent* pParent);
    // Register and unregister the child's subtree with the tree's identifier generator.
    virtual void OnChildAdded(CODComponent* pChild);
    virtual void OnChildRemoved(CODComponent* pChild);
    virtual int CanGroup(CODComponentSet* pSet);
    virtual void OnGroup(CODComponent* pGroup);
    virtual void OnUngroup(CODComponent* pGroup);
    virtual int SetFocus();
    // 1 when the component handled a double click itself (the editing controller then starts no
    // in-place text edit); 0 here.
    virtual int OnDoubleClick();

    // ---- Identity
    virtual IODIdGenerator* GetIdGenerator() const;
    // Registers the component and its subtree; the id held afterwards (kept when free in the generator,
    // else a new one); 0 for null.
    virtual DWORD AssignIds(IODIdGenerator* pGen);
    virtual BOOL ReleaseIds(IODIdGenerator* pGen);
    // The component alone.
    DWORD AssignOwnId(IODIdGenerator* pGen);
    DWORD GetId() const { return m_dwId; }
    // For the generator's Register only.
    void SetId(DWORD dwId) { m_dwId = dwId; }
    CString GetType();
    void SetType(LPCTSTR lpszType);
    CString GetName();
    virtual void SetName(LPCTSTR lpszName);
    // FALSE when the string resource does not exist.
    BOOL SetTypeAndName(UINT nStringId);
    // Last step of creating a concrete component: region without telling the parent, type and name.
    void FinishCreate(UINT nStringId);
    // Property 380 of the own list; TRUE without it.
    BOOL IsVisible();

    // ---- Properties (the list holds one reference on each object; shared objects are read-only)
    // The first object of the own list answering the id, else (when asked) the ancestors'. The pointer
    // is borrowed: it stays valid only while the list holds the object, so a caller that changes
    // properties afterwards looks it up again.
    CODProperty* FindProperty(int nId, BOOL bSearchAncestors = FALSE) const;
    // Copies every value of the own property into prop; 0 when the own list has none.
    virtual int GetProperty(int nId, CODProperty& prop);
    int GetProperty(int nId, CODProperty& prop, BOOL bSearchAncestors);
    // Replaces the first entry with exactly that id by the shared instance of its masked values.
    virtual int ChangeProperty(const CODProperty* pProp, DWORD dwMask);
    virtual int UpdateProperty(const CODProperty* pProp);
    // Changes the entry, or adds the shared instance at the front when there is none.
    virtual void SetProperty(const CODProperty* pProp);
    // 0 when a property of the own list answers the id already.
    virtual int AddProperty(const CODProperty* pProp);
    virtual int RemoveProperty(int nId);
    virtual void ApplyProperties(const CODPropertySet* pProps);
    // Every entry of the subtree becomes the property cache's shared instance.
    void ShareProperties();
    // Turns the new child's CanSelect off.
    virtual void InitChildEditProperties(CODComponent* pChild);
    virtual IODPropertyContainer* GetAncestorPropertyContainer() const;
    virtual IProperty* GetPropertyInfoByIndex(int nIndex);
    virtual void OnPropertyChanged(CODProperty* pProp);
    virtual void OnContainerPropertyChanged(int nId);
    // 1 when a member (or a descendant) has no edit property, or may have its properties edited.
    static int AnyEditableProperties(const CODComponentSet* pComps);
    int GetPropertyListCount() const { return int(m_properties.size()); }
    // The list itself, for a caller that walks the lists of a whole chart.
    const std::vector<SmartPtr<CODProperty>>& GetPropertyList() const { return m_properties; }
    // Null outside the list.
    CODProperty* GetPropertyAt(int nIndex) const;

    // The property-container face: values by id, a composite's members by its id plus the sub-id.
    PropertyMap& GetPropertyMap() override;
    static PropertyMap& GetClassPropertyMap();
    BOOL GetValue(int nId, VARIANT* pValue) override;
    BOOL GetPropertyContainer(int nId, IPropertyContainer** ppContainer) override;
    BOOL SetValue(int nId, const VARIANT& value) override;
    BOOL GetValueText(int nId, BSTR* pText) override;
    BOOL SetValueText(int nId, LPCOLESTR text) override;
    BOOL GetDWordValue(int nId, DWORD& value) override;
    BOOL GetLongValue(int nId, LONG& value) override;
    BOOL GetIntValue(int nId, int& value) override;
    BOOL GetStringValue(int nId, CString& value) override;
    BOOL SetDWordValue(int nId, DWORD value) override;
    BOOL SetLongValue(int nId, LONG value) override;
    BOOL SetIntValue(int nId, int value) override;
    BOOL SetStringValue(int nId, LPCTSTR value) override;

    // ---- Transform
    CODTransform* GetTransform() const { return m_pTransform; }
    // Takes ownership (null allowed) and deletes the previous one; the region is not rebuilt.
    virtual void SetTransform(CODTransform* pTransform);
    void CopyTransform(CODTransform& transform) const;
    void AssignTransform(const CODTransform& transform);
    // Composes the ancestors' transforms into the given one: parent coordinates to model coordinates.
    void GetAncestorTransform(CODTransform& transform) const;
    // ... and the own transform: local coordinates to model coordinates.
    void GetCompositeTransform(CODTransform& transform) const;
    virtual void PushTransform();
    virtual void PopTransform();
    void PushAncestorTransforms();
    void PopAncestorTransforms();

    // ---- Editing operations (each ends in OnTransformChanged)
    virtual void Translate(int dx, int dy);
    virtual void Rotate(int nAngle, float cx, float cy, int nWidth, int nHeight);
    virtual void Scale(float sx, float sy, float cx, float cy);
    void MoveTo(int x, int y);
    void CenterOn(int x, int y);
    // Keeps the handle's point fixed; nothing for a zero size or a shape without width or height.
    virtual void ResizeTo(const CSize& size, int nHandle);
    // Nothing (and TRUE) for an empty rectangle; FALSE for a shape without width or height.
    virtual BOOL FitToRect(const CRect& rc);
    // Rebuilds the region and tells the parent.
    virtual void OnTransformChanged();

    virtual BOOL ConstrainMove(int& dx, int& dy);
    virtual BOOL ConstrainRotate(int& nAngle, float& cx, float& cy, int& nAspectX);
    virtual BOOL ConstrainScale(float& sx, float& sy, float& cx, float& cy);
    virtual void ConstrainPoint(CPoint& ptOut, const CPoint& pt);
    virtual void ConstrainSize(CSize& sizeOut, const CRect& rc);

    // ---- Regions, bounds, extent (model coordinates)
    virtual const CODRgn& GetRegion() const;
    virtual const CODRgn& GetBodyRegion() const;
    // The own shape mapped through the own transform (parent coordinates); empty here.
    virtual void GetShapeRegion(CODRgn& rgn) const;
    // The own part of the region through the top of the thread's transform stack; empty here.
    virtual void BuildRegion(CODRgn& rgn);
    virtual void GetOwnExtent(CRect& rcExtent) const;
    const CRect& GetExtent() const { return m_rcExtent; }
    const CRect& GetPreviousBounds() const { return m_rcPrevBounds; }
    // Operations on sets give each member its bounds from before the change, so views repaint both.
    void SetPreviousBounds(const CRect& rc) { m_rcPrevBounds = rc; }
    // Rebuilds region, bounds and extent of the subtree; the ancestors' transforms must be pushed.
    virtual const CODRgn& ComputeRegion();
    // Rebuilds from scratch and, with bNotify, tells the parent; answers the region, current until the
    // next change (most callers only want it rebuilt, so no copy is made).
    virtual const CODRgn& UpdateRegion(BOOL bNotify = TRUE);
    // Rebuilds this component's region from its own shape and its children's current regions, then
    // tells its own parent.
    virtual void OnChildRegionChanged(CODComponent* pChild);
    virtual CODBspTree* GetBspTree() const;
    CODBspTree* GetParentBspTree() const;
    BOOL BoundsContainPoint(const CPoint& pt) const;
    BOOL BoundsIntersectRect(const CRect& rc) const;

    // The bounds faces move the children with the component; the region is not touched.
    CSize SetSize(int cx, int cy) override;
    CPoint SetOrigin(int x, int y) override;
    CPoint OffsetOrigin(int dx, int dy) override;

    // ---- Handles and vertices
    virtual void GetBoundsHandleF(int nHandle, float* px, float* py) const;
    virtual CPoint GetBoundsHandle(int nHandle) const;
    virtual void GetExtentHandleF(int nHandle, float* px, float* py) const;
    virtual CPoint GetExtentHandle(int nHandle) const;
    // Empties the array and gives the eight sizing handles of the bounds.
    virtual void GetHandles(CODPointArray& points, BOOL bVertices);
    // An index outside the handles raises CInvalidArgException.
    virtual CPoint GetHandle(int nIndex, BOOL bVertices);
    // Appends the children's vertices in parent coordinates.
    virtual void GetVertices(CODPointArray& points, BOOL bFlag);
    virtual int CanInsertVertex();
    virtual int CanDeleteVertex();

    // ---- Collecting
    virtual int CollectAtPoint(const CPoint& pt, CODComponentSet& comps, int nTolerance);
    virtual int GetContainedComponents(CODComponentSet& comps);
    int GetChildrenInRect(const CRect& rc, CODComponentSet& comps);
    int GetChildrenAtPoint(const CPoint& pt, CODComponentSet& comps);
    int GetChildrenTouchingRect(const CRect& rc, CODComponentSet& comps);
    virtual int GetDependents(CODComponentSet& comps);
    virtual int GetRotateDependents(CODComponentSet& comps);
    virtual int GetScaleDependents(CODComponentSet& comps);

    // ---- Positions (for undo)
    // A new position the caller owns (GetPosition).
    CODComponentPosition* SavePosition();
    // Where the component stands, into a new position: its body box and a copy of its transform.
    virtual void GetPosition(CODComponentPosition& position);
    // Places the component (PlacePosition), rebuilds the region and tells the parent; 0 for null.
    BOOL RestorePosition(CODComponentPosition* pPosition);
    // The transform (and vertices) put back, the region left as it is: for the parts of a component
    // whose own restore then rebuilds them all at once.
    virtual void PlacePosition(const CODComponentPosition& position);

    // ---- Drawing
    // Nothing of an invisible component or its children is drawn.
    void Draw(CDC* pDC) override;
    void PrepareDC(CDC* pDC) override;
    void CleanupDC(CDC* pDC) override;
    virtual void DrawContents(CDC* pDC);
    virtual void DrawTracking(CDC* pDC);
    void SetTrackingFlag(BOOL bTracking);
    BOOL GetTrackingFlag() const { return m_bTracking; }
    virtual void ScalePropertiesForDC(CDC* pDC);

    // ---- Copying and archiving
    virtual CODComponent* Clone() const;
    void Serialize(CArchive& ar) override;

protected:
    // Brackets a change of this component's bounds (at any depth): when the outermost bracket of the
    // component's top-level ancestor closes, the owner of the spatial index refiles that ancestor.
    class GeometryChange {
    public:
        explicit GeometryChange(CODComponent* pComp);
        ~GeometryChange();
        GeometryChange(const GeometryChange&) = delete;
        GeometryChange& operator=(const GeometryChange&) = delete;

    private:
        CODComponent* m_pTop = nullptr; // the ancestor filed in the index
        CODComponent* m_pOwner = nullptr; // its parent, which owns the index
    };

    // Called on the owner of the spatial index when the bounds of one of its children may have
    // changed (the child itself or anything below it); refiles the child.
    virtual void OnChildGeometryChanged(CODComponent* pChild);
    // Adds a child's rebuilt region to the own region while it is computed: the whole of it here.
    virtual void AddChildRegion(const CODRgn& rgnChild) { m_rgn.AddRgn(rgnChild); }

    // Puts the property cache's shared instance of the property at the front (or a private copy when
    // the program made no cache).
    void AddPropertyAtFront(const CODProperty* pProp);
    // Adds a child at the end while loading, without the hooks of AppendChild.
    void AttachLoadedChild(CODComponent* pChild);
    // How many of the nClaimed elements a record's count claims a list read from it makes room for at
    // once: a few at most; room for the rest comes as they are read. A count is only a claim: room
    // made for whole claims, in records nested in one another's lists, would add up to far more
    // memory than the file holds.
    static DWORD RoomAhead(DWORD nClaimed);
    // Lets go of every child, the last first, without the hooks of RemoveChild: only for an owner
    // being destroyed, whose bookkeeping nobody can see any more. A child dies here unless held
    // elsewhere; its own destructor breaks its connections at both ends.
    void ReleaseAllChildren();
    // For classes that build their extent beside their region (symbols).
    void SetExtent(const CRect& rc) { m_rcExtent = rc; }

    // A property read from a record, at the end of the list and with its id bits noted.
    void AppendProperty(CODProperty* pProp)
    {
        m_properties.push_back(SmartPtr<CODProperty>(pProp));
        NoteProperty(pProp);
    }

    std::vector<SmartPtr<CODProperty>> m_properties;
    // The id bits of the properties listed (CODProperty::IdBits), so that a lookup of an id that none
    // answers leaves the list unread. Only added to: a removed one leaves its bits, which is slower,
    // never wrong.
    std::uint64_t m_propertyIds = 0;
    CODRgn m_rgn;

private:
    // Every entry added to m_properties is noted here, and a list put in whole is noted again.
    void NoteProperty(const CODProperty* pProp) { m_propertyIds |= pProp->IdBits(); }
    void NoteAllProperties();
    void AddDefaultProperties();
    void RegisterProperties();
    // True when pChild may be added: not null, not this, not an ancestor, not in a tree.
    bool CanAdopt(const CODComponent* pChild) const;
    void ReadLegacyHeader(CArchive& ar);
    // Reads the attached object: only a new one, which stays this component's alone unless counted.
    void ReadAttached(CArchive& ar);
    // Replaces the attached object and lets go of the old one. A counted object (a property or a
    // component, which a later record may name again for a counted holder such as a property list)
    // is held by one reference; anything else is owned and deleted.
    void SetAttached(CObject* pAttached);

    // Writes the children's positions that RenumberChildren left to write.
    void SyncChildIndexes();

    DWORD m_dwId = 0;
    int m_nChildIndex = 0; // as the parent last wrote it: see RenumberChildren
    int m_nRenumberFrom = INT_MAX; // the first child whose m_nChildIndex may be out of date
    mutable int m_nSearchFrom = 0; // where GetChildIndex last found a child
    // The pen (tracking) or font made for the drawing under way; PrepareDC makes it, CleanupDC deletes it.
    CGdiObject* m_pDrawObject = nullptr;
    CRect m_rcExtent;
    CRect m_rcPrevBounds;
    BOOL m_bTracking = FALSE;
    CODTransform* m_pTransform = nullptr;
    CODComponent* m_pParent = nullptr;
    CODComponentSet m_children;
    CObject* m_pAttached = nullptr;
    LONG m_nRefs = 0;
    int m_nGeometryChanges = 0; // open GeometryChange brackets, counted on the filed ancestor
};

// The IODNode / IODPoints faces of a component, or null; no reference is added.
class IODNode;
class IODPoints;
IODNode* QueryNodeInterface(CODComponent* pComp);
IODPoints* QueryPointsInterface(CODComponent* pComp);
