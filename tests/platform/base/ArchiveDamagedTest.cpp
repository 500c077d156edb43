#include "tests/platform/base/ArchiveTestSupport.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class ArchiveDamaged : public testing::Test {
protected:
    void SetUp() override { RegisterArchiveTestClasses(); }
    void TearDown() override { DeleteTestObjects(); }
};

// Reads one object of the required class and answers the cause of the archive exception (or -1).
int ReadCause(const Bytes& bytes, const CRuntimeClass* required = nullptr)
{
    try {
        LoadBytes(bytes, [&](CArchive& ar) { delete ar.ReadObject(required); });
    } catch (CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

Bytes SmallArchive()
{
    auto shared = new CTestLeaf(5, "shared");
    CTestList list;
    auto pair = new CTestPair;
    pair->m_pFirst = shared;
    pair->m_pSecond = shared;
    list.m_items = { pair, new CTestDerivedLeaf(6, "ünï"), new CTestLeaf(7, CString('x', 300)), nullptr };
    return StoreBytes([&](CArchive& ar) { ar << &list; });
}

}

TEST_F(ArchiveDamaged, EveryTruncationEndsTheFile)
{
    Bytes whole = SmallArchive();
    ASSERT_EQ(ReadCause(whole), -1);
    for (size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(ReadCause(Bytes(whole.begin(), whole.begin() + long(size))), CArchiveException::endOfFile);
        // The archive deleted the list whose record failed.
        for (CTestObject* live : CTestObject::Live())
            EXPECT_FALSE(live->IsKindOf(RUNTIME_CLASS(CTestList)));
        DeleteTestObjects();
    }
}

TEST_F(ArchiveDamaged, TableOfBadInputs)
{
    auto leafWith = [](const Bytes& stringBytes) {
        ByteBuilder b;
        b.NewClass("CTestLeaf", 1).D(1);
        b.bytes.insert(b.bytes.end(), stringBytes.begin(), stringBytes.end());
        return Bytes(b);
    };
    auto listWithCount = [](const Bytes& countBytes) {
        ByteBuilder b;
        b.NewClass("CTestList", 0);
        b.bytes.insert(b.bytes.end(), countBytes.begin(), countBytes.end());
        return b.W(0).W(0).bytes;
    };
    struct Row {
        const char* name;
        Bytes bytes;
        const CRuntimeClass* required;
        int cause;
    };
    const Row rows[] = {
        { "string length 0xFFFD with 3 bytes", leafWith({ 0xFF, 0xFD, 0xFF, 'a', 'b', 'c' }), nullptr,
            CArchiveException::endOfFile },
        { "string length 0xFFFFFFFE", leafWith({ 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF }), nullptr,
            CArchiveException::endOfFile },
        { "string with a 64-bit length", leafWith(ByteBuilder().B(0xFF).W(0xFFFF).D(0xFFFFFFFF).D(0).D(0x40000000)),
            nullptr, CArchiveException::endOfFile },
        { "UTF-16 string length 0x7FFFFFFF",
            leafWith(ByteBuilder().B(0xFF).W(0xFFFE).B(0xFF).W(0xFFFF).D(0x7FFFFFFF).W('a')), nullptr,
            CArchiveException::endOfFile },
        { "count 0xFFFE", listWithCount({ 0xFE, 0xFF }), nullptr, CArchiveException::endOfFile },
        { "count 0xFFFFFFFE", listWithCount({ 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF }), nullptr,
            CArchiveException::endOfFile },
        { "64-bit count", listWithCount(ByteBuilder().W(0xFFFF).D(0xFFFFFFFF).D(0xFFFFFFFF).D(0x7FFFFFFF)), nullptr,
            CArchiveException::endOfFile },
        { "unknown class name", ByteBuilder().NewClass("CNoSuchClass", 0), nullptr, CArchiveException::badClass },
        { "class name that is a prefix", ByteBuilder().NewClass("CTest", 0), nullptr, CArchiveException::badClass },
        { "class name with a zero byte", ByteBuilder().W(0xFFFF).W(1).W(10).S("CTestLeaf").B(0).D(1).B(0), nullptr,
            CArchiveException::badClass },
        { "class name 0xFFFF long", ByteBuilder().W(0xFFFF).W(0).W(0xFFFF).S("CTestLeaf"), nullptr,
            CArchiveException::badClass },
        { "class never registered", ByteBuilder().NewClass("CTestUnregistered", 0), nullptr,
            CArchiveException::badClass },
        { "class that is not serializable", ByteBuilder().NewClass("CTestDynamic", 0xFFFF), nullptr,
            CArchiveException::badClass },
        { "fixed schema it does not know", ByteBuilder().NewClass("CTestLeaf", 2).D(1).B(0), nullptr,
            CArchiveException::badSchema },
        { "class not derived from the required one", ByteBuilder().NewClass("CTestOther", 0),
            RUNTIME_CLASS(CTestLeaf), CArchiveException::badClass },
        { "base class where a derived one is required", ByteBuilder().NewClass("CTestLeaf", 1).D(1).B(0),
            RUNTIME_CLASS(CTestDerivedLeaf), CArchiveException::badClass },
        { "pair holding something else", ByteBuilder().NewClass("CTestPair", 2).NewClass("CTestOther", 0), nullptr,
            CArchiveException::badClass },
        { "back-reference to a later object", ByteBuilder().W(5), nullptr, CArchiveException::badIndex },
        { "big back-reference out of range", ByteBuilder().W(0x7FFF).D(0x12345678), nullptr,
            CArchiveException::badIndex },
        { "class number 0", ByteBuilder().W(0x8000), nullptr, CArchiveException::badIndex },
        { "class number never read", ByteBuilder().W(0x8003), nullptr, CArchiveException::badIndex },
        { "big class number out of range", ByteBuilder().W(0x7FFF).D(0xFFFFFFFF), nullptr,
            CArchiveException::badIndex },
        { "class tag naming an object", ByteBuilder().NewClass("CTestPair", 2).NewClass("CTestLeaf", 1).D(1).B(0).W(0x8004),
            nullptr, CArchiveException::badIndex },
        { "object tag naming a class", ByteBuilder().NewClass("CTestPair", 2).W(1), nullptr,
            CArchiveException::badIndex },
        { "object tag naming the object being read, of the wrong class", ByteBuilder().NewClass("CTestPair", 2).W(2),
            nullptr, CArchiveException::badIndex },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReadCause(row.bytes, row.required), row.cause);
    }
}

// A reference to an object read earlier is checked against the class the object was read as, whether
// that class came with its name or by the tag of a class named before.
TEST_F(ArchiveDamaged, BackReferencesAreCheckedByTheClassTheirObjectWasReadAs)
{
    Bytes otherAsLeaf = ByteBuilder()
                            .NewClass("CTestList", 0) // 1, object 2
                            .W(2)
                            .NewClass("CTestOther", 0) // 3, object 4
                            .NewClass("CTestPair", 2) // 5, object 6
                            .W(4); // a leaf is required
    EXPECT_EQ(ReadCause(otherAsLeaf), CArchiveException::badClass);
    Bytes leafByTag = ByteBuilder()
                          .NewClass("CTestList", 0) // 1, object 2
                          .W(4)
                          .NewClass("CTestLeaf", 1) // 3, object 4
                          .D(1).B(0)
                          .NewClass("CTestOther", 0) // 5, object 6
                          .W(0x8003) // object 7, a leaf by its class's tag
                          .D(2).B(0)
                          .NewClass("CTestPair", 2) // 8, object 9
                          .W(7).W(4);
    EXPECT_EQ(ReadCause(leafByTag), -1);
}

TEST_F(ArchiveDamaged, BackReferenceIntoAFailedObjectIsRefused)
{
    // The catcher survives the failure of its list. The archive deleted the list, and whatever the
    // list had read went with it in a real class, so a later reference to that leaf must be refused
    // rather than hand out freed memory.
    Bytes bytes = ByteBuilder()
                      .NewClass("CTestCatcher", 0) // 1, object 2
                      .NewClass("CTestList", 0) // 3, object 4
                      .W(2)
                      .NewClass("CTestLeaf", 1) // 5, object 6
                      .D(1).B(0)
                      .NewClass("CNoSuchClass", 0) // the list fails here
                      .W(6); // the catcher then asks for the leaf
    EXPECT_EQ(ReadCause(bytes), CArchiveException::badIndex);
}

// Whatever holds a reference to a record still being read would hold itself or its own holder, and an
// object held alone would be freed by its holder under a second one: neither is ever named again.
TEST_F(ArchiveDamaged, NoReferenceNamesAnOpenRecordOrAnObjectHeldAlone)
{
    for (const auto& [name, bytes] : ListsNamingWhatNoneMay()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadCause(bytes), CArchiveException::badIndex);
        DeleteTestObjects();
    }
    // A list read before may be named again, and a held object does not keep its class from others.
    const Bytes named = ByteBuilder().NewClass("CTestList", 0).W(2).W(0x8001).W(0).W(3);
    EXPECT_EQ(ReadCause(named), -1);
    const Bytes another = ByteBuilder()
                              .NewClass("CTestList", 0)
                              .W(2)
                              .NewClass("CTestHolder", 0)
                              .NewClass("CTestLeaf", 1)
                              .D(1).B(0)
                              .W(0x8005)
                              .D(2).B(0);
    EXPECT_EQ(ReadCause(another), -1);
}

TEST_F(ArchiveDamaged, WrongDirectionRaises)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        int i;
        try {
            ar >> i;
            FAIL();
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
        }
        EXPECT_THROW(ar.ReadObject(nullptr), CArchiveException);
    }
    CArchive ar(&file, CArchive::load);
    try {
        ar << 1;
        FAIL();
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    EXPECT_THROW(ar.WriteObject(nullptr), CArchiveException);
    EXPECT_THROW(ar << CString("x"), CArchiveException);
}

TEST_F(ArchiveDamaged, DeepNestingIsRefusedBeforeTheStackRunsOut)
{
    auto nested = [](int depth) {
        ByteBuilder b;
        b.NewClass("CTestList", 0).W(1);
        for (int i = 1; i < depth; ++i)
            b.W(0x8001).W(1);
        return b.W(0).bytes;
    };
    EXPECT_EQ(ReadCause(nested(1000)), -1);
    EXPECT_EQ(ReadCause(nested(1001)), CArchiveException::badIndex);
    EXPECT_EQ(ReadCause(nested(200000)), CArchiveException::badIndex);
}
