#include "tests/diagram/model/CraftedModels.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/shapes/CODCurveComponent.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/model/CODModel.h"
#include "platform/emf/CEnhMetaFile.h"
#include "platform/emf/CMetaFileDC.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace CraftedModels {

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

CODComponent* ModelLevel(CODComponent* pInner)
{
    auto* pLevel = new CODModel;
    pLevel->AppendChild(pInner);
    return pLevel;
}

CODComponent* Nested(CODComponent* pInner, int levels, const Level& level)
{
    for (int i = 0; i < levels; ++i)
        pInner = level(pInner);
    return pInner;
}

CODComponent* Shape(int points)
{
    std::vector<POINT> outline(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i) {
        const double t = 2 * M_PI * i / points;
        outline[size_t(i)] = POINT { LONG(2000 + 1500 * std::cos(t)), LONG(2000 + 1500 * std::sin(t)) };
    }
    auto* pShape = new CODPolygonComponent;
    pShape->Create(outline.data(), points);
    return pShape;
}

void AddCurve(CODModel& model, int segments, LONG reach, int levels, const Level& level)
{
    auto* pCurve = new CODCurveComponent;
    const POINT segment[] = { { 100, 100 }, { 100, 200 }, { 200, 200 }, { 200, 100 } };
    pCurve->Create(segment, 4);
    model.AppendChild(Nested(pCurve, levels, level));
    std::vector<POINT> points;
    for (LONG x = 100; x < 100 + segments; ++x) {
        points.push_back(POINT { x, 100 });
        points.push_back(POINT { x + reach, 100 });
        points.push_back(POINT { x + reach, 100 + reach });
    }
    points.push_back(POINT { 100 + segments, 100 });
    pCurve->SetVertices(points.data(), int(points.size()));
}

namespace {

std::vector<BYTE> MetafileBytes(WORD handles)
{
    CMetaFileDC meta;
    meta.CreateEnhanced(nullptr, nullptr, nullptr, nullptr);
    CBrush brush(RGB(0, 120, 200));
    CBrush* pOld = meta.SelectObject(&brush);
    meta.Rectangle(0, 0, 40, 30);
    meta.SelectObject(pOld);
    HENHMETAFILE recorded = meta.CloseEnhanced();
    std::vector<BYTE> bytes(GetEnhMetaFileBits(recorded, 0, nullptr));
    GetEnhMetaFileBits(recorded, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(recorded);
    if (handles != 0)
        std::memcpy(bytes.data() + offsetof(ENHMETAHEADER, nHandles), &handles, sizeof(handles));
    return bytes;
}

} // namespace

void AddMetafiles(CODModel& model, int count, WORD handles)
{
    const std::vector<BYTE> bytes = MetafileBytes(handles);
    HENHMETAFILE metafile = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    for (int i = 0; i < count; ++i) {
        auto* pMeta = new CODMetafileComponent;
        const LONG x = 50 * (i % 100), y = 40 * (i / 100);
        pMeta->Create(CRect(x, y, x + 40, y + 30));
        pMeta->DeleteMetafile();
        pMeta->CopyMetafile(metafile);
        pMeta->UpdateRegion(FALSE);
        model.AppendChild(pMeta);
    }
    DeleteEnhMetaFile(metafile);
}

void AddText(CODModel& model, CODTextComponent* pText, int characters)
{
    CString text;
    for (int i = 0; i < characters; ++i)
        text += (i % 7 == 6) ? ' ' : char('a' + i % 26);
    pText->SetText(text);
    model.AppendChild(pText);
}

} // namespace CraftedModels
