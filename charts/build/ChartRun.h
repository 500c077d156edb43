#pragma once
// What one build of a box-and-line chart holds from its first step to its last, and the skeleton steps
// every builder takes alike: opening the database on the start person, preparing the boxes, making and
// filling a slot's box, reading a set of line settings.
#include "charts/boxes/CIndiBox.h"
#include "charts/build/AncestorLayout.h"
#include "charts/progress/CLongOperation.h"
#include "diagram/properties/CODLineProperties.h"
#include "genealogy/CDataBase.h"

#include <memory>

class CCommandParser;

struct ChartRun {
    static constexpr UINT kProgressPrompt = 130;

    explicit ChartRun(const char* chartSection)
        : section(chartSection)
    {
    }
    const char* section;
    CLongOperation progress { kProgressPrompt, TRUE };
    AncestorGeometry geometry;
    int generations = 0;
    int startPerson = 0;
    std::unique_ptr<CDataBase> db;
    CODLineProperties line;
    bool accentLines = false; // [database] AccentConLineColorByGeneration
    CIndiBox* pStartBox = nullptr;
};

// The database on [database] file, opened on the start person, its settings loaded and the start
// person read. FALSE when that failed (the database said why).
bool OpenChartDatabase(ChartRun& run, const CCommandParser& parser);

// Each chart reads [Box] afresh; lines one point wide until the section says otherwise.
void PrepareBoxes(ChartRun& run);

// Makes and fills the box of a slot (generation sign +1 toward the ancestors, -1 toward the
// descendants) and remembers the first box of the start person as the build's result.
MakeSlotBox BoxMaker(ChartRun& run, const CCommandParser& parser, int generationSign);

// Colour as read, a logical width (a negative one keeps the last), a pen style 0-4 (others keep it).
void ReadLine(const CCommandParser& parser, const char* section, const char* colorKey, const char* widthKey,
    const char* styleKey, CODLineProperties& line);

// The line colour of the slot's generation, when the database settings ask for it.
void AccentLine(ChartRun& run, const CGeneItem* pSlot);

inline CIndiBox* BoxOf(const CGeneItem* pSlot)
{
    return pSlot ? static_cast<CIndiBox*>(pSlot->m_pBox) : nullptr;
}
