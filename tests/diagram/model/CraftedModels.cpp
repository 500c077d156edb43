/*
 * Builds components for a diagram model out of a few numbers. A Level function takes a component
 * and answers the one it has put around it, so Nested can stack levels without knowing their kind,
 * and AddCurve uses that to bury its curve. The metafile makers prepare the bytes of an enhanced
 * metafile, turn them into a handle, give that to components and then delete it. What is made is
 * handed over by raw pointer, to the caller or to the model through AppendChild, and nothing is
 * remembered between calls.
 */
#include "tests/diagram/model/CraftedModels.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/shapes/CODCurveComponent.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODFontProperties.h"
#include "platform/emf/CEnhMetaFile.h"
#include "platform/emf/CMetaFileDC.h"
#include "platform/image/SECDib.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <uemf.h>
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
    // The levels go on from the inside out: with 2 levels the first call wraps pInner and the
    // second wraps that result. With 0 levels pInner itself comes back.
    for (int i = 0; i < levels; ++i)
        pInner = level(pInner);
    return pInner;
}

CODComponent* Shape(int points)
{
    std::vector<POINT> outline(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i) {
        // The angles stop short of a full turn, so the first point is not repeated at the end.
        // With 4 points, i = 1 gives t = pi / 2 and a point at about (2000, 3500).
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
    // One small segment is enough while the levels go around the curve. The many points follow
    // through pCurve, which has to stay the same live object inside its levels.
    const POINT segment[] = { { 100, 100 }, { 100, 200 }, { 200, 200 }, { 200, 100 } };
    pCurve->Create(segment, 4);
    model.AppendChild(Nested(pCurve, levels, level));
    std::vector<POINT> points;
    // Each segment's end is the next one's start, so it is pushed only once: 2 segments start at x
    // = 100 and 101, end at (102, 100) and give 3 * 2 + 1 = 7 points.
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
    // The old brush goes back before the recording closes and before the local brush is destroyed,
    // so that the brush is not deleted while selected.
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
        // A hundred to a row: i = 250 lands at x = 2500, y = 80.
        const LONG x = 50 * (i % 100), y = 40 * (i / 100);
        pMeta->Create(CRect(x, y, x + 40, y + 30));
        pMeta->DeleteMetafile();
        pMeta->CopyMetafile(metafile);
        pMeta->UpdateRegion(FALSE);
        model.AppendChild(pMeta);
    }
    // One handle serves all the components, so it may go only after the last CopyMetafile.
    DeleteEnhMetaFile(metafile);
}

namespace {

// Records appended to an enhanced metafile's bytes; the header's totals are set when it is complete.
class MetafileBytesWriter {
public:
    // Takes over a record allocated with malloc: its bytes are copied and it is freed here. The
    // length is read at offset 4, where a metafile record keeps its size, after its type.
    void Append(char* record)
    {
        uint32_t size;
        std::memcpy(&size, record + 4, 4);
        m_bytes.insert(m_bytes.end(), record, record + size);
        std::free(record);
        ++m_nRecords;
    }
    // The end record is added first so that the totals count it. The header must have been the
    // first record appended, since it is patched at offset 0. The bytes are moved out, so the
    // writer is spent afterwards.
    std::vector<BYTE> Finish(DWORD handles)
    {
        EMFTRACK track {};
        Append(U_EMREOF_set(0, nullptr, &track));
        ENHMETAHEADER header;
        std::memcpy(&header, m_bytes.data(), sizeof(header));
        header.nBytes = DWORD(m_bytes.size());
        header.nRecords = m_nRecords;
        header.nHandles = WORD(handles);
        std::memcpy(m_bytes.data(), &header, sizeof(header));
        return std::move(m_bytes);
    }

private:
    std::vector<BYTE> m_bytes;
    DWORD m_nRecords = 0;
};

// `records` rectangles of 20 units, 50 to a row, filled with one brush.
std::vector<BYTE> PatternMetafileBytes(int size, int records)
{
    constexpr int kColumns = 50, kStep = 24;
    // Rows are rounded up: 120 records need 3 rows, so the height is 72. The frame below is in
    // hundredths of a millimetre at 96 units to the inch: the width of 1200 gives 31750.
    const int width = kColumns * kStep, height = (records + kColumns - 1) / kColumns * kStep;
    const U_RECTL bounds { 0, 0, width - 1, height - 1 };
    const U_RECTL frame { 0, 0, width * 2540 / 96, height * 2540 / 96 };
    MetafileBytesWriter writer;
    writer.Append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, U_SIZEL { 1024, 768 }, U_SIZEL { 271, 203 }, 0));
    if (size > 0) {
        // Bitmap rows are padded to 32 bits: a size of 33 takes 8 bytes a row.
        const int rowBytes = (size + 31) / 32 * 4;
        std::vector<char> bits(size_t(rowBytes) * size_t(size));
        // 0xCC and 0x33 are each other's complement, so the two-pixel columns swap colours after
        // every four rows.
        for (int y = 0; y < size; ++y)
            std::memset(bits.data() + size_t(y) * rowBytes, (y / 4) % 2 ? 0x33 : 0xCC, size_t(rowBytes));
        // U_RGBQUAD starts with blue and U_COLORREF with red, so the second colour here is the
        // same blue as the solid brush below.
        U_RGBQUAD colours[2] = { { 0, 0, 0, 0 }, { 200, 120, 0, 0 } };
        PU_BITMAPINFO info
            = bitmapinfo_set(bitmapinfoheader_set(size, size, 1, 1, U_BI_RGB, uint32_t(bits.size()), 3780, 3780, 2, 0), colours);
        writer.Append(U_EMRCREATEDIBPATTERNBRUSHPT_set(1, U_DIB_RGB_COLORS, info, uint32_t(bits.size()), bits.data()));
        std::free(info);
    } else {
        writer.Append(U_EMRCREATEBRUSHINDIRECT_set(1, U_LOGBRUSH { U_BS_SOLID, U_COLORREF { 0, 120, 200, 0 }, 0 }));
    }
    // Slot 0 of the handle table belongs to the metafile itself, so the brush is object 1 and
    // Finish is told 2 handles.
    writer.Append(U_EMRSELECTOBJECT_set(1));
    for (int i = 0; i < records; ++i) {
        const int x = i % kColumns * kStep, y = i / kColumns * kStep;
        writer.Append(U_EMRRECTANGLE_set(U_RECTL { x, y, x + 20, y + 20 }));
    }
    return writer.Finish(2);
}

} // namespace

void AddPatternMetafile(CODModel& model, int size, int records)
{
    const std::vector<BYTE> bytes = PatternMetafileBytes(size, records);
    HENHMETAFILE metafile = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    auto* pMeta = new CODMetafileComponent;
    pMeta->Create(CRect(0, 0, 600, 480));
    pMeta->DeleteMetafile();
    pMeta->CopyMetafile(metafile);
    pMeta->SetRect(CRect(0, 0, 600, 480)); // the copy's vertices start at the origin
    pMeta->UpdateRegion(FALSE);
    model.AppendChild(pMeta);
    DeleteEnhMetaFile(metafile);
}

void AddPicture(CODModel& model, int width, int height, WORD bitCount)
{
    SECDib picture;
    picture.Create(DWORD(width), DWORD(height), bitCount);
    if (bitCount == 1) {
        const RGBQUAD blackWhite[2] = { { 0, 0, 0, 0 }, { 255, 255, 255, 0 } };
        picture.SetColorTable(blackWhite, 2);
    }
    // Stripes four rows wide, so that the picture is not one colour.
    for (DWORD y = 0; y < DWORD(height); ++y)
        std::memset(picture.GetRow(y), (y / 4) % 2 ? 0x0F : 0xF0, picture.GetRowBytes());
    auto* pImage = new CODImageComponent;
    pImage->LoadFromImage(&picture, FALSE, RGB(255, 0, 255));
    model.AppendChild(pImage);
}

void AddTexts(CODModel& model, int count, bool bOwnFonts)
{
    for (int i = 0; i < count; ++i) {
        auto* pText = new CODTextComponent;
        const LONG x = 160 * (i % 50), y = 30 * (i / 50);
        pText->CreateInRect(CRect(x, y, x + 150, y + 24), nullptr);
        pText->SetText(("Text " + std::to_string(i)).c_str());
        CODFontProperties font;
        font.SetFaceName("Arial");
        font.SetPointSize(bOwnFonts ? 2 + i : 10);
        pText->SetProperty(&font);
        model.AppendChild(pText);
    }
}

void AddText(CODModel& model, CODTextComponent* pText, int characters)
{
    CString text;
    // Every seventh character is a blank in place of its letter: 8 characters give "abcdef h".
    for (int i = 0; i < characters; ++i)
        text += (i % 7 == 6) ? ' ' : char('a' + i % 26);
    pText->SetText(text);
    model.AppendChild(pText);
}

} // namespace CraftedModels
