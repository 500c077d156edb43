/*
 * Sets up the connecting line and makes the person boxes. PrepareChartBoxes has to come before
 * ReadLineSettings on the same line, or its one-point width would replace the section's.
 */
#include "charts/build/ChartBoxes.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/progress/CLongOperation.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODLineProperties.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"

void ReadLineSettings(const CCommandParser& parser, const char* section, const char* colorKey,
    const char* widthKey, const char* styleKey, CODLineProperties& line)
{
    // A colour the file leaves out draws in the default line colour, never in the near-white that
    // stands for "not set".
    line.SetColor(parser.ReadColor(section, colorKey, RGB(0, 0, 0)));
    line.SetLogicalWidth(parser.ReadInt(section, widthKey));
    line.SetStyle(parser.ReadInt(section, styleKey));
}

void PrepareChartBoxes(CDataBase& db, CODLineProperties& line, CLongOperation& progress)
{
    CIndiBox::ResetSettings();
    line.SetLogicalWidth(LogicalToPoints(1, nullptr, TRUE));
    line.ReleasePen();
    db.SetMemoLimit();
    progress.SetText("Building the boxes");
}

// The returned function keeps references to the parser and the database and the pointer
// ppStartBox, so what they refer to must outlive it. *ppStartBox must be null before the first
// slot, since a box is stored only while it is null.
MakeSlotBox PersonBoxMaker(
    const CCommandParser& parser, CDataBase& db, int generationSign, int startPerson, CIndiBox** ppStartBox)
{
    return [&parser, &db, generationSign, startPerson, ppStartBox](CGeneItem& slot) {
        auto* pBox = new CIndiBox(parser);
        pBox->FillFromDatabase(&slot, &db, generationSign);
        slot.m_pBox = pBox;
        if (slot.m_nPersonId == startPerson && !*ppStartBox)
            *ppStartBox = pBox;
        return SlotBoxMeasures { pBox->GetBoxWidth(), pBox->GetBoxHeight(),
            pBox->GetBodyRegion().GetBounds().Height() };
    };
}

// The cast is unchecked: it relies on m_pBox holding a CIndiBox, as PersonBoxMaker stores there.
CIndiBox* BoxOf(const CGeneItem* pSlot) { return pSlot ? static_cast<CIndiBox*>(pSlot->m_pBox) : nullptr; }
