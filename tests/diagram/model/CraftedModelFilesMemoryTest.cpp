// Model files made small on disk and large in memory: a shape nested under a thousand components (each
// component's region holds what lies beneath it), a curve whose control points lie a million units apart
// (flattened into pieces), metafiles whose headers claim 65,535 objects (room made at every play), a
// metafile that fills many shapes with one pattern brush (a copy of the pattern for each), a picture of one
// bit a pixel (drawn through copies at 32 bits), a component under a thousand models (each with the ids of
// its components). Read and drawn, each asks of the allocator no more than 64 times its size and 16 MB.
// (The chart layer's tests have its curved text.)
#include "diagram/model/CODModel.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiTextCache.h"
#include "tests/diagram/components/page/PageSettingsTestSupport.h"
#include "tests/diagram/model/ComponentTestSupport.h"
#include "tests/diagram/model/CraftedModels.h"
#include "tests/diagram/model/ModelOpenCost.h"
#include "tests/support/ArchiveBytes.h"

#include <functional>
#include <gtest/gtest.h>

using namespace CraftedModels;

TEST(CraftedModelFiles, TakeMemoryInProportionToTheirBytes)
{
    constexpr LONG kFar = 1000000;
    RegisterComponentTestClasses();
    CFakePrinterCatalog printers;
    struct Row {
        const char* name;
        std::function<void(CODModel&)> build;
    };
    const Row rows[] = {
        { "a 10,000-point shape under 990 plain components",
            [](CODModel& m) { m.AppendChild(Nested(Shape(10000), 990, PlainLevel)); } },
        { "the same under 990 text components", [](CODModel& m) { m.AppendChild(Nested(Shape(10000), 990, TextLevel)); } },
        { "a curve of 1,000 segments whose control points lie a million units apart",
            [](CODModel& m) { AddCurve(m, 1000, kFar, 0, PlainLevel); } },
        { "a curve of 20 such segments under 990 plain components",
            [](CODModel& m) { AddCurve(m, 20, kFar, 990, PlainLevel); } },
        // Fewer: a symbol made works out the regions of all beneath it, and the file takes long to make.
        { "the same under 200 symbols", [](CODModel& m) { AddCurve(m, 20, kFar, 200, SymbolLevel); } },
        { "ten metafiles whose headers claim 65,535 objects", [](CODModel& m) { AddMetafiles(m, 10, 65535); } },
        { "a curve of 10,000 segments whose control points lie a million units apart",
            [](CODModel& m) { AddCurve(m, 10000, kFar, 0, PlainLevel); } },
        { "a metafile filling 2,000 rectangles with one 256 x 256 pattern brush",
            [](CODModel& m) { AddPatternMetafile(m, 256, 2000); } },
        { "a 2,000 x 2,000 picture of one bit a pixel", [](CODModel& m) { AddPicture(m, 2000, 2000, 1); } },
        { "a component under 990 models", [](CODModel& m) { m.AppendChild(Nested(new CODComponent, 990, ModelLevel)); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ModelOpenCost cost = CostToOpen(row.build);
        EXPECT_LE(cost.nBytesAsked, cost.Bound()) << cost.nBytesAsked << " bytes asked for a file of " << cost.nFileBytes;
    }
}

TEST(CraftedModelFiles, TextsOfManySizesKeepFewFontsResolved)
{
    // Qt's font cache looks over every font in use each time it takes another once it holds a few hundred:
    // with every font measured kept in use, 5,000 texts of sizes of their own took 139 s to open where the
    // same texts sharing one font took 2 s. Read and drawn, a chart of 300 sizes keeps few in use.
    RegisterComponentTestClasses();
    Bytes file;
    {
        CODModel written;
        AddTexts(written, 300, true);
        file = StoreBytes([&](CArchive& ar) { written.Serialize(ar); });
    }
    CODModel model;
    LoadBytes(file, [&](CArchive& ar) { model.Serialize(ar); });
    QImage image(400, 300, QImage::Format_RGB32);
    CDC dc;
    ASSERT_TRUE(dc.CreateForImage(&image));
    model.Draw(&dc);
    EXPECT_LE(GdiResolvedFontCount(), 64);
}
