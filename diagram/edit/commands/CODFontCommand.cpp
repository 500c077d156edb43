/*
 * Wraps a property change so that text boxes follow the font. Execute saves the positions of the
 * text components in the members' subtrees, lets the base command set the property and then sizes
 * the texts; Unexecute puts the boxes back before the base command undoes the property.
 */
#include "diagram/edit/commands/CODFontCommand.h"
#include "diagram/components/text/CODTextComponent.h"

void CODFontCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Font command -> property type = %d", GetProperty() ? GetProperty()->GetId() : 0);
}

void CODFontCommand::SaveTextBounds(CODComponent* pComp)
{
    const CODComponentSet* pChildren = pComp->GetChildren();
    for (int i = 0; i < pChildren->GetCount(); ++i)
        SaveTextBounds(pChildren->GetAt(i));
    if (dynamic_cast<CODTextComponent*>(pComp))
        m_boxes[pComp].reset(pComp->SavePosition());
}

void CODFontCommand::RestoreTextBounds(CODComponent* pComp)
{
    const CODComponentSet* pChildren = pComp->GetChildren();
    for (int i = pChildren->GetCount() - 1; i >= 0; --i)
        RestoreTextBounds(pChildren->GetAt(i));
    auto it = m_boxes.find(pComp);
    if (it != m_boxes.end())
        pComp->RestorePosition(it->second.get());
}

BOOL CODFontCommand::Execute()
{
    // The keys are plain pointers that keep nothing alive, so each run drops those of the last.
    m_boxes.clear();
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i)
        SaveTextBounds(comps.GetAt(i));
    // The boxes must be saved by now; after a failure here no text is sized.
    const BOOL bResult = CODPropertyCommand::Execute();
    for (int i = 0; bResult && i < comps.GetCount(); ++i)
        m_measuring.AutoSizeTexts(comps.GetAt(i));
    // The texts took their sizes after the views were told of the font: they are told of the sizes.
    if (bResult)
        NotifyObservers();
    return bResult;
}

BOOL CODFontCommand::Unexecute()
{
    const CODComponentSet& comps = GetComponentArray();
    for (int i = comps.GetCount() - 1; i >= 0; --i)
        RestoreTextBounds(comps.GetAt(i));
    return CODPropertyCommand::Unexecute();
}
