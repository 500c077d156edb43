#include "charts/build/ChartRun.h"
#include "charts/boxes/CIndiBox.h"
#include "diagram/geometry/ODGeometry.h"
#include "genealogy/CCommandParser.h"

bool OpenChartDatabase(ChartRun& run, const CCommandParser& parser)
{
    run.progress.SetText("Opening Database");
    run.db = std::make_unique<CDataBase>(CDataBase::DatabasePath(parser));
    run.startPerson = int(parser.ReadLong("database", "startperson"));
    if (!run.db->Open(run.startPerson))
        return false;
    run.db->LoadSettings(parser);
    run.db->ClearMemoLimit();
    return run.db->ReadIndividual(run.startPerson);
}

void PrepareBoxes(ChartRun& run)
{
    CIndiBox::ResetSettings();
    run.line.SetLogicalWidth(LogicalToPoints(1, nullptr, TRUE));
    run.line.ReleasePen();
    run.db->SetMemoLimit();
    run.progress.SetText("Building the boxes");
}

MakeSlotBox BoxMaker(ChartRun& run, const CCommandParser& parser, int generationSign)
{
    return [&run, &parser, generationSign](CGeneItem& slot) {
        auto* pBox = new CIndiBox(parser);
        pBox->FillFromDatabase(&slot, run.db.get(), generationSign);
        slot.m_pBox = pBox;
        if (slot.m_nPersonId == run.startPerson && !run.pStartBox)
            run.pStartBox = pBox;
        return SlotBoxMeasures { pBox->GetBoxWidth(), pBox->GetBoxHeight(),
            pBox->GetBodyRegion().GetBounds().Height() };
    };
}

void ReadLine(const CCommandParser& parser, const char* section, const char* colorKey, const char* widthKey,
    const char* styleKey, CODLineProperties& line)
{
    line.SetColor(parser.ReadColor(section, colorKey));
    line.SetLogicalWidth(parser.ReadInt(section, widthKey));
    line.SetStyle(parser.ReadInt(section, styleKey));
}

void AccentLine(ChartRun& run, const CGeneItem* pSlot)
{
    if (run.accentLines)
        run.line.SetColor(run.db->GetConLineColorByGeneration(pSlot->m_nGeneration));
}
