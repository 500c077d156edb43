#pragma once
// The property-container face of an object, answered from its class's property map: descriptors
// by index, id and name, and values as variants and as text through the map's accessors. The typed
// getters and setters are left to the owner.
//
// Every class with properties registers its descriptors once per run, on its first construction
// (RegisterProperty for each, in order); when one fails (a text missing from the string table) the
// class empties its map and tries again with its next object.
#include "diagram/properties/CPropertyAccessor.h"
#include "diagram/properties/CProperty.h"
#include "diagram/base/CRefCountImpl.h"
#include "diagram/properties/IPropertyContainer.h"
#include <memory>
#include <type_traits>

// The text of a value read from a property (the container's GetValueText after its GetValue):
// plain values convert to text, colours read "0x" and eight upper-case hexadecimal digits, choices
// give the text of the equal entry of the enumeration. FALSE, with *pText untouched, when no text
// comes out (a choice without an enumeration or without an equal entry, a composite).
BOOL ODPropertyValueToText(IProperty* pDescriptor, VARIANT& value, BSTR* pText);
// The value of a plain property from a text, in the descriptor's type; FALSE for colours, choices
// and texts that do not convert.
BOOL ODPropertyTextToValue(IProperty* pDescriptor, LPCOLESTR text, VARIANT& value);
// The string-table text of a property name or description, or null.
LPCTSTR ODLoadPropertyText(UINT nStringId);

namespace foundation {

template <class I, class Accessor>
class CPropertyContainer : public CRefCountImpl<I> {
public:
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override
    {
        if (guid == IID_IPropertyContainer) {
            *ppvObj = static_cast<IPropertyContainer*>(this);
            return TRUE;
        }
        *ppvObj = nullptr;
        return FALSE;
    }

    int GetPropertyCount() override { return this->GetPropertyMap().GetCount(); }
    IProperty* GetPropertyInfoAt(int index) override { return this->GetPropertyMap().GetAt(index); }
    IProperty* GetPropertyInfo(int id) override { return this->GetPropertyMap().Find(id); }
    IProperty* FindPropertyInfo(LPCOLESTR name) override { return this->GetPropertyMap().FindByName(name); }

    BOOL GetValue(int id, VARIANT* pValue) override
    {
        const auto* pAccessor = this->GetPropertyMap().FindAccessor(id);
        if (!pAccessor || !pValue)
            return FALSE;
        if constexpr (std::is_same_v<Accessor, CPropertyNoopAccessor>)
            return TRUE;
        else
            return static_cast<const Accessor*>(pAccessor)->GetValue(Owner(), pValue);
    }

    BOOL GetPropertyContainer(int, IPropertyContainer** ppContainer) override
    {
        if (ppContainer)
            *ppContainer = nullptr;
        return FALSE;
    }

    BOOL SetValue(int id, const VARIANT& value) override
    {
        PropertyMap& map = this->GetPropertyMap();
        const auto* pAccessor = map.FindAccessor(id);
        if (!pAccessor)
            return FALSE;
        if constexpr (std::is_same_v<Accessor, CPropertyNoopAccessor>) {
            (void)value;
            return TRUE;
        } else {
            return static_cast<const Accessor*>(pAccessor)->SetValue(Owner(), value, map.Find(id)->GetType());
        }
    }

    BOOL GetValueText(int id, BSTR* pText) override
    {
        IProperty* pDescriptor = this->GetPropertyMap().Find(id);
        if (!pDescriptor || !pText)
            return FALSE;
        VARIANT value;
        VariantInit(&value);
        // Virtual: an owner's own GetValue is used.
        if (!this->GetValue(id, &value)) {
            VariantClear(&value);
            return FALSE;
        }
        BOOL bText = ODPropertyValueToText(pDescriptor, value, pText);
        VariantClear(&value);
        return bText;
    }

    BOOL SetValueText(int id, LPCOLESTR text) override
    {
        IProperty* pDescriptor = this->GetPropertyMap().Find(id);
        if (!pDescriptor)
            return FALSE;
        VARIANT current;
        VariantInit(&current);
        BOOL bRead = this->GetValue(id, &current);
        VariantClear(&current);
        if (!bRead)
            return FALSE;
        VARIANT value;
        VariantInit(&value);
        BOOL bStored = ODPropertyTextToValue(pDescriptor, text, value) && this->SetValue(id, value);
        VariantClear(&value);
        return bStored;
    }

protected:
    // Registers one descriptor in the class's map with texts from the string table; FALSE when a
    // text is missing. The map takes its own reference on the enumeration.
    BOOL RegisterProperty(int id, UINT nNameId, UINT nDescriptionId, std::shared_ptr<const Accessor> pAccessor,
        VARTYPE vt, DWORD dwFlags, IEnumeration* pEnum = nullptr)
    {
        LPCTSTR name = ODLoadPropertyText(nNameId);
        LPCTSTR description = ODLoadPropertyText(nDescriptionId);
        if (!name || !description)
            return FALSE;
        return RegisterProperty(id, name, description, std::move(pAccessor), vt, dwFlags, pEnum);
    }
    // The same with the texts given.
    BOOL RegisterProperty(int id, LPCTSTR lpszName, LPCTSTR lpszDescription, std::shared_ptr<const Accessor> pAccessor,
        VARTYPE vt, DWORD dwFlags, IEnumeration* pEnum = nullptr)
    {
        SmartPtr<CProperty> pDescriptor = new CProperty(id, lpszName, lpszDescription, -1);
        pDescriptor->SetType(vt);
        pDescriptor->SetEnumeration(pEnum);
        pDescriptor->SetFlags(dwFlags);
        return this->GetPropertyMap().AddProperty(pDescriptor, std::move(pAccessor));
    }

private:
    // The object whose members the accessors reach: the class that derives from this container.
    auto& Owner()
    {
        if constexpr (std::is_same_v<Accessor, CPropertyNoopAccessor>)
            return *this;
        else
            return static_cast<typename Accessor::ObjectType&>(*this);
    }
};

} // namespace foundation
