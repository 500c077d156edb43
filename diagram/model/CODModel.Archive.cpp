// The model's archive record and the update commands it sends its views.
#include "diagram/edit/commands/CODUpdateCommand.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODDWordProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"

namespace {
constexpr DWORD kModelSchema = 3;
}

void CODModel::SendUpdate(const CODComponentSet* pComps, int nCode)
{
    // On the heap and held for the broadcast: an observer may keep the hint by taking a reference.
    auto* pUpdate = new CODUpdateCommand(this);
    pUpdate->AddRef();
    pUpdate->SetCode(nCode);
    pUpdate->AddComponents(pComps);
    UpdateAllObservers(nullptr, pUpdate);
    pUpdate->Release();
}

void CODModel::SendComponentUpdate(CODComponent* pComp, int nCode)
{
    CODComponentSet comps;
    comps.Add(pComp);
    SendUpdate(&comps, nCode);
}

void CODModel::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CODComponent::Serialize(ar);
        ar << kModelSchema;
        m_pageSettings.Serialize(ar);
        ar << static_cast<const CObject*>(m_pBackground);
        SetModified(FALSE);
        return;
    }

    m_ids.clear();
    DropBackground();
    CODComponent::Serialize(ar);
    DWORD dwSchema;
    ar >> dwSchema;
    m_pageSettings.Serialize(ar);
    if (dwSchema < 3) {
        DWORD color;
        ar >> color;
        m_properties.push_back(SmartPtr<CODProperty>(new CODDWordProperty(OD_PROP_BACKGROUND_COLOR, color)));
    }
    DWORD nLoaded = ar.GetLoadCount();
    CObject* pBackground = ar.ReadObject(RUNTIME_CLASS(CODComponent));
    // A back-reference names a component of the tree already read: the model would own it twice.
    if (pBackground && ar.GetLoadCount() == nLoaded)
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_pBackground = static_cast<CODComponent*>(pBackground);
    UpdateRegion(FALSE);
    // The index keeps the bounds of its last reset: a canvas read from a file (of any size and shape)
    // is never cut into index nodes; components beyond the bounds are filed along its border.
    m_bspTree.AddComponents(GetChildren());
    SendUpdate(nullptr, CODCommand::kCanvasChanged);
    SetModified(FALSE);
}
