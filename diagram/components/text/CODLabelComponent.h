#pragma once
// A text attached to a symbol or a link, its owner. The label is a child of the owner's parent, right
// after the owner, and the owner keeps it in its label list. While EnableTextOrientation (270) holds 1
// the owner decides where the label sits (a control point around its body, or a place along a link's
// line), and the label moves there whenever its region is computed; it tells its owner whenever its
// own region changes.
//
// The owner is not counted: the owner clears it when the label leaves its list.
#include "diagram/components/text/CODTextComponent.h"

class CODSymbolComponent;

class CODLabelComponent : public CODTextComponent {
    DECLARE_SERIAL(CODLabelComponent)

public:
    // No owner; EnableTextOrientation FALSE.
    CODLabelComponent();
    explicit CODLabelComponent(CODSymbolComponent* pOwner);
    // For a control point around the owner (0-7 the handles, 8 the centre); EnableTextOrientation TRUE.
    explicit CODLabelComponent(int nControlPoint);
    // The text part of the source and the source's owner (the copy is not in the owner's list).
    CODLabelComponent(const CODLabelComponent& src);
    CODLabelComponent& operator=(const CODLabelComponent& src);

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    CODSymbolComponent* GetOwner() const { return m_pOwner; }
    void SetOwner(CODSymbolComponent* pOwner) { m_pOwner = pOwner; }
    // Made at (0, 0), sized for the device context (the screen without one), named "Label".
    BOOL Create(CDC* pDC);
    // An orientation object (60) with the control point and no spacing.
    void SetControlPoint(int nControlPoint);
    void EnableTextOrientation(BOOL bEnable);
    BOOL IsTextOrientationEnabled();

    // With an owner and orientation on, moves the label to where the owner places it.
    virtual int MoveToOwnerPosition();
    // A drag of a placed label changes its spacing from the owner instead of its position.
    virtual int OffsetSpacing(int dx, int dy);

    // A label is never grouped.
    int CanGroup(CODComponentSet* pSet) override;
    // A new orientation (60 or 260) of a placed label moves it.
    void SetProperty(const CODProperty* pProp) override;
    int ChangeProperty(const CODProperty* pProp, DWORD dwMask) override;
    const CODRgn& UpdateRegion(BOOL bNotify = TRUE) override;
    const CODRgn& ComputeRegion() override;
    void OnAdded(CODComponent* pParent) override;
    void OnRemoved(CODComponent* pParent) override;
    void OnTransformChanged() override;
    CODComponent* Clone() const override;
    // Record: schema 2, then the text part. Schemas 0 and 1 carry the orientation flag before it.
    void Serialize(CArchive& ar) override;

private:
    void RegisterProperties();
    // Orientation on and an owner to place the label.
    bool IsPlaced();
    void OnOrientationChanged(int nId);

    CODSymbolComponent* m_pOwner = nullptr;
};
