#include "charts/build/ChartRun.h"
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

void AccentLine(ChartRun& run, const CGeneItem* pSlot)
{
    if (run.accentLines)
        run.line.SetColor(run.db->GetConLineColorByGeneration(pSlot->m_nGeneration));
}
