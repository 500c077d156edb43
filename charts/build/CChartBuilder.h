#pragma once
// The frame every box-and-line chart is built in, and the helpers its builders share: gaps, least
// edges of what was built, and the join ports and links that draw the connecting lines. The chart
// controller of the program is one of these; each builder adds boxes, ports and links to the model it
// was given and returns the start person's box (or null).
#include "charts/build/ChartDirection.h"
#include "diagram/base/CODComponentSet.h"
#include "platform/base/WinTypes.h"

class CCommandParser;
class CODModel;

class CChartBuilder {
public:
    // The model is not owned; the builder appends to it.
    explicit CChartBuilder(CODModel* pModel);
    virtual ~CChartBuilder() = default;
    CChartBuilder(const CChartBuilder&) = delete;
    CChartBuilder& operator=(const CChartBuilder&) = delete;

    CODModel* GetModel() const { return m_pModel; }

    // The section's GenerationGap; for columns (RIGHT, LEFT) plus twice the largest frame width.
    static int GetGenerationGap(const CCommandParser& parser, const char* section, ChartDirection direction);
    // Twice the largest frame width of [Box] and the accent frames of [database].
    static int GetFrameAllowance(const CCommandParser& parser);
    // The least left edge of the components' bounds, links included; INT_MAX for an empty set.
    static int GetLeastLeft(const CODComponentSet* pComps);
    // The least top edge of the bounds of the components that are not links; INT_MAX when none.
    static int GetLeastTop(const CODComponentSet* pComps);

    // The background under the whole chart from [Background]: a picture stretched over the model
    // (type IMAGE), or a rectangle of one colour (type COLOR). Silent when anything is missing.
    void AddChartBackground(const CCommandParser& parser);

protected:
    // Moves every child of the model so that the leftmost edge lies at the section's LeftGap and the
    // topmost at its TopGap. The move is the build's own: it is no edit of the person's, so it goes
    // into no undo history, and it is not cut short by the model's current canvas.
    void MoveChartToMargins(const CCommandParser& parser, const char* section);

private:
    static int LargestFrameWidth(const CCommandParser& parser);

    CODModel* m_pModel;
};
