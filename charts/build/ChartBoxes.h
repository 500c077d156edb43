#pragma once
// Steps the box-and-line builders share around their boxes: reading a chart's line settings, the
// preparation before the boxes are made, and making and filling one person box per slot.
#include "charts/build/AncestorLayout.h"
#include "platform/base/WinTypes.h"

class CCommandParser;
class CDataBase;
class CIndiBox;
class CLongOperation;
class CODLineProperties;

// The prompt string of the builders' progress display.
constexpr UINT kChartProgressPrompt = 130;

// Colour as read, a logical width (a negative one keeps the last), a pen style 0-4 (others keep it).
void ReadLineSettings(const CCommandParser& parser, const char* section, const char* colorKey,
    const char* widthKey, const char* styleKey, CODLineProperties& line);

// Each chart reads [Box] afresh; lines one point wide until the section says otherwise; the memo limit
// set again. Shows "Building the boxes".
void PrepareChartBoxes(CDataBase& db, CODLineProperties& line, CLongOperation& progress);

// Makes and fills the box of each slot it is given (with the generation sign: +1 ancestor-type charts,
// -1 descendant-type), and keeps the first box of the start person in *ppStartBox.
MakeSlotBox PersonBoxMaker(
    const CCommandParser& parser, CDataBase& db, int generationSign, int startPerson, CIndiBox** ppStartBox);

// The person box of a slot, or null for a slot without one.
CIndiBox* BoxOf(const CGeneItem* pSlot);
