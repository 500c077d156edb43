// Model files made small on disk and large in memory: a shape nested under a thousand components (each
// component's region holds what lies beneath it), a curve whose control points lie a million units apart
// (flattened into pieces), metafiles whose headers claim 65,535 objects (room made at every play). Read and
// drawn, each asks of the allocator no more than 64 times its size and 16 MB.
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/shapes/CODCurveComponent.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/model/CODModel.h"
#include "platform/emf/CEnhMetaFile.h"
#include "platform/emf/CMetaFileDC.h"
#include "platform/gdi/CDC.h"
#include "tests/diagram/components/page/PageSettingsTestSupport.h"
#include "tests/diagram/model/ComponentTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ArchiveBytes.h"

#include <QImage>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Level = std::function<CODComponent*(CODComponent* pInner)>;

CODComponent* PlainLevel(CODComponent* pInner)
{
    auto* pLevel = new CODComponent;
    pLevel->AppendChild(pInner);
    return pLevel;
}

CODComponent* TextLevel(CODComponent* pInner)
{
    auto* pLevel = new CODTextComponent;
    pLevel->CreateInRect(CRect(0, 0, 100, 20), nullptr);
    pLevel->AppendChild(pInner);
    return pLevel;
}

CODComponent* SymbolLevel(CODComponent* pInner)
{
    auto* pLevel = new CODSymbolComponent;
    CODComponentSet drawing;
    drawing.Add(pInner);
    pLevel->CreateFromSet(&drawing);
    return pLevel;
}

CODComponent* Nested(CODComponent* pInner, int levels, const Level& level)
{
    for (int i = 0; i < levels; ++i)
        pInner = level(pInner);
    return pInner;
}

// A closed shape of 10,000 points on a circle.
CODComponent* Shape()
{
    constexpr int kPoints = 10000;
    std::vector<POINT> points(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double t = 2 * M_PI * i / kPoints;
        points[size_t(i)] = POINT { LONG(2000 + 1500 * std::cos(t)), LONG(2000 + 1500 * std::sin(t)) };
    }
    auto* pShape = new CODPolygonComponent;
    pShape->Create(points.data(), kPoints);
    return pShape;
}

// A curve of segments 24 bytes each in the file whose control points lie a million units away, under
// `levels` levels. Its points are given once it is in place: the file is made without flattening it at
// every level.
void AddFarCurve(CODModel& model, LONG segments, int levels, const Level& level)
{
    auto* pCurve = new CODCurveComponent;
    const POINT segment[] = { { 100, 100 }, { 100, 200 }, { 200, 200 }, { 200, 100 } };
    pCurve->Create(segment, 4);
    model.AppendChild(Nested(pCurve, levels, level));
    constexpr LONG kReach = 1000000;
    std::vector<POINT> points;
    for (LONG x = 100; x < 100 + segments; ++x) {
        points.push_back(POINT { x, 100 });
        points.push_back(POINT { x + kReach, 100 });
        points.push_back(POINT { x + kReach, 100 + kReach });
    }
    points.push_back(POINT { 100 + segments, 100 });
    pCurve->SetVertices(points.data(), int(points.size()));
}

// Metafile components showing a small picture whose header claims 65,535 objects.
void AddClaimingMetafiles(CODModel& model, int count)
{
    CMetaFileDC meta;
    ASSERT_TRUE(meta.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
    meta.Rectangle(0, 0, 40, 30);
    HENHMETAFILE recorded = meta.CloseEnhanced();
    std::vector<BYTE> bytes(GetEnhMetaFileBits(recorded, 0, nullptr));
    GetEnhMetaFileBits(recorded, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(recorded);
    const WORD claimed = 65535;
    std::memcpy(bytes.data() + offsetof(ENHMETAHEADER, nHandles), &claimed, sizeof(claimed));
    HENHMETAFILE claiming = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    for (int i = 0; i < count; ++i) {
        auto* pMeta = new CODMetafileComponent;
        pMeta->Create(CRect(50 * i, 0, 50 * i + 40, 30));
        pMeta->DeleteMetafile();
        pMeta->CopyMetafile(claiming);
        model.AppendChild(pMeta);
    }
    DeleteEnhMetaFile(claiming);
}

} // namespace

TEST(CraftedModelFiles, TakeMemoryInProportionToTheirBytes)
{
    RegisterComponentTestClasses();
    CFakePrinterCatalog printers;
    struct Row {
        const char* name;
        std::function<void(CODModel&)> build;
    };
    const Row rows[] = {
        { "a 10,000-point shape under 990 plain components",
            [](CODModel& m) { m.AppendChild(Nested(Shape(), 990, PlainLevel)); } },
        { "the same under 990 text components", [](CODModel& m) { m.AppendChild(Nested(Shape(), 990, TextLevel)); } },
        { "a curve of 1,000 segments whose control points lie a million units apart",
            [](CODModel& m) { AddFarCurve(m, 1000, 0, PlainLevel); } },
        { "a curve of 20 such segments under 990 plain components",
            [](CODModel& m) { AddFarCurve(m, 20, 990, PlainLevel); } },
        // Fewer: a symbol made works out the regions of all beneath it, and the file takes long to make.
        { "the same under 200 symbols", [](CODModel& m) { AddFarCurve(m, 20, 200, SymbolLevel); } },
        { "ten metafiles whose headers claim 65,535 objects", [](CODModel& m) { AddClaimingMetafiles(m, 10); } },
    };
    QImage image(200, 200, QImage::Format_RGB32);
    CDC dc;
    ASSERT_TRUE(dc.CreateForImage(&image));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes file;
        {
            CODModel written;
            row.build(written);
            file = StoreBytes([&](CArchive& ar) { written.Serialize(ar); });
        }
        CODModel model;
        AllocationCounter counter;
        LoadBytes(file, [&](CArchive& ar) { model.Serialize(ar); });
        model.Draw(&dc);
        const size_t bound = 64 * file.size() + (size_t(16) << 20);
        EXPECT_LE(counter.BytesAsked(), bound) << counter.BytesAsked() << " bytes asked for a file of " << file.size();
    }
}
