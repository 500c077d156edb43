/*
 * Checks the archive form of a transform: a class tag followed by six floats, with each bit kept
 * on the way back. Transforms are stored into byte vectors and either compared with bytes put
 * together by hand or loaded again through a reference. Reading by reference looks the class up by
 * name, so the fixture registers the classes before each test. The last test feeds in a wrong
 * class and a cut record, and expects an archive exception with the matching cause.
 */
#include "diagram/geometry/CODTransform.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "tests/support/ArchiveBytes.h"
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

// Another serializable class, to check that a transform reference refuses it.
class CNotATransform : public CObject {
    DECLARE_SERIAL(CNotATransform)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
    int m_value = 5;
};

IMPLEMENT_SERIAL(CNotATransform, CObject, 0)

namespace {

// Gives the matrix as raw bits, since comparing floats would fail on NaN, which never equals
// itself, and would take -0.0 for 0.0.
std::array<uint32_t, 6> Bits(const CODTransform& t)
{
    float e[6];
    t.GetMatrix(e[0], e[1], e[2], e[3], e[4], e[5]);
    std::array<uint32_t, 6> bits;
    std::memcpy(bits.data(), e, sizeof e);
    return bits;
}

class CODTransformArchive : public testing::Test {
protected:
    void SetUp() override
    {
        AfxRegisterClass(RUNTIME_CLASS(CODTransform));
        AfxRegisterClass(RUNTIME_CLASS(CNotATransform));
    }
};

} // namespace

TEST_F(CODTransformArchive, RecordIsSixLittleEndianFloatsAfterTheClassTag)
{
    CODTransform t(0.5f, -1.0f, 2.0f, 0.25f, 100.0f, -3.5f);
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &t; });
    ByteBuilder builder;
    builder.NewClass("CODTransform", 0);
    for (float f : { 0.5f, -1.0f, 2.0f, 0.25f, 100.0f, -3.5f })
        builder.F(f);
    const Bytes expected = builder;
    EXPECT_EQ(bytes, expected);
    // Spelled out once, so a change of byte order cannot hide behind the builder.
    EXPECT_EQ(Bytes(bytes.begin() + 18, bytes.begin() + 22), (Bytes { 0x00, 0x00, 0x00, 0x3F }));

    // Calling Serialize directly writes no class tag, just the 24 bytes of the record.
    Bytes record = StoreBytes([&](CArchive& ar) { t.Serialize(ar); });
    EXPECT_EQ(record, Bytes(expected.begin() + 18, expected.end()));
}

TEST_F(CODTransformArchive, ReadsBackBitForBit)
{
    // Negative zero, a subnormal and NaN survive, as does a rotation's inexact sine.
    CODTransform rotated;
    rotated.Rotate(300);
    rotated.Translate(70000, -46341);
    CODTransform odd(-0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::quiet_NaN(), 1e30f, -0.0f, 7.0f);
    for (const CODTransform* original : { &rotated, &odd }) {
        Bytes bytes = StoreBytes([&](CArchive& ar) { ar << original; });
        LoadBytes(bytes, [&](CArchive& ar) {
            CODTransform* read = nullptr;
            ar >> read;
            // Takes ownership before the assertions, so a failure that leaves the lambda early
            // still frees the object.
            std::unique_ptr<CODTransform> owner(read);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(Bits(*read), Bits(*original));
            // Nothing may remain unread, or an object stored next would be read from the wrong
            // place.
            EXPECT_TRUE(ar.IsBufferEmpty());
        });
    }
}

TEST_F(CODTransformArchive, CreatedByNameAsTheIdentity)
{
    std::unique_ptr<CObject> created(RUNTIME_CLASS(CODTransform)->CreateObject());
    ASSERT_NE(created, nullptr);
    // The class is confirmed first because the static_cast below does not check it.
    ASSERT_TRUE(created->IsKindOf(RUNTIME_CLASS(CODTransform)));
    EXPECT_TRUE(static_cast<CODTransform*>(created.get())->IsIdentity());
}

TEST_F(CODTransformArchive, RefusesAnotherClassAndAShortRecord)
{
    CNotATransform other;
    Bytes wrong = StoreBytes([&](CArchive& ar) { ar << &other; });
    LoadBytes(wrong, [](CArchive& ar) {
        CODTransform* read = nullptr;
        try {
            ar >> read;
            // Reached only if no exception was thrown, in which case the object read must still be
            // freed.
            ADD_FAILURE() << "read another class as a transform";
            delete read;
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        }
    });

    // The tag is complete but one float of the six follows, so the class is accepted and reading
    // the second float runs out of data.
    Bytes shortRecord = ByteBuilder().NewClass("CODTransform", 0).F(1.0f);
    LoadBytes(shortRecord, [](CArchive& ar) {
        CODTransform* read = nullptr;
        try {
            ar >> read;
            ADD_FAILURE() << "read a transform from four bytes";
            delete read;
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
    });
}
