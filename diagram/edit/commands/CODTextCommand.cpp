/*
 * Replaces the text of its text components and refits their boxes with the recorded measuring
 * state. Each former text and position is saved per component, and undo restores both instead of
 * measuring again. Both directions mark the model as modified.
 */
#include "diagram/edit/commands/CODTextCommand.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/model/CODModel.h"

void CODTextCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Text Command: text = %s", m_strText.GetString());
}

BOOL CODTextCommand::Execute()
{
    m_saved.clear();
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i) {
        auto* pText = dynamic_cast<CODTextComponent*>(comps.GetAt(i));
        if (!pText)
            continue;
        // Text and position are saved before SetText and the fitting change them. Components of
        // other kinds get no entry, which is how undo knows to skip them.
        Saved& saved = m_saved[pText];
        saved.strText = pText->GetText();
        saved.pBox.reset(pText->SavePosition());
        pText->SetText(m_strText);
        m_measuring.AutoSizeTexts(pText);
    }
    GetModel()->SetModified(TRUE);
    NotifyObservers();
    return TRUE;
}

BOOL CODTextCommand::Unexecute()
{
    const CODComponentSet& comps = GetComponentArray();
    for (int i = comps.GetCount() - 1; i >= 0; --i) {
        auto it = m_saved.find(comps.GetAt(i));
        if (it == m_saved.end())
            continue;
        // The cast needs no check, since Execute enters only text components in the map.
        auto* pText = static_cast<CODTextComponent*>(it->first);
        pText->SetText(it->second.strText);
        // The box follows the text, so the saved position has the last word on the size.
        pText->RestorePosition(it->second.pBox.get());
        pText->UpdateRegion(TRUE);
    }
    // Taking a change back changes the model too.
    GetModel()->SetModified(TRUE);
    NotifyObservers();
    return TRUE;
}
