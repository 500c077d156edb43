// Archive records of the property objects: golden bytes, older layouts, round trips and shared
// objects written once.
#include "PropertyTestSupport.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODDWordProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/CODStringProperty.h"
#include <climits>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Serialize is called directly here, so the bytes hold the bare record with no class header;
// writing an object with ar << puts the class name and schema in front. The tests compare such
// records with literal words, feed older layouts back through LoadRecord, and use whole object
// references where class names or sharing matter.
Bytes Record(CODProperty& prop)
{
    return StoreBytes([&](CArchive& ar) { prop.Serialize(ar); });
}

// Loads into an object the caller already has, so one object can take several records in turn and
// the later one replaces its values. An archive exception passes through to the caller, which the
// refusal tests need.
template <class T>
void LoadRecord(const Bytes& bytes, T& prop)
{
    LoadBytes(bytes, [&](CArchive& ar) { prop.Serialize(ar); });
}

// Joins the parts in the order given. Strings and object references are not made of whole words,
// so records that contain them are pieced together from Words and raw Bytes.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes NewClass(const std::string& name, WORD schema) { return ByteBuilder().NewClass(name, schema); }

} // namespace

TEST(PropertyArchive, GoldenRecords)
{
    CODIntProperty align(210, 2);
    // The third value is the stored integer, after the leading 1 and the id 210.
    EXPECT_EQ(Record(align), Words({ 1, 210, 2 }));

    CODLineProperties line;
    line.SetColor(RGB(1, 2, 3));
    line.SetWidth(10);
    line.SetStyle(2);
    // The third word is the line's own schema, 2. The 13 was never set here: SetWidth(10) derives
    // it as 10 * 96 / 72 = 13.33, cut to 13.
    EXPECT_EQ(Record(line), Words({ 1, 10, 2, RGB(1, 2, 3), 0, 10, 13, 2 }));

    CODStringProperty name(350, "Box");
    // A string is stored as a length byte and its characters, without a terminator.
    EXPECT_EQ(Record(name), Concat({ Words({ 1, 350 }), Bytes { 3, 'B', 'o', 'x' } }));

    CODFontProperties font;
    font.SetFaceName("Arial");
    // Schema 2 stores the derived height, 13 for the 10 points, just before the weight of 400.
    // Schema 1 has no such word.
    EXPECT_EQ(Record(font),
        Concat({ Words({ 1, 30, 2 }), Bytes { 5, 'A', 'r', 'i', 'a', 'l' }, Words({ 10, 0, 13, 400, 0, 0, 0 }) }));

    CODFillProperties fill;
    // The two zero bytes at the end are the null reference of a fill without a pattern picture.
    EXPECT_EQ(Record(fill), Concat({ Words({ 1, 20, 1, 0xFFFFFF, 0, 0, 3, 1, 0xFFFFFF }), Bytes { 0, 0 } }));

    CODEditProperties edit;
    EXPECT_EQ(Record(edit), Words({ 1, 40, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1 }));

    CODOrientationProperties orientation;
    EXPECT_EQ(Record(orientation), Words({ 1, 60, 2, 8, 0, 0 }));
    CODLineOrientation along;
    EXPECT_EQ(Record(along), Words({ 1, 260, 1, 50, 8, 0 }));

    // As an object reference: the class with the low word of its schema, then the record.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&align); }),
        Concat({ NewClass("CODIntProperty", 1), Words({ 1, 210, 2 }) }));
}

// All nine objects share one archive, so a class that reads more or fewer bytes than it wrote also
// spoils the objects after it. Values differ from the defaults where a lost field would otherwise
// go unseen.
TEST(PropertyArchive, RoundTripsGiveEqualObjects)
{
    CODLineProperties line(10);
    line.SetTransparent(TRUE);
    // No whole number of points gives 7 at 96 dpi (5 gives 6, 6 gives 8), so an equal width after
    // loading must come from the record.
    line.SetLogicalWidth(7);
    CODFontProperties font;
    font.SetFaceName("Größe Schrift");
    font.SetItalic(TRUE);
    font.SetHeight(40);
    CODFillProperties fill;
    fill.SetStyle(2);
    fill.SetHatch(5);
    CODEditProperties edit(50);
    edit.SetCanContain(TRUE);
    CODOrientationProperties orientation;
    orientation.SetControlPoint(3);
    orientation.SetVertSpacing(-4);
    CODLineOrientation along;
    along.SetDistance(-9);
    CODBoolProperty visible(380, TRUE);
    // With all 32 bits set, any narrowing on the way would change the value.
    CODDWordProperty colour(370, 0xFFFFFFFF);
    CODStringProperty type(340, "Person");

    // The pointers are only borrowed from the locals above, which must outlive both the store and
    // the load.
    std::vector<CODProperty*> originals = { &line, &font, &fill, &edit, &orientation, &along, &visible, &colour,
        &type };
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        for (CODProperty* p : originals)
            ar << static_cast<CObject*>(p);
    });
    LoadBytes(bytes, [&](CArchive& ar) {
        // Objects must be read in the order they were written, since each original is compared
        // with the next one in the archive.
        for (CODProperty* original : originals) {
            SCOPED_TRACE(original->GetRuntimeClass()->m_lpszClassName);
            CObject* pObject = nullptr;
            ar >> pObject;
            SmartPtr<CODProperty> pLoaded = dynamic_cast<CODProperty*>(pObject);
            // A failed ASSERT returns from the lambda only, which skips the remaining objects.
            ASSERT_NE(pLoaded, nullptr);
            EXPECT_TRUE(pLoaded->IsEqual(original));
        }
    });
}

TEST(PropertyArchive, SharedObjectIsWrittenOnceAndReadBackAsOne)
{
    SmartPtr<CODProperty> pShared = new CODBoolProperty(380, TRUE);
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar << static_cast<CObject*>(pShared);
        ar << static_cast<CObject*>(pShared);
    });
    // New class (1), new object (2), then a back-reference to object 2.
    EXPECT_EQ(bytes, Concat({ NewClass("CODBoolProperty", 1), Words({ 1, 380, 1 }), Bytes { 2, 0 } }));
    // The back-reference is resolved within the same archive, so both reads have to happen in one
    // load.
    LoadBytes(bytes, [&](CArchive& ar) {
        CODBoolProperty* pFirst = nullptr;
        CODBoolProperty* pSecond = nullptr;
        ar >> pFirst >> pSecond;
        // Both reads should yield the same object, so a single holder is made for the two
        // pointers.
        SmartPtr<CODProperty> pHeldOnce = pFirst;
        EXPECT_EQ(pFirst, pSecond);
        EXPECT_EQ(pFirst->GetInt(), 1);
    });
}

TEST(PropertyArchive, OlderRecordsDeriveTheLogicalSizes)
{
    // Line schema 1: no logical width; derived from the points on the screen.
    CODLineProperties line;
    LoadRecord(Words({ 1, 10, 1, RGB(4, 5, 6), 0, 10, 3 }), line);
    EXPECT_EQ(line.GetWidth(), 10);
    // 10 points at 96 dpi are 13.33 units, truncated to 13.
    EXPECT_EQ(line.GetLogicalWidth(), 13);
    EXPECT_EQ(line.GetStyle(), 3);
    // Schema 2 keeps a stored logical width that does not match the points.
    LoadRecord(Words({ 1, 10, 2, 0, 0, 10, 99, 9 }), line);
    // Deriving again from the 10 points would give 13, so 99 shows that the stored value wins.
    EXPECT_EQ(line.GetLogicalWidth(), 99);
    EXPECT_EQ(line.GetStyle(), 9); // loaded as stored, no range test

    CODFontProperties font;
    LoadRecord(Concat({ Words({ 1, 30, 1 }), Bytes { 1, 'X' }, Words({ 20, 0, 700, 1, 0, 0 }) }), font);
    EXPECT_EQ(font.GetFaceName(), "X");
    // Schema 1 lacks the height, which comes from the size: 20 * 96 / 72 = 26.67, cut to 26.
    EXPECT_EQ(font.GetHeight(), 26);
    EXPECT_EQ(font.GetWeight(), 700);
    EXPECT_TRUE(font.IsItalic());
}

// Schema 1 stored plain distances, and the control point decides the sign of each. Points 0, 6 and
// 7 negate the horizontal one, and 1, 5 and 8 make it zero; points 0, 1 and 2 negate the vertical
// one, and 3, 7 and 8 make it zero. Point 6 thus turns 5, 7 into -5, 7. A point outside 0 to 8,
// such as 12, leaves both as stored.
TEST(PropertyArchive, OlderOrientationRecordsTurnDistancesIntoOffsets)
{
    struct Row {
        int controlPoint;
        int horz;
        int vert;
    } rows[] = { { 0, -5, -7 }, { 1, 0, -7 }, { 2, 5, -7 }, { 3, 5, 0 }, { 4, 5, 7 }, { 5, 0, 7 }, { 6, -5, 7 },
        { 7, -5, 0 }, { 8, 0, 0 }, { 12, 5, 7 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.controlPoint);
        CODOrientationProperties orientation;
        LoadRecord(Words({ 1, 60, 1, DWORD(row.controlPoint), 5, 7 }), orientation);
        EXPECT_EQ(orientation.GetControlPoint(), row.controlPoint);
        EXPECT_EQ(orientation.GetHorzSpacing(), row.horz);
        EXPECT_EQ(orientation.GetVertSpacing(), row.vert);
    }
    // The least int has no opposite: it turns into the greatest rather than overflowing.
    CODOrientationProperties extreme;
    LoadRecord(Words({ 1, 60, 1, 0, 0x80000000, 0x80000000 }), extreme);
    EXPECT_EQ(extreme.GetHorzSpacing(), INT_MAX);
    EXPECT_EQ(extreme.GetVertSpacing(), INT_MAX);
    CODOrientationProperties current;
    // Control point 0 would negate both values in schema 1; schema 2 already holds offsets, so
    // they stay 5 and 7.
    LoadRecord(Words({ 1, 60, 2, 0, 5, 7 }), current);
    EXPECT_EQ(current.GetHorzSpacing(), 5);
    EXPECT_EQ(current.GetVertSpacing(), 7);
}

TEST(PropertyArchive, FillPatternMustBeAPicture)
{
    // A fill whose pattern reference names a property object is refused.
    Bytes bytes = Concat({ Words({ 1, 20, 1, 0, 0, 3, 0, 1, 0 }), NewClass("CODIntProperty", 1), Words({ 1, 5, 5 }) });
    CODFillProperties fill;
    // A try block instead of EXPECT_THROW, because the cause has to be checked as well as the
    // type.
    try {
        LoadRecord(bytes, fill);
        // Without this line a load that succeeds would pass the test unnoticed.
        ADD_FAILURE() << "loaded";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
    // A truncated record ends the load with the archive's error.
    EXPECT_THROW(LoadRecord(Words({ 1, 20, 1, 0 }), fill), CArchiveException);
}
