/*
 * Opens a chart's database on its start person and colours connector lines by generation, which
 * needs run.db opened first whenever accentLines is set.
 */
#include "charts/build/ChartRun.h"
#include "genealogy/CCommandParser.h"

bool OpenStartPerson(std::unique_ptr<CDataBase>& db, int& startPerson, CLongOperation& progress,
    const CCommandParser& parser, bool bBlankForm)
{
    progress.SetText("Opening Database");
    if (!CDataBase::ReadStartPerson(parser, startPerson, bBlankForm))
        return false;
    // From here db holds the new object even when a later step fails, so callers must go by the
    // result, not by db being non-null.
    db = std::make_unique<CDataBase>(CDataBase::DatabasePath(parser));
    if (!db->Open(startPerson))
        return false;
    db->LoadSettings(parser);
    db->ClearMemoLimit();
    return db->ReadIndividual(startPerson);
}

bool OpenChartDatabase(ChartRun& run, const CCommandParser& parser)
{
    return OpenStartPerson(run.db, run.startPerson, run.progress, parser);
}

void AccentLine(ChartRun& run, const CGeneItem* pSlot)
{
    if (run.accentLines)
        run.line.SetColor(run.db->GetConLineColorByGeneration(pSlot->m_nGeneration));
}
