/*
 * Sets the transparent flag, the transparent colour or both on its images, saving each former
 * value in a map of its own. Undo reads the same maps, so one setting can be restored without
 * touching the other.
 */
#include "diagram/edit/commands/CODTransparencyCommand.h"
#include "diagram/components/pictures/CODImageComponent.h"

void CODTransparencyCommand::GetDescription(CString& strDesc) const
{
    // A COLORREF keeps red in its lowest byte, so the digits read blue, green, red: RGB(255, 128,
    // 0) prints as 0x0080FF.
    strDesc.Format("Transparency Command: transparent value = %s transparent color = 0x%06lX",
        m_bTransparent ? "TRUE" : "FALSE", static_cast<unsigned long>(m_crTransparent));
}

BOOL CODTransparencyCommand::Execute()
{
    m_savedValues.clear();
    m_savedColors.clear();
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i) {
        auto* pImage = dynamic_cast<CODImageComponent*>(comps.GetAt(i));
        if (!pImage)
            continue;
        if (m_bApplyValue) {
            m_savedValues[pImage] = pImage->GetTransparent();
            pImage->SetTransparent(m_bTransparent);
        }
        if (m_bApplyColor) {
            m_savedColors[pImage] = pImage->GetTransparencyColor();
            pImage->SetTransparencyColor(m_crTransparent);
        }
    }
    NotifyObservers();
    return TRUE;
}

BOOL CODTransparencyCommand::Unexecute()
{
    const CODComponentSet& comps = GetComponentArray();
    for (int i = comps.GetCount() - 1; i >= 0; --i) {
        auto* pImage = dynamic_cast<CODImageComponent*>(comps.GetAt(i));
        if (!pImage)
            continue;
        // The apply flag is read again here, so it must still be what it was at Execute: cleared
        // in between, it makes undo skip the values saved. The same holds for the colour below.
        if (auto it = m_savedValues.find(pImage); m_bApplyValue && it != m_savedValues.end())
            pImage->SetTransparent(it->second);
        if (auto it = m_savedColors.find(pImage); m_bApplyColor && it != m_savedColors.end())
            pImage->SetTransparencyColor(it->second);
    }
    NotifyObservers();
    return TRUE;
}
