// Component properties: the list of shared property objects, lookups through the ancestors, changes
// through the property cache, and values by id through the property-container face.
#include "diagram/model/CODComponent.h"
#include "diagram/base/CEnumeration.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODPropertyCache.h"
#include "diagram/properties/CODStringProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// The shared instance of the values of pProp: the cache's, or a private copy when the program made
// no cache.
SmartPtr<CODProperty> SharedInstance(const CODProperty* pProp)
{
    if (CODPropertyCache* pCache = CODPropertyCache::GetGlobal())
        return pCache->GetSharedProperty(pProp);
    return SmartPtr<CODProperty>(pProp->Clone());
}

// TRUE when pShared is the cache's own object for the values of pProp. Two objects of the cache hold
// the same values only when they are one.
bool IsSharedEqual(const CODProperty* pShared, const CODProperty* pProp)
{
    const CODPropertyCache* pCache = CODPropertyCache::GetGlobal();
    return pCache && pCache->IsShared(pShared)
        && (pShared == pProp || (!pCache->IsShared(pProp) && pShared->IsEqual(pProp)));
}

// The container face of a composite property, or null for a plain one.
IPropertyContainer* CompositeOf(CODProperty* pProp)
{
    void* pv = nullptr;
    return pProp && pProp->QueryGuid(IID_IODPropertyContainer, &pv) ? static_cast<IODPropertyContainer*>(pv) : nullptr;
}

// Reads one value through the own property answering the id: a composite by its sub-id.
template <class T>
BOOL GetTyped(const CODComponent& comp, int nId, T& value, BOOL (IPropertyContainer::*getSub)(int, T&),
    void (CODProperty::*getPlain)(T&) const)
{
    CODProperty* pProp = comp.FindProperty(nId);
    if (!pProp)
        return FALSE;
    if (IPropertyContainer* pContainer = CompositeOf(pProp))
        return (pContainer->*getSub)(nId - pProp->GetId(), value);
    (pProp->*getPlain)(value);
    return TRUE;
}

} // namespace

// Writes one value by id on a copy of the own property and puts the copy's shared instance in place.
template <class T>
static BOOL SetTyped(CODComponent& comp, int nId, T value, BOOL (IPropertyContainer::*setSub)(int, T),
    void (CODProperty::*setPlain)(T))
{
    CODProperty* pProp = comp.FindProperty(nId);
    if (!pProp)
        return FALSE;
    // Counted, so the copy is freed whatever step raises.
    SmartPtr<CODProperty> pCopy = pProp->Clone();
    if (IPropertyContainer* pContainer = CompositeOf(pCopy)) {
        if (!(pContainer->*setSub)(nId - pCopy->GetId(), value))
            return FALSE;
    } else {
        ((*pCopy).*setPlain)(value);
    }
    return comp.ChangeProperty(pCopy, 0xFFFF);
}

// TRUE when the own property answering nId is a text property of that very id: a text property of the
// id and the new text is then the whole change, with no copy of the own one to make first.
static bool TakesTextObject(const CODComponent& comp, int nId)
{
    const CODProperty* pProp = comp.FindProperty(nId);
    return pProp && pProp->GetId() == nId && pProp->GetRuntimeClass() == RUNTIME_CLASS(CODStringProperty);
}

BOOL CODComponent::SetTypeAndName(UINT nStringId)
{
    // Every component of a kind takes the same text as its Type and Name: the two shared objects of
    // each text are kept while the cache answers with them, so a new component takes them without
    // making and looking up its own. A text once in the string table stays as it is.
    static std::unordered_map<UINT, std::array<SmartPtr<CODProperty>, 2>> s_shared;
    const CODPropertyCache* pCache = CODPropertyCache::GetGlobal();
    auto it = s_shared.find(nStringId);
    if (!pCache || it == s_shared.end() || !pCache->IsShared(it->second[0]) || !pCache->IsShared(it->second[1])) {
        CString text;
        if (!text.LoadString(nStringId))
            return FALSE;
        if (!pCache) {
            SetStringValue(OD_PROP_TYPE, text);
            SetStringValue(OD_PROP_NAME, text);
            return TRUE;
        }
        const CODStringProperty type(OD_PROP_TYPE, text), name(OD_PROP_NAME, text);
        it = s_shared.insert_or_assign(nStringId, std::array { SharedInstance(&type), SharedInstance(&name) }).first;
    }
    // A copy: a change below may come back here and move the entry.
    for (const SmartPtr<CODProperty>& pShared : std::array(it->second)) {
        if (TakesTextObject(*this, pShared->GetId()))
            ChangeProperty(pShared, 0xFFFF);
        else
            SetStringValue(pShared->GetId(), static_cast<const CODStringProperty&>(*pShared).GetString());
    }
    return TRUE;
}

void CODComponent::AddDefaultProperties()
{
    // Every new component starts with the same shared objects: the list the last one got is kept
    // while the cache still answers with it, and later components take it without four lookups.
    static struct {
        unsigned nStamp = 0;
        std::vector<SmartPtr<CODProperty>> list;
        std::uint64_t ids = 0;
    } s_defaults;
    const CODPropertyCache* pCache = CODPropertyCache::GetGlobal();
    const bool bFresh = m_properties.empty();
    if (bFresh && pCache && pCache->GetStamp() == s_defaults.nStamp) {
        m_properties.reserve(8);
        m_properties = s_defaults.list;
        m_propertyIds = s_defaults.ids;
        return;
    }
    CODEditProperties edit(OD_PROP_EDIT);
    CODStringProperty type(OD_PROP_TYPE);
    CODStringProperty name(OD_PROP_NAME);
    CODBoolProperty visible(OD_PROP_VISIBLE, TRUE);
    const CODProperty* defaults[] = { &edit, &type, &name, &visible };
    for (const CODProperty* pProp : defaults) {
        if (!FindProperty(pProp->GetId()))
            AddPropertyAtFront(pProp);
    }
    if (bFresh && pCache) {
        s_defaults.nStamp = pCache->GetStamp();
        s_defaults.list = m_properties;
        s_defaults.ids = m_propertyIds;
    }
}

PropertyMap& CODComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

PropertyMap& CODComponent::GetPropertyMap() { return GetClassPropertyMap(); }

void CODComponent::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    auto accessor = std::make_shared<const CPropertyNoopAccessor>();
    bool bDone = RegisterProperty(OD_PROP_EDIT, 22278, 22279, accessor, VT_EMPTY, 0x10)
        && RegisterProperty(OD_PROP_TYPE, 22174, 22175, accessor, VT_BSTR, 1)
        && RegisterProperty(OD_PROP_NAME, 22176, 22177, accessor, VT_BSTR, 1);
    if (bDone) {
        SmartPtr<IEnumeration> pBool = new foundation::CBoolEnumeration;
        bDone = RegisterProperty(OD_PROP_VISIBLE, 22178, 22179, accessor, VT_BOOL, 8, pBool);
    }
    if (bDone)
        s_bRegistered = true;
    else
        GetClassPropertyMap().RemoveAll();
}

void CODComponent::AddPropertyAtFront(const CODProperty* pProp)
{
    // A component holds several properties from the start (four defaults, then its kind's): room for
    // them at once rather than a new list for every second one.
    if (m_properties.size() == m_properties.capacity())
        m_properties.reserve(std::max<size_t>(8, 2 * m_properties.size()));
    m_properties.insert(m_properties.begin(), SharedInstance(pProp));
    NoteProperty(m_properties.front());
}

void CODComponent::NoteAllProperties()
{
    m_propertyIds = 0;
    for (const SmartPtr<CODProperty>& pProp : m_properties)
        NoteProperty(pProp);
}

CODProperty* CODComponent::FindProperty(int nId, BOOL bSearchAncestors) const
{
    if (m_propertyIds & CODProperty::IdBit(nId)) {
        for (const SmartPtr<CODProperty>& pProp : m_properties) {
            if (pProp->HasId(nId))
                return pProp;
        }
    }
    if (bSearchAncestors && m_pParent)
        return m_pParent->FindProperty(nId, bSearchAncestors);
    return nullptr;
}

int CODComponent::GetProperty(int nId, CODProperty& prop) { return GetProperty(nId, prop, FALSE); }

int CODComponent::GetProperty(int nId, CODProperty& prop, BOOL bSearchAncestors)
{
    CODProperty* pFound = FindProperty(nId, bSearchAncestors);
    if (!pFound)
        return 0;
    prop.AssignFrom(pFound, 0xFFFF);
    return 1;
}

CODProperty* CODComponent::GetPropertyAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < int(m_properties.size()) ? static_cast<CODProperty*>(m_properties[nIndex]) : nullptr;
}

int CODComponent::ChangeProperty(const CODProperty* pProp, DWORD dwMask)
{
    if (!pProp)
        return 0;
    for (SmartPtr<CODProperty>& entry : m_properties) {
        if (entry->GetId() != pProp->GetId())
            continue;
        if (entry->GetRuntimeClass() == pProp->GetRuntimeClass() && entry->TakesAllValues(dwMask)) {
            // The change takes every value: the result is the given object's values, with no copy of
            // the own object to make first. A shared entry that holds them already is what the cache
            // would answer, and stays.
            if (!IsSharedEqual(entry, pProp))
                entry = SharedInstance(pProp);
        } else {
            SmartPtr<CODProperty> pCopy = entry->Clone();
            pCopy->AssignFrom(pProp, dwMask);
            entry = SharedInstance(pCopy);
        }
        OnPropertyChanged(entry);
        return 1;
    }
    return 0;
}

int CODComponent::UpdateProperty(const CODProperty* pProp) { return ChangeProperty(pProp, 0xFFFF); }

void CODComponent::SetProperty(const CODProperty* pProp)
{
    if (pProp && !ChangeProperty(pProp, 0xFFFF))
        AddPropertyAtFront(pProp);
}

int CODComponent::AddProperty(const CODProperty* pProp)
{
    if (!pProp || FindProperty(pProp->GetId()))
        return 0;
    AddPropertyAtFront(pProp);
    return 1;
}

int CODComponent::RemoveProperty(int nId)
{
    for (auto it = m_properties.begin(); it != m_properties.end(); ++it) {
        if ((*it)->GetId() == nId) {
            m_properties.erase(it);
            return 1;
        }
    }
    return 0;
}

void CODComponent::ApplyProperties(const CODPropertySet* pProps)
{
    if (!pProps)
        return;
    for (int i = 0; i < pProps->GetCount(); ++i)
        ChangeProperty(pProps->GetAt(i), 0xFFFF);
}

void CODComponent::ShareProperties()
{
    const CODPropertyCache* pCache = CODPropertyCache::GetGlobal();
    for (SmartPtr<CODProperty>& entry : m_properties) {
        if (!pCache || !pCache->IsShared(entry))
            entry = SharedInstance(entry);
    }
    for (int i = 0; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i))
            pChild->ShareProperties();
    }
}

void CODComponent::InitChildEditProperties(CODComponent* pChild)
{
    auto* pEdit = dynamic_cast<CODEditProperties*>(pChild->FindProperty(OD_PROP_EDIT));
    if (!pEdit)
        return;
    CODEditProperties copy(*pEdit);
    copy.SetCanSelect(FALSE);
    pChild->SetProperty(&copy);
}

IODPropertyContainer* CODComponent::GetAncestorPropertyContainer() const
{
    for (CODComponent* p = m_pParent; p; p = p->m_pParent) {
        void* pv = nullptr;
        if (p->QueryGuid(IID_IODPropertyContainer, &pv))
            return static_cast<IODPropertyContainer*>(pv);
    }
    return nullptr;
}

IProperty* CODComponent::GetPropertyInfoByIndex(int nIndex) { return GetPropertyMap().GetAt(nIndex); }

void CODComponent::OnPropertyChanged(CODProperty*) { }

void CODComponent::OnContainerPropertyChanged(int) { }

int CODComponent::AnyEditableProperties(const CODComponentSet* pComps)
{
    if (!pComps)
        return 0;
    for (int i = 0; i < pComps->GetCount(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        if (!pComp)
            continue;
        auto* pEdit = dynamic_cast<CODEditProperties*>(pComp->FindProperty(OD_PROP_EDIT));
        if (!pEdit || (pEdit->GetCanEditProps() && !pEdit->GetEditReadOnly()))
            return 1;
        if (AnyEditableProperties(pComp->GetChildren()))
            return 1;
    }
    return 0;
}

// ---- The property-container face

BOOL CODComponent::GetValue(int nId, VARIANT* pValue)
{
    CODProperty* pProp = FindProperty(nId);
    if (!pProp || !pValue)
        return FALSE;
    if (IPropertyContainer* pContainer = CompositeOf(pProp))
        return pContainer->GetValue(nId - pProp->GetId(), pValue);
    pProp->GetValue(pValue);
    return TRUE;
}

BOOL CODComponent::GetPropertyContainer(int nId, IPropertyContainer** ppContainer)
{
    CODProperty* pProp = FindProperty(nId);
    IPropertyContainer* pContainer = pProp && pProp->GetId() == nId ? CompositeOf(pProp) : nullptr;
    if (ppContainer)
        *ppContainer = pContainer;
    return pContainer != nullptr;
}

BOOL CODComponent::SetValue(int nId, const VARIANT& value)
{
    CODProperty* pProp = FindProperty(nId);
    if (!pProp)
        return FALSE;
    SmartPtr<CODProperty> pCopy = pProp->Clone();
    if (IPropertyContainer* pContainer = CompositeOf(pCopy)) {
        if (!pContainer->SetValue(nId - pCopy->GetId(), value))
            return FALSE;
    } else {
        pCopy->SetValue(value);
    }
    return ChangeProperty(pCopy, 0xFFFF) != 0;
}

BOOL CODComponent::GetValueText(int nId, BSTR* pText)
{
    if (CPropertyContainer::GetValueText(nId, pText))
        return TRUE;
    CODProperty* pProp = FindProperty(nId);
    IPropertyContainer* pContainer = CompositeOf(pProp);
    return pContainer ? pContainer->GetValueText(nId - pProp->GetId(), pText) : FALSE;
}

BOOL CODComponent::SetValueText(int nId, LPCOLESTR text)
{
    if (CPropertyContainer::SetValueText(nId, text))
        return TRUE;
    CODProperty* pProp = FindProperty(nId);
    if (!CompositeOf(pProp))
        return FALSE;
    SmartPtr<CODProperty> pCopy = pProp->Clone();
    if (!CompositeOf(pCopy)->SetValueText(nId - pCopy->GetId(), text))
        return FALSE;
    return ChangeProperty(pCopy, 0xFFFF) != 0;
}

BOOL CODComponent::GetDWordValue(int nId, DWORD& value)
{
    return GetTyped(*this, nId, value, &IPropertyContainer::GetDWordValue, &CODProperty::GetDWordValue);
}

BOOL CODComponent::GetLongValue(int nId, LONG& value)
{
    return GetTyped(*this, nId, value, &IPropertyContainer::GetLongValue, &CODProperty::GetLongValue);
}

BOOL CODComponent::GetIntValue(int nId, int& value)
{
    return GetTyped(*this, nId, value, &IPropertyContainer::GetIntValue, &CODProperty::GetIntValue);
}

BOOL CODComponent::GetStringValue(int nId, CString& value)
{
    return GetTyped(*this, nId, value, &IPropertyContainer::GetStringValue, &CODProperty::GetStringValue);
}

BOOL CODComponent::SetDWordValue(int nId, DWORD value)
{
    return SetTyped(*this, nId, value, &IPropertyContainer::SetDWordValue, &CODProperty::SetDWordValue);
}

BOOL CODComponent::SetLongValue(int nId, LONG value)
{
    return SetTyped(*this, nId, value, &IPropertyContainer::SetLongValue, &CODProperty::SetLongValue);
}

BOOL CODComponent::SetIntValue(int nId, int value)
{
    return SetTyped(*this, nId, value, &IPropertyContainer::SetIntValue, &CODProperty::SetIntValue);
}

BOOL CODComponent::SetStringValue(int nId, LPCTSTR value)
{
    if (TakesTextObject(*this, nId)) {
        const CODStringProperty changed(nId, value);
        return ChangeProperty(&changed, 0xFFFF);
    }
    return SetTyped(*this, nId, value, &IPropertyContainer::SetStringValue, &CODProperty::SetStringValue);
}
