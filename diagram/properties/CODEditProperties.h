/*
 * Declares a flag set whose values live in one array, reached by named accessors, by sub-id and by
 * mask bit. Typed access by sub-id enters through the composite base, which asks GetSubKind first
 * and calls GetSubInt or SetSubInt only when the kind fits. The property map belongs to the class,
 * while the flags belong to the object.
 */
#pragma once
// The edit permissions of a component (property 40, "Edit"; the model's root has a second set as
// 50): nine flags, sub-properties 1 to 9 in the order of the members below, each registered as a
// VT_BOOL choice with the True/False enumeration and exchanged as VT_I4 (VT_BOOL accepted too).
#include "diagram/properties/CODCompositeProperty.h"

// The private GetSubKind, GetSubInt and SetSubInt are not virtual: they hide the base's
// table-driven versions, and the base reaches them by casting itself to this class. That is why
// the base is a friend.
class CODEditProperties : public CODCompositeProperty<CODEditProperties, CPropertyAccessor<CODEditProperties>> {
    DECLARE_SERIAL(CODEditProperties)
    friend class CODCompositeProperty<CODEditProperties, CPropertyAccessor<CODEditProperties>>;

public:
    // Sizes the array, the loops and the full mask, and the base constructor passes it to
    // SetSubCount. A new flag also needs a mask bit, a default and a row in RegisterProperties.
    enum { kSubCount = 9 };
    // Mask bits of AssignFrom, one per flag in sub-id order.
    enum {
        // The bit for m_flags[i] is 1 << i, as AssignFrom computes it; MaskCanRotate, 0x8, is 1 <<
        // 3 and selects m_flags[3].
        MaskEditReadOnly = 0x1,
        MaskCanSelect = 0x2,
        MaskCanMove = 0x4,
        MaskCanRotate = 0x8,
        MaskCanScale = 0x10,
        MaskCanStretch = 0x20,
        MaskCanEditProps = 0x40,
        MaskCanContain = 0x80,
        MaskCanEditVertices = 0x100
    };

    explicit CODEditProperties(int nId = 40);
    CODEditProperties(const CODEditProperties& other);
    CODEditProperties& operator=(const CODEditProperties& other);

    static PropertyMap& GetClassPropertyMap();

    BOOL GetEditReadOnly() const { return m_flags[0]; }
    BOOL GetCanSelect() const { return m_flags[1]; }
    BOOL GetCanMove() const { return m_flags[2]; }
    BOOL GetCanRotate() const { return m_flags[3]; }
    BOOL GetCanScale() const { return m_flags[4]; }
    BOOL GetCanStretch() const { return m_flags[5]; }
    BOOL GetCanEditProps() const { return m_flags[6]; }
    BOOL GetCanContain() const { return m_flags[7]; }
    BOOL GetCanEditVertices() const { return m_flags[8]; }
    // The setters store the value as it is. A flag set to 2 counts as true, yet IsEqual and
    // GetHashKey treat it as different from one set to TRUE.
    void SetEditReadOnly(BOOL bValue) { m_flags[0] = bValue; }
    void SetCanSelect(BOOL bValue) { m_flags[1] = bValue; }
    void SetCanMove(BOOL bValue) { m_flags[2] = bValue; }
    void SetCanRotate(BOOL bValue) { m_flags[3] = bValue; }
    void SetCanScale(BOOL bValue) { m_flags[4] = bValue; }
    void SetCanStretch(BOOL bValue) { m_flags[5] = bValue; }
    void SetCanEditProps(BOOL bValue) { m_flags[6] = bValue; }
    void SetCanContain(BOOL bValue) { m_flags[7] = bValue; }
    void SetCanEditVertices(BOOL bValue) { m_flags[8] = bValue; }

    // In these combined tests read-only overrides the single permission without changing it, so
    // clearing read-only brings the earlier permissions back.
    BOOL IsMoveAllowed() const { return GetCanMove() && !GetEditReadOnly(); }
    BOOL IsRotateAllowed() const { return GetCanRotate() && !GetEditReadOnly(); }
    BOOL IsScaleAllowed() const { return GetCanScale() && !GetEditReadOnly(); }
    // Editing vertices also needs the move permission: with CanMove FALSE this is FALSE even when
    // CanEditVertices is TRUE.
    BOOL IsVertexEditAllowed() const { return GetCanEditVertices() && GetCanMove() && !GetEditReadOnly(); }

    void Serialize(CArchive& ar) override;
    CODProperty* Clone() const override { return new CODEditProperties(*this); }
    void AssignFrom(const CODProperty* pProp, DWORD dwMask = 0xFFFF) override;
    BOOL TakesAllValues(DWORD dwMask) const override
    {
        // Bits above the nine flags are ignored. The full mask is (1 << 9) - 1 = 0x1FF, so 0xFFFF
        // answers TRUE, while 0xFF answers FALSE because bit 8 is missing.
        return (dwMask & ((1u << kSubCount) - 1)) == (1u << kSubCount) - 1;
    }
    BOOL IsEqual(const CODProperty* pProp) const override;
    size_t GetHashKey() const override;

private:
    void RegisterProperties();
    // Sub-ids 0 and 10 give SubNone, which the base answers with FALSE. Sub-ids 1 to 9 take typed
    // int access only, so a typed DWORD or string access raises.
    int GetSubKind(int nSubId) const { return nSubId >= 1 && nSubId <= kSubCount ? SubInt : SubNone; }
    // Sub-ids start at 1 and the array at 0. There is no range test here or in SetSubInt, so
    // GetSubKind must have accepted the id first.
    int GetSubInt(int nSubId) const { return m_flags[nSubId - 1]; }
    void SetSubInt(int nSubId, int nValue) { m_flags[nSubId - 1] = nValue; }

    // A new object permits everything except containing (index 7) and is not read-only (index 0).
    // The initialisers follow sub-id order.
    BOOL m_flags[kSubCount] = { FALSE, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE, FALSE, TRUE };
};
