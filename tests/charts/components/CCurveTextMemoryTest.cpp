// A chart file of one curved text of 100,000 characters, read and drawn, asks of the allocator no more
// than 64 times its size and 16 MB, as the diagram layer's crafted model files do: its characters are
// written once round the circle at most, and only where the picture shows them.
#include "charts/components/CCurveText.h"
#include "diagram/model/CODModel.h"
#include "tests/diagram/model/CraftedModels.h"
#include "tests/diagram/model/ModelOpenCost.h"

#include <functional>
#include <gtest/gtest.h>

TEST(CraftedModelFiles, ACurvedTextTakesMemoryInProportionToItsBytes)
{
    struct Row {
        const char* name;
        CRect circle;
    } const rows[] = {
        { "on a circle 500 units across, round it hundreds of times", CRect(0, 0, 500, 500) },
        { "on a circle 5 units across", CRect(0, 0, 5, 5) },
        // Once round holds every character, and the picture shows the first few.
        { "on a circle two million units across", CRect(100, -999900, 2000100, 1000100) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ModelOpenCost cost = CostToOpen([&row](CODModel& m) {
            auto* pText = new CCurveText;
            pText->CreateInRect(row.circle.left, row.circle.top, row.circle.right, row.circle.bottom, nullptr);
            CraftedModels::AddText(m, pText, 100000);
        });
        EXPECT_LE(cost.nBytesAsked, cost.Bound()) << cost.nBytesAsked << " bytes asked for a file of " << cost.nFileBytes;
    }
}
