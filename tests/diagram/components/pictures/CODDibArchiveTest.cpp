// Fill pattern pictures in archives: the CODDib record (a complete BMP file image), sharing one
// picture between fills, and damaged or misused records.
#include "tests/diagram/properties/PropertyTestSupport.h"
#include "diagram/components/pictures/CODDib.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/model/ODClassRegistry.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A picture of 3 x 2 distinct colours.
std::shared_ptr<CODDib> Picture3x2()
{
    auto picture = std::make_shared<CODDib>();
    // 24 bits a pixel means no colour table, and a row of 9 bytes is padded to 12 in the file
    // image.
    picture->Create(3, 2, 24);
    const COLORREF colours[2][3] = { { RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255) },
        { RGB(255, 255, 0), RGB(0, 255, 255), RGB(1, 2, 3) } };
    for (DWORD y = 0; y < 2; ++y)
        for (DWORD x = 0; x < 3; ++x)
            picture->SetPixel(x, y, colours[y][x]);
    return picture;
}

// Sizes are compared first, so that the loops stay inside both pictures. A different colour depth
// alone would not count as a difference.
bool SamePixels(const SECImage& a, const SECImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (DWORD y = 0; y < a.GetHeight(); ++y)
        for (DWORD x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                return false;
    return true;
}

// Moving the pointer makes the fill one more holder of the picture; a caller that passed a copy
// still shares it.
CODFillProperties PatternFill(std::shared_ptr<CODDib> picture)
{
    CODFillProperties fill;
    fill.SetStyle(CODFillProperties::StylePattern);
    fill.SetPatternPicture(std::move(picture));
    return fill;
}

// Calls Serialize directly, so the bytes start with the fill's own fields and carry no class tag
// for the fill.
Bytes FillRecord(CODFillProperties& fill)
{
    return StoreBytes([&](CArchive& ar) { fill.Serialize(ar); });
}

// Registers the diagram classes once, before the first test, since loading has to create objects
// from the class names in a record.
struct DibArchive : testing::Test {
    static void SetUpTestSuite() { ODRegisterDiagramClasses(); }
};

TEST_F(DibArchive, FillRecordEndsWithThePictureAsACODDibObject)
{
    CODFillProperties fill = PatternFill(Picture3x2());
    Bytes bytes = FillRecord(fill);
    Bytes expected = Words({ 1, 20, 1, 0xFFFFFF, 0, 3, 3, 1, 0xFFFFFF });
    for (BYTE b : { 0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00 }) // new class, schema 1, name of 6
        expected.push_back(b);
    for (char c : std::string("CODDib"))
        expected.push_back(BYTE(c));
    // Guards the iterator ranges below, which would run past the end of a shorter record.
    ASSERT_GT(bytes.size(), expected.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(expected.size())), expected);

    // Then the BMP file image: 14 + 40 header bytes, no colour table, two rows of 12 bytes.
    Bytes bmp(bytes.begin() + long(expected.size()), bytes.end());
    ASSERT_EQ(bmp.size(), 14u + 40 + 24);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // Offset 10 of the file header holds where the pixels start: 14 + 40 = 54.
    EXPECT_EQ(Bytes(bmp.begin() + 10, bmp.begin() + 14), Words({ 54 }));
    // The first stored pixel is the left one of the lower row, RGB(255, 255, 0), written as blue
    // 0, green 255, red 255.
    EXPECT_EQ(Bytes(bmp.begin() + 54, bmp.begin() + 57), (Bytes { 0x00, 0xFF, 0xFF })) << "bottom row first, BGR";

    // An empty picture has no image: it is stored as no picture, which paints alike.
    CODFillProperties empty = PatternFill(std::make_shared<CODDib>());
    Bytes emptyRecord = FillRecord(empty);
    // Two zero bytes are the tag for a null object.
    EXPECT_EQ(Bytes(emptyRecord.end() - 2, emptyRecord.end()), (Bytes { 0, 0 }));
    // Serialized directly, an empty picture has no null tag to fall back on and has to throw.
    CODDib nothing;
    try {
        StoreBytes([&](CArchive& ar) { nothing.Serialize(ar); });
        ADD_FAILURE() << "an empty picture was stored";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::genericException);
    }
}

TEST_F(DibArchive, FillsSharingAPictureLoadSharingOne)
{
    std::shared_ptr<CODDib> shared = Picture3x2();
    std::shared_ptr<CODDib> other = Picture3x2();
    // One changed pixel makes the second picture tell apart from the shared one by content as well
    // as by address.
    other->SetPixel(0, 0, RGB(9, 9, 9));
    CODFillProperties a = PatternFill(shared), b = PatternFill(shared), c = PatternFill(other);
    // All three go through one archive, because an object stored before is recognised, and written
    // as a reference, within a single archive.
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &a << &b << &c; });

    std::unique_ptr<CObject> read[3];
    LoadBytes(bytes, [&](CArchive& ar) {
        for (auto& object : read)
            object.reset(ar.ReadObject(RUNTIME_CLASS(CODFillProperties)));
    });
    auto fill = [&](int i) { return static_cast<CODFillProperties*>(read[i].get()); };
    ASSERT_NE(fill(0)->GetPatternPicture(), nullptr);
    // Compares addresses: equal pixels in two separate pictures would not be enough.
    EXPECT_EQ(fill(0)->GetPatternPicture(), fill(1)->GetPatternPicture());
    EXPECT_NE(fill(0)->GetPatternPicture(), fill(2)->GetPatternPicture());
    EXPECT_TRUE(SamePixels(*fill(0)->GetPatternPicture(), *shared));
    EXPECT_TRUE(SamePixels(*fill(2)->GetPatternPicture(), *other));
    EXPECT_EQ(fill(0)->GetStyle(), CODFillProperties::StylePattern);

    // The picture lives as long as a fill holds it.
    std::weak_ptr<CODDib> picture = fill(0)->GetPatternPicture()->weak_from_this();
    // The weak pointer does not keep the picture alive. It must outlast the first fill and expire
    // with the second, the last holder.
    read[0].reset();
    EXPECT_FALSE(picture.expired());
    read[1].reset();
    EXPECT_TRUE(picture.expired());
}

TEST_F(DibArchive, PictureOwnedElsewhereIsNotTakenByAFill)
{
    // A picture stored on its own and then referred to by a fill: the reader owns the first through
    // a plain pointer, so the fill must not take it too.
    std::shared_ptr<CODDib> picture = Picture3x2();
    CODFillProperties fill = PatternFill(picture);
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(picture.get()) << &fill; });
    // Declared outside the loading code, so that the picture read first survives the exception and
    // can be checked afterwards.
    std::unique_ptr<CObject> owner;
    try {
        LoadBytes(bytes, [&](CArchive& ar) {
            owner.reset(ar.ReadObject(nullptr));
            // ReadObject is expected to throw here, when the fill refers back to the picture that
            // owner already holds.
            delete ar.ReadObject(RUNTIME_CLASS(CODFillProperties));
        });
        ADD_FAILURE() << "a fill took a picture owned elsewhere";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
    ASSERT_NE(owner, nullptr);
    // The refused fill must not have deleted or changed the picture.
    EXPECT_TRUE(SamePixels(*static_cast<CODDib*>(owner.get()), *picture));
}

TEST_F(DibArchive, DamagedPictureEndsTheLoad)
{
    CODFillProperties fill = PatternFill(Picture3x2());
    // Kept unchanged; each row damages its own copy.
    const Bytes good = FillRecord(fill);
    // 36 + 6 + 6 = 48, the position of the B of the BMP signature.
    const size_t bmpAt = 9 * 4 + 6 + 6; // the fill's words, the class tag and its name
    // Offset 14 + 16 is the compression field of the info header. Cutting 5 bytes leaves 19 of the
    // 24 pixel bytes, and keeping 20 bytes of the image leaves the file header and 6 of the 40
    // info header bytes.
    struct Row {
        const char* name;
        std::function<void(Bytes&)> damage;
        int cause;
    } rows[] = {
        { "not a BMP signature", [&](Bytes& b) { b[bmpAt] = 'X'; }, CArchiveException::genericException },
        { "compressed", [&](Bytes& b) { b[bmpAt + 14 + 16] = BI_RLE8; }, CArchiveException::genericException },
        { "cut in the rows", [](Bytes& b) { b.resize(b.size() - 5); }, CArchiveException::endOfFile },
        { "cut in the header", [&](Bytes& b) { b.resize(bmpAt + 20); }, CArchiveException::endOfFile },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes bytes = good;
        row.damage(bytes);
        // A new fill for each row, so that nothing from an earlier failed load is carried over.
        CODFillProperties loaded;
        try {
            LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
            ADD_FAILURE() << "loaded";
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, row.cause);
        }
    }
}

} // namespace
