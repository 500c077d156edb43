#pragma once
// Fixtures of the component tests: a box component with a rectangular shape, a small model that owns a
// spatial index and hands out identifiers, and a count of live components to check that every one
// is freed exactly once.
#include "diagram/model/CODBspTree.h"
#include "diagram/model/CODComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/IODIdGenerator.h"
#include <map>

// Counts the boxes alive, so a test sees a leak or a double delete (with the sanitizers) at once.
inline int& LiveBoxes()
{
    static int count = 0;
    return count;
}

// A component whose own shape is a rectangle in local coordinates.
class CTestBox : public CODComponent {
    DECLARE_SERIAL(CTestBox)

public:
    explicit CTestBox(const CRect& rc = CRect(0, 0, 10, 10));
    CTestBox(const CTestBox& other);
    ~CTestBox() override { --LiveBoxes(); }

    CODComponent* Clone() const override { return new CTestBox(*this); }
    void GetShapeRegion(CODRgn& rgn) const override;
    void BuildRegion(CODRgn& rgn) override;
    void GetOwnExtent(CRect& rcExtent) const override;
    // A rectangle of the shape in model coordinates, then the children.
    void DrawContents(CDC* pDC) override;
    void Serialize(CArchive& ar) override;
    // Lets a test put a second object with an id already held at the front, as old files can.
    using CODComponent::AddPropertyAtFront;

    CRect m_rcShape;
};

// The least of a model the components need: the root that owns the spatial index and the id map.
class CTestModel : public CODComponent, public IODIdGenerator {
public:
    CTestModel();
    ~CTestModel() override { RemoveAllChildren(); }

    CODBspTree* GetBspTree() const override { return const_cast<CODBspTree*>(&m_tree); }
    IODIdGenerator* GetIdGenerator() const override { return const_cast<CTestModel*>(this); }
    // As the model's: its bounds are the canvas, not the union of its children.
    void OnChildRegionChanged(CODComponent*) override { }

    DWORD NewId() override;
    BOOL Register(DWORD id, CODComponent* pComp) override;
    BOOL Unregister(CODComponent* pComp) override;
    BOOL UnregisterId(DWORD id) override;
    CODComponent* FindComponent(DWORD id) const override;

    CODBspTree m_tree;
    std::map<DWORD, CODComponent*> m_ids;
    DWORD m_nextId = 1;
};

// Registers the test classes and the diagram classes the records use.
void RegisterComponentTestClasses();
