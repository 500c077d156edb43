#pragma once
// What one build of a descendant-type chart holds from its first step to its last, and its opening
// step: the database opened on the start person, its settings loaded and the start person read.
#include "charts/build/AncestorLayout.h"
#include "charts/build/ChartBoxes.h"
#include "charts/progress/CLongOperation.h"
#include "diagram/properties/CODLineProperties.h"
#include "genealogy/CDataBase.h"

#include <memory>

class CCommandParser;
class CIndiBox;

struct ChartRun {
    explicit ChartRun(const char* chartSection)
        : section(chartSection)
    {
    }
    const char* section;
    CLongOperation progress { kChartProgressPrompt, TRUE };
    AncestorGeometry geometry;
    int generations = 0;
    int startPerson = 0;
    std::unique_ptr<CDataBase> db;
    CODLineProperties line;
    bool accentLines = false; // [database] AccentConLineColorByGeneration
    CIndiBox* pStartBox = nullptr;
};

// The chart's database opened on [database] startperson, its settings loaded, its memo limit cleared
// and the start person read; FALSE when the database or the start person cannot be read (the
// database said why). Start person 0 is taken only for a blank form (CDataBase::ReadStartPerson).
bool OpenStartPerson(std::unique_ptr<CDataBase>& db, int& startPerson, CLongOperation& progress,
    const CCommandParser& parser, bool bBlankForm = false);
bool OpenChartDatabase(ChartRun& run, const CCommandParser& parser);

// The line colour of the slot's generation, when the database settings ask for it.
void AccentLine(ChartRun& run, const CGeneItem* pSlot);
