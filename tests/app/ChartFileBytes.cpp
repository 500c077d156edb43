/*
 * Saves a chart through the document's own Serialize and makes damaged copies by splicing bytes at
 * places found in that saved file. The constructor does the groundwork once: it keeps the bytes,
 * finds the background's null reference and reads how many numbers the archive gave out. The
 * crafted backgrounds refer back to themselves by counting on from there, and WithBackground puts
 * them in place. WithDamage works apart from this and damages a live model before it is saved.
 */
#include "tests/app/ChartFileBytes.h"
#include "platform/base/CRect.h"
#include "tests/app/AppTestSupport.h"
#include "tests/diagram/model/DamagedHoldings.h"
#include "tests/support/ArchiveBytes.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr size_t kCanvasAt = 8; // the root record: schema, id, then the canvas rectangle
constexpr WORD kNullTag = 0;

} // namespace

ChartFileBytes::ChartFileBytes(KelFixture& fixture)
{
    CKelView* pView = fixture.NewChart();
    if (!pView)
        return;
    CKelDoc* pDoc = KelFixture::Doc(pView);
    AddPersonBox(pDoc->GetModel(), CPoint(10, 10), 12, "Anne");
    m_saved = StoreBytes([&](CArchive& ar) { pDoc->Serialize(ar); });
    m_pageSettings = StoreBytes([&](CArchive& ar) { pDoc->GetModel().GetPageSettings().Serialize(ar); });
    // The background's reference stands between the page settings and the marker before the block.
    const Bytes marker { 0xFF, 0xFF, 0x00, 0x00 };
    const std::string block = "[START KEL PROPERTIES]";
    auto blockAt = std::search(m_saved.begin(), m_saved.end(), block.begin(), block.end());
    // The last marker before the block is taken, as the same four bytes may occur earlier too. A
    // marker at 500 puts the two-byte reference at 498.
    auto markerAt = std::find_end(m_saved.begin(), blockAt, marker.begin(), marker.end());
    m_nBackground = size_t(markerAt - m_saved.begin()) - 2;
    EXPECT_EQ(GetLittleEndian(&m_saved[m_nBackground], 2), kNullTag) << "no background";
    EXPECT_TRUE(std::equal(m_pageSettings.begin(), m_pageSettings.end(),
        m_saved.begin() + std::ptrdiff_t(m_nBackground - m_pageSettings.size())));
    // The count is read after the whole document but used as the count before the background, so
    // it holds only while nothing behind the background takes a number.
    LoadBytes(m_saved, [&](CArchive& ar) {
        pDoc->Serialize(ar);
        m_nLoaded = ar.GetLoadCount();
    });
}

Bytes ChartFileBytes::WithCanvas(const CRect& canvas) const
{
    Bytes bytes = m_saved;
    size_t at = kCanvasAt;
    for (LONG value : { canvas.left, canvas.top, canvas.right, canvas.bottom }) {
        SetU32(bytes, at, DWORD(value));
        at += 4;
    }
    return bytes;
}

Bytes ChartFileBytes::Truncated() const
{
    return Bytes(m_saved.begin(), m_saved.begin() + std::ptrdiff_t(m_saved.size() / 2));
}

Bytes ChartFileBytes::ComponentRecord(const Bytes& children, DWORD nChildren)
{
    // The child count is written as given, not checked against the bytes; each child must bring
    // its own tag in front.
    Bytes record = ByteBuilder().D(2).D(0).D(0).D(0).D(100).D(100).W(kNullTag).D(0).D(nChildren);
    record.insert(record.end(), children.begin(), children.end());
    PutU16(record, kNullTag); // attached object
    return record;
}

Bytes ChartFileBytes::WithBackground(const Bytes& record) const
{
    Bytes bytes(m_saved.begin(), m_saved.begin() + std::ptrdiff_t(m_nBackground));
    bytes.insert(bytes.end(), record.begin(), record.end());
    // Skips the two bytes of the null reference, so the record must start with a tag of its own.
    bytes.insert(bytes.end(), m_saved.begin() + std::ptrdiff_t(m_nBackground + 2), m_saved.end());
    return bytes;
}

Bytes ChartFileBytes::BackgroundNamingItself() const
{
    // The new class takes the next number, the model the one after it.
    const WORD self = WORD(m_nLoaded + 2);
    Bytes record = ByteBuilder().NewClass("CKelModel", 0);
    Bytes model = ComponentRecord({}, 0);
    PutU32(model, 3); // the model's schema
    model.insert(model.end(), m_pageSettings.begin(), m_pageSettings.end());
    // With 5 numbers given out, the class is 6 and the model 7, so a 7 here names the model that
    // is still being read.
    PutU16(model, self); // its background
    record.insert(record.end(), model.begin(), model.end());
    return WithBackground(record);
}

Bytes ChartFileBytes::ComponentCycle(int nBetween) const
{
    // The background takes the class's number + 1; each component in between one more.
    const WORD first = WORD(m_nLoaded + 2);
    const WORD classRef = WORD(0x8000 | (m_nLoaded + 1));
    Bytes innermost = ComponentRecord(ByteBuilder().W(first), 1);
    // Built from the inside out: each round wraps the record so far as the only child of a new
    // component. With 5 numbers given out and nBetween 2, the chain is 7, 8, 9 and back to 7; with
    // 0 the background is its own child.
    for (int i = 0; i < nBetween; ++i) {
        Bytes child = ByteBuilder().W(classRef);
        child.insert(child.end(), innermost.begin(), innermost.end());
        innermost = ComponentRecord(child, 1);
    }
    Bytes record = ByteBuilder().NewClass("CODComponent", 2);
    record.insert(record.end(), innermost.begin(), innermost.end());
    return WithBackground(record);
}

Bytes ChartFileBytes::WithDamage(KelFixture& fixture, const DamagedHolding& holding)
{
    CKelView* pView = fixture.NewChart();
    if (!pView)
        return {};
    CKelDoc* pDoc = KelFixture::Doc(pView);
    AddPersonBox(pDoc->GetModel(), CPoint(10, 10), 12, "Anne");
    const std::function<void()> untie = holding.put(pDoc->GetModel());
    Bytes bytes = StoreBytes([&](CArchive& ar) { pDoc->Serialize(ar); });
    // The damage is taken out after saving but before the contents are deleted, so that
    // DeleteContents meets a model without it.
    untie();
    pDoc->DeleteContents();
    return bytes;
}

std::string ChartFileBytes::Write(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}
