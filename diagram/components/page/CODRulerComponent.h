#pragma once
// A ruler drawn in a viewport's margin: a filled strip with tick marks at several levels of detail and
// numbered labels, measured through the viewport's ruler object. Its shape is four vertices forming a
// rectangle (top-left, top-right, bottom-right, bottom-left). It reads 0 at its zero point.
#include "diagram/components/shapes/CODPointComponent.h"

class CFont;
class IODRuler;

class CODRulerComponent : public CODPointComponent {
    DECLARE_SERIAL(CODRulerComponent)

public:
    enum { kHorizontal = 1, kVertical = 2 };

    // The ruler is not owned; null draws only the strip.
    explicit CODRulerComponent(IODRuler* pRuler = nullptr);
    CODRulerComponent(const CODRulerComponent& src);
    ~CODRulerComponent() override;

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    // Sets the orientation and the rectangle; the zero point becomes its top-left corner.
    void Create(int nOrientation, const CRect& rc);
    // Vertex 0 to vertex 2, or empty without exactly four vertices.
    CRect GetRect();
    // FALSE (nothing changed) without exactly four vertices; the caller recomputes the region.
    BOOL SetRect(const CRect& rc);
    void SetRuler(IODRuler* pRuler) { m_pRuler = pRuler; }
    IODRuler* GetRuler() const { return m_pRuler; }
    void SetZeroPoint(const CPoint& pt) { m_ptZero = pt; }
    CPoint GetZeroPoint() const { return m_ptZero; }

    CODComponent* Clone() const override;
    // Fonts keep their screen size at any zoom; lines are set again for the context. Not recursive.
    void ScalePropertiesForDC(CDC* pDC) override;
    void DrawContents(CDC* pDC) override;
    // A vertical ruler writes with a font turned by 90 degrees.
    void PrepareDC(CDC* pDC) override;
    void CleanupDC(CDC* pDC) override;
    void Serialize(CArchive& ar) override;

private:
    void RegisterProperties();
    int GetIntProperty(int nId, int nDefault);

    IODRuler* m_pRuler = nullptr;
    CPoint m_ptZero;
    CFont* m_pRotatedFont = nullptr;
};
