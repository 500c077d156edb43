/*
 * Carries out an edit once and from then on only swaps saved states of the model for undo and
 * redo. A rebuilding edit runs on archive copies put in the model, and m_before and m_after then
 * hold whole component lists to exchange. An edit in place fills only the canvas and background of
 * those two states, and the places go into m_positions and m_rearranged. The calls must alternate:
 * the first Execute fills what Unexecute puts back, and in place the first Unexecute fills what
 * the next Execute puts back.
 */
#include "app/controller/CChartSnapshotCommand.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/model/CODModel.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"

#include <utility>

CChartSnapshotCommand::CChartSnapshotCommand(CODModel* pModel, const CString& strDescription, Edit edit, Reach reach)
    : CODCommand(pModel)
    , m_strDescription(strDescription)
    , m_edit(std::move(edit))
    , m_reach(reach)
{
    // In place, the components stay and so does the selection; the canvas may change either way.
    SetCode(reach == Reach::kRebuilds ? kModelEmptied : kCanvasChanged);
}

// Leaves the component list and the connections empty, so such a state is for PutFrame; Put would
// take it for an empty chart.
CChartSnapshotCommand::State CChartSnapshotCommand::TakeFrame() const
{
    CODModel* pModel = GetModel();
    State state;
    state.canvas = pModel->GetSize();
    // The state owns the saved position through a shared pointer, so copying a State shares it.
    // Without a background it stays null, and PutFrame then skips that part.
    if (CODComponent* pBackground = pModel->GetBackgroundComponent())
        state.background.reset(pBackground->SavePosition());
    return state;
}

CChartSnapshotCommand::State CChartSnapshotCommand::Take() const
{
    State state = TakeFrame();
    const CODComponentSet* pChildren = GetModel()->GetChildren();
    for (int i = 0; i < pChildren->GetCount(); ++i) {
        state.components.emplace_back(pChildren->GetAt(i));
        state.connections.Save(pChildren->GetAt(i), false);
    }
    return state;
}

void CChartSnapshotCommand::PutFrame(const State& state)
{
    CODModel* pModel = GetModel();
    pModel->SetCanvasSize(state.canvas);
    if (CODComponent* pBackground = pModel->GetBackgroundComponent(); pBackground && state.background)
        pBackground->RestorePosition(state.background.get());
}

void CChartSnapshotCommand::Put(const State& state)
{
    CODModel* pModel = GetModel();
    // A list of its own, because the removals below change the model's children.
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
    // Takes out whatever the first removal left, so that the model is empty before the state's
    // components go in.
    pModel->RemoveChildren(pModel->GetChildren());
    for (const SmartPtr<CODComponent>& pComp : state.components) {
        // A symbol's labels come back with it.
        if (pComp->GetParent() != pModel)
            pModel->AppendChild(pComp);
    }
    // Comes after the appending, which itself changes the order of the connections. For the fresh
    // copies the lists are empty and nothing is put back.
    state.connections.Restore();
    PutFrame(state);
    NotifyObservers();
}

// Walks both trees in step and pairs children by index. If the counts differ, say 3 and 2, the
// first two are paired and the third gets no entry, so GetCopy answers null for it.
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
            // Closing writes out what the archive still buffers; the rewind and the reading must
            // come after it.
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
        // The list and m_copies may be half filled here. The caller drops both, and the model has
        // not been touched yet.
        return FALSE;
    }
    return TRUE;
}

BOOL CChartSnapshotCommand::RunOnCopies(const Edit& edit)
{
    m_before = Take();
    // Starts from m_before for its canvas and background, so putting the copies in leaves those
    // two as they are.
    State copied = m_before;
    copied.components.clear();
    copied.connections.Clear(); // the copies' own order stands
    if (!CopyComponents(copied.components)) {
        m_copies.clear();
        return FALSE;
    }
    Put(copied);
    if (!edit(*this)) {
        Put(m_before);
        m_copies.clear();
        return FALSE;
    }
    m_after = Take();
    return TRUE;
}

BOOL CChartSnapshotCommand::RunInPlace(const Edit& edit)
{
    m_before = TakeFrame();
    m_positions.SaveEach(*GetModel()->GetChildren());
    const BOOL bChanged = edit(*this);
    if (!bChanged) {
        // The edit may have moved things before it answered FALSE, so the places and the frame go
        // back here too.
        m_positions.RestoreAll();
        PutFrame(m_before);
    } else {
        m_after = TakeFrame();
    }
    NotifyObservers();
    return bChanged;
}

BOOL CChartSnapshotCommand::Execute()
{
    if (m_edit) {
        Edit edit = std::move(m_edit);
        // A moved-from function is in an unspecified state, so it is emptied explicitly: the test
        // above tells the first run from a redo by it.
        m_edit = nullptr;
        return m_reach == Reach::kRebuilds ? RunOnCopies(edit) : RunInPlace(edit);
    }
    if (m_reach == Reach::kRebuilds) {
        Put(m_after);
        return TRUE;
    }
    m_rearranged.RestoreAll();
    PutFrame(m_after);
    NotifyObservers();
    return TRUE;
}

BOOL CChartSnapshotCommand::Unexecute()
{
    if (m_reach == Reach::kRebuilds) {
        Put(m_before);
        return TRUE;
    }
    // Only an undo needs what the run made, and it finds the chart as the run left it.
    if (!std::exchange(m_bRearrangedTaken, true))
        m_rearranged.SaveAgain(m_positions);
    // Must follow the taking of m_rearranged above, which would otherwise record the old places as
    // the edit's result.
    m_positions.RestoreAll();
    PutFrame(m_before);
    NotifyObservers();
    return TRUE;
}

CODComponent* CChartSnapshotCommand::GetCopy(CODComponent* pOriginal) const
{
    if (m_reach == Reach::kRearranges)
        return pOriginal;
    // A component that was not in the chart before the first run has no entry and gives null. The
    // command keeps holding the copy it returns.
    auto it = m_copies.find(pOriginal);
    return it == m_copies.end() ? nullptr : it->second;
}
