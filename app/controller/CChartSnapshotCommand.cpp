#include "app/controller/CChartSnapshotCommand.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/model/CODModel.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"

CChartSnapshotCommand::CChartSnapshotCommand(CODModel* pModel, const CString& strDescription, Edit edit)
    : CODCommand(pModel)
    , m_strDescription(strDescription)
    , m_edit(std::move(edit))
{
    SetCode(kModelEmptied);
}

CChartSnapshotCommand::State CChartSnapshotCommand::Take() const
{
    CODModel* pModel = GetModel();
    State state;
    const CODComponentSet* pChildren = pModel->GetChildren();
    for (int i = 0; i < pChildren->GetCount(); ++i) {
        state.components.emplace_back(pChildren->GetAt(i));
        state.connections.Save(pChildren->GetAt(i), false);
    }
    state.canvas = pModel->GetSize();
    if (CODComponent* pBackground = pModel->GetBackgroundComponent())
        state.background.reset(pBackground->SavePosition());
    return state;
}

void CChartSnapshotCommand::Put(const State& state)
{
    CODModel* pModel = GetModel();
    CODComponentSet current;
    current.Copy(*pModel->GetChildren());
    // Held while they leave: the state that keeps them may be the other one.
    std::vector<SmartPtr<CODComponent>> held(current.GetData(), current.GetData() + current.GetCount());
    // A symbol takes its labels out with it, still its own: a label taken out by itself leaves its owner.
    CODComponentSet leaving;
    for (int i = 0; i < current.GetCount(); ++i) {
        auto* pLabel = dynamic_cast<CODLabelComponent*>(current.GetAt(i));
        if (!pLabel || !pLabel->GetOwner())
            leaving.Add(current.GetAt(i));
    }
    pModel->RemoveChildren(&leaving);
    pModel->RemoveChildren(pModel->GetChildren());
    for (const SmartPtr<CODComponent>& pComp : state.components) {
        // A symbol's labels come back with it.
        if (pComp->GetParent() != pModel)
            pModel->AppendChild(pComp);
    }
    state.connections.Restore();
    pModel->SetCanvasSize(state.canvas);
    if (CODComponent* pBackground = pModel->GetBackgroundComponent(); pBackground && state.background)
        pBackground->RestorePosition(state.background.get());
    NotifyObservers();
}

void CChartSnapshotCommand::MapCopies(CODComponent* pOriginal, CODComponent* pCopy)
{
    m_copies[pOriginal] = pCopy;
    const int nCount = std::min(pOriginal->GetChildCount(), pCopy->GetChildCount());
    for (int i = 0; i < nCount; ++i)
        MapCopies(pOriginal->GetChild(i), pCopy->GetChild(i));
}

BOOL CChartSnapshotCommand::CopyComponents(std::vector<SmartPtr<CODComponent>>& copies)
{
    const std::vector<SmartPtr<CODComponent>>& originals = m_before.components;
    try {
        CMemFile file(64 * 1024);
        {
            CArchive ar(&file, CArchive::store);
            for (const SmartPtr<CODComponent>& pComp : originals)
                ar.WriteObject(pComp);
            ar.Close();
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        for (size_t i = 0; i < originals.size(); ++i) {
            auto* pCopy = static_cast<CODComponent*>(ar.ReadObject(RUNTIME_CLASS(CODComponent)));
            copies.emplace_back(pCopy);
            if (!pCopy)
                return FALSE;
            MapCopies(originals[i], pCopy);
        }
        // Read back, a copy has no region yet (a symbol with labels unites theirs only here); the
        // views would not repaint it where it lies.
        for (const SmartPtr<CODComponent>& pCopy : copies)
            pCopy->UpdateRegion(FALSE);
    } catch (CException&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CChartSnapshotCommand::Execute()
{
    if (!m_edit) {
        Put(m_after);
        return TRUE;
    }
    m_before = Take();
    State copied = m_before;
    copied.components.clear();
    copied.connections.Clear(); // the copies' own order stands
    if (!CopyComponents(copied.components)) {
        m_copies.clear();
        return FALSE;
    }
    Put(copied);
    Edit edit = std::move(m_edit);
    m_edit = nullptr;
    if (!edit(*this)) {
        Put(m_before);
        m_copies.clear();
        return FALSE;
    }
    m_after = Take();
    return TRUE;
}

BOOL CChartSnapshotCommand::Unexecute()
{
    Put(m_before);
    return TRUE;
}

CODComponent* CChartSnapshotCommand::GetCopy(CODComponent* pOriginal) const
{
    auto it = m_copies.find(pOriginal);
    return it == m_copies.end() ? nullptr : it->second;
}
