/*
 * Pins down the byte layout that a storing archive writes and the values a loading one gets back
 * from it. Tests store through StoreBytes, compare the result with bytes spelled out by
 * ByteBuilder, or feed handmade bytes to LoadBytes. Classes and objects share one running number
 * that starts at 1 in each archive, so an expected tag depends on everything written before it.
 * Changing the order or number of writes in a test therefore means renumbering the tags after it.
 */
#include "tests/platform/base/ArchiveTestSupport.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class ArchiveFormat : public testing::Test {
protected:
    // Loading finds a class by the name stored in the archive, and a class that was never
    // registered raises badClass, so this has to come before the first read.
    void SetUp() override { RegisterArchiveTestClasses(); }
    // Tests such as the shared-object one delete nothing they allocate or load, and leave that to
    // this call.
    void TearDown() override { DeleteTestObjects(); }
};

// Loads exactly one string. Leftover bytes fail the test, so a prefix that announces too short a
// length is noticed even when the text itself looks right.
CString ReadOneString(const Bytes& bytes)
{
    CString s;
    LoadBytes(bytes, [&](CArchive& ar) {
        ar >> s;
        EXPECT_TRUE(ar.IsBufferEmpty());
    });
    return s;
}

}

// A null takes no number. The class becomes 1 and the leaves 2 and 3, so the second leaf names its
// class as 0x8000 | 1 and the repeated first leaf shrinks to the plain word 2.
TEST_F(ArchiveFormat, ObjectAndClassTags)
{
    CTestLeaf first(7, "ab");
    CTestLeaf second(8, "");
    // The cast gives the null the type CObject*, so that the object overload of the operator is
    // chosen.
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(nullptr) << &first << &second << &first; });
    Bytes expected = ByteBuilder()
                         .W(0) // null
                         .NewClass("CTestLeaf", 1) // class 1
                         .D(7).B(2).S("ab") // object 2
                         .W(0x8001) // known class 1
                         .D(8).B(0) // object 3
                         .W(2); // object 2 again
    EXPECT_EQ(bytes, expected);
}

// The schema field is one WORD, so only the 2 reaches the archive and not the mark of a
// versionable class above it. The two zero words after the name are the pair's null pointers.
TEST_F(ArchiveFormat, VersionableSchemaIsWrittenAsItsLowWord)
{
    CTestPair pair;
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &pair; });
    EXPECT_EQ(bytes, Bytes(ByteBuilder().NewClass("CTestPair", 2).W(0).W(0)));
}

// Numbers up to 0x7FFE fit in a WORD tag. From 0x7FFF on, the WORD 0x7FFF announces a DWORD with
// the number, whose top bit is set for a class and clear for an object.
TEST_F(ArchiveFormat, NumbersFrom0x7FFFUseTheBigTag)
{
    // Class 1 and 40000 objects (2..40001) push the numbering past 0x7FFF.
    std::vector<std::unique_ptr<CTestLeaf>> leaves;
    for (int i = 0; i < 40000; ++i)
        leaves.push_back(std::make_unique<CTestLeaf>(i, ""));
    CTestDerivedLeaf late1(1, ""), late2(2, "");
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        for (auto& leaf : leaves)
            ar << leaf.get();
        // leaves[i] has number i + 2, so these last two references sit on either side of the
        // limit: 0x7FFE in the short form and 0x7FFF in the big one.
        ar << &late1 << &late2 << &late1 << leaves[0x7FFE - 2].get() << leaves[0x7FFF - 2].get();
    });

    // Every leaf after the first: WORD 0x8001, DWORD value, empty string.
    size_t tail = 2 + 2 + 2 + 9 + 4 + 1 + 39999 * 7;
    // The first leaf takes 20 bytes with its class name and the other 39999 take 7 each, so the
    // comparison starts at byte 280013.
    Bytes expected = ByteBuilder()
                         .NewClass("CTestDerivedLeaf", 1) // class 40002
                         .D(1).B(0) // object 40003
                         .W(0x7FFF).D(0x80000000u | 40002).D(2).B(0) // known class, big form; object 40004
                         .W(0x7FFF).D(40003) // back-reference, big form
                         .W(0x7FFE) // the last number in a WORD
                         .W(0x7FFF).D(0x7FFF);
    ASSERT_EQ(bytes.size(), tail + expected.size());
    EXPECT_EQ(Bytes(bytes.begin() + long(tail), bytes.end()), expected);

    LoadBytes(bytes, [&](CArchive& ar) {
        std::vector<CObject*> read;
        // 40000 leaves, two late objects and three back-references make 40005 reads. Derived
        // objects pass as well, since the required class is their base.
        for (int i = 0; i < 40005; ++i)
            read.push_back(ar.ReadObject(RUNTIME_CLASS(CTestLeaf)));
        EXPECT_EQ(static_cast<CTestLeaf*>(read[39999])->m_nValue, 39999);
        EXPECT_TRUE(read[40000]->IsKindOf(RUNTIME_CLASS(CTestDerivedLeaf)));
        EXPECT_EQ(static_cast<CTestLeaf*>(read[40001])->m_nValue, 2);
        EXPECT_EQ(read[40002], read[40000]);
        EXPECT_EQ(read[40003], read[0x7FFE - 2]);
        EXPECT_EQ(read[40004], read[0x7FFF - 2]);
        // Only the first 40002 entries are distinct objects. The last three repeat earlier
        // pointers, and deleting them too would free those objects twice.
        for (int i = 0; i < 40002; ++i)
            delete read[size_t(i)];
    });
}

TEST_F(ArchiveFormat, CountedStringPrefixes)
{
    struct Row {
        const char* name;
        CString text;
        Bytes prefix;
    };
    // Lengths up to 254 take one byte, and up to 0xFFFD the byte 0xFF and a WORD. 0xFFFE already
    // needs the DWORD form, because 0xFF followed by that WORD marks a UTF-16 string.
    const Row rows[] = {
        { "empty", "", { 0x00 } },
        { "254", CString('x', 254), { 0xFE } },
        { "255", CString('x', 255), { 0xFF, 0xFF, 0x00 } },
        { "0xFFFD", CString('x', 0xFFFD), { 0xFF, 0xFD, 0xFF } },
        { "0xFFFE", CString('x', 0xFFFE), { 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00 } },
        { "0x10000", CString('x', 0x10000), { 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes bytes = StoreBytes([&](CArchive& ar) { ar << row.text; });
        ASSERT_EQ(bytes.size(), row.prefix.size() + size_t(row.text.GetLength()));
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(row.prefix.size())), row.prefix);
        EXPECT_EQ(ReadOneString(bytes), row.text);
    }
}

// After the marker 0xFF, 0xFFFE comes an ordinary length prefix that counts UTF-16 units, not
// characters or UTF-8 bytes: "a" and a surrogate pair give 3.
TEST_F(ArchiveFormat, NonAsciiStringsAreWrittenAsUtf16)
{
    // "Åsa" and a character outside the basic plane (a surrogate pair).
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << CString("Åsa") << CString("a\xF0\x9F\x8C\xB3"); });
    Bytes expected = ByteBuilder()
                         .B(0xFF).W(0xFFFE).B(3).W(0xC5).W('s').W('a')
                         .B(0xFF).W(0xFFFE).B(3).W('a').W(0xD83C).W(0xDF33);
    EXPECT_EQ(bytes, expected);
    LoadBytes(bytes, [](CArchive& ar) {
        CString a, b;
        ar >> a >> b;
        EXPECT_EQ(a, "Åsa");
        EXPECT_EQ(b, "a\xF0\x9F\x8C\xB3");
    });

    CString longName;
    for (int i = 0; i < 300; ++i)
        longName += "é";
    bytes = StoreBytes([&](CArchive& ar) { ar << longName; });
    // 300 is 0x012C, too long for one byte, so a second 0xFF introduces the length as the WORD 2C
    // 01.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), Bytes({ 0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01 }));
    EXPECT_EQ(ReadOneString(bytes), longName);
}

// 0x80 becomes the euro sign, while 0x81, which has no character in Windows-1252, becomes U+0081,
// or C2 81 in UTF-8. The lone surrogate 0xD800 turns into the replacement character EF BF BD.
TEST_F(ArchiveFormat, EightBitStringsReadAsWindows1252)
{
    EXPECT_EQ(ReadOneString(ByteBuilder().B(5).S("A\x80\xE9\x9F\x81")), "A€éŸ\xC2\x81");
    // A UTF-16 string with a lone surrogate keeps the rest of its text.
    EXPECT_EQ(ReadOneString(ByteBuilder().B(0xFF).W(0xFFFE).B(2).W(0xD800).W('z')), "\xEF\xBF\xBDz");
}

TEST_F(ArchiveFormat, InvalidUtf8IsStoredLosslesslyAsWindows1252)
{
    // A byte that is not UTF-8 stands for its Windows-1252 character rather than being dropped.
    CString damaged("caf\xE9");
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << damaged; });
    // The lone 0xE9 comes back as the two UTF-8 bytes of "é", so the text is kept but the CString
    // differs from the one stored.
    EXPECT_EQ(ReadOneString(bytes), "café");
}

TEST_F(ArchiveFormat, NumbersAndCountsAreLittleEndian)
{
    Bytes bytes = StoreBytes([](CArchive& ar) {
        ar << BYTE(1) << WORD(0x0203) << short(-2) << LONG(-3) << DWORD(0x04050607) << 1.5f << 0.25;
        ar.WriteCount(3);
        ar.WriteCount(0x12345);
    });
    // Negative numbers appear in two's complement, and 0.25 as its low DWORD 0 before the high
    // one. A count of 3 fits in a WORD, while 0x12345 needs 0xFFFF and a DWORD.
    Bytes expected = ByteBuilder()
                         .B(1).W(0x0203).W(0xFFFE).D(0xFFFFFFFD).D(0x04050607).D(0x3FC00000)
                         .D(0).D(0x3FD00000)
                         .W(3).W(0xFFFF).D(0x12345);
    EXPECT_EQ(bytes, expected);
    expected.resize(expected.size() + 0x12345); // room for the elements the count announces
    LoadBytes(expected, [](CArchive& ar) {
        BYTE b;
        WORD w;
        short s;
        LONG l;
        DWORD d;
        float f;
        double g;
        ar >> b >> w >> s >> l >> d >> f >> g;
        EXPECT_EQ(b, 1);
        EXPECT_EQ(w, 0x0203);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(l, -3);
        EXPECT_EQ(d, 0x04050607u);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(g, 0.25);
        EXPECT_EQ(ar.ReadCount(), 3u);
        EXPECT_EQ(ar.ReadCount(), 0x12345u);
    });
}

// The leaf is reachable through both pointers of the pair. Loading must give one object for both,
// or the sharing would be lost and later changes through one pointer would not show through the
// other.
TEST_F(ArchiveFormat, SharedObjectComesBackAsOneObject)
{
    auto shared = new CTestLeaf(5, "shared");
    CTestList list;
    auto pair = new CTestPair;
    pair->m_pFirst = shared;
    pair->m_pSecond = shared;
    list.m_items = { pair, new CTestDerivedLeaf(6, "ünïcode"), nullptr };
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &list; });

    LoadBytes(bytes, [](CArchive& ar) {
        // DYNAMIC_DOWNCAST gives null for an object of another class, so the assertions after it
        // check the type before any member is used.
        auto* list = DYNAMIC_DOWNCAST(CTestList, ar.ReadObject(RUNTIME_CLASS(CTestList)));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->m_items.size(), 3u);
        auto* pair = DYNAMIC_DOWNCAST(CTestPair, list->m_items[0]);
        ASSERT_TRUE(pair);
        EXPECT_EQ(pair->m_nLoadedSchema, 2u);
        EXPECT_EQ(pair->m_pFirst, pair->m_pSecond);
        EXPECT_EQ(pair->m_pFirst->m_strText, "shared");
        auto* leaf = DYNAMIC_DOWNCAST(CTestDerivedLeaf, list->m_items[1]);
        ASSERT_TRUE(leaf);
        EXPECT_EQ(leaf->m_strText, "ünïcode");
        EXPECT_EQ(list->m_items[2], nullptr);
    });
}

TEST_F(ArchiveFormat, VersionableClassAcceptsAnyStoredSchema)
{
    // Schema 7 is not the 2 that the class writes, yet it loads. The second pair has only the tag
    // 0x8001 and no schema of its own.
    Bytes bytes = ByteBuilder().NewClass("CTestPair", 7).W(0).W(0).W(0x8001).W(0).W(0);
    LoadBytes(bytes, [](CArchive& ar) {
        std::unique_ptr<CObject> a(ar.ReadObject(nullptr));
        std::unique_ptr<CObject> b(ar.ReadObject(nullptr));
        EXPECT_EQ(static_cast<CTestPair*>(a.get())->m_nLoadedSchema, 7u);
        // A known-class reference carries the schema read with the class.
        EXPECT_EQ(static_cast<CTestPair*>(b.get())->m_nLoadedSchema, 7u);
        EXPECT_EQ(ar.GetObjectSchema(), UINT(-1)); // taken once by each Serialize
    });
}

TEST_F(ArchiveFormat, ClassReferencesReadOnTheirOwn)
{
    Bytes bytes = StoreBytes([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CTestDerivedLeaf));
        ar.WriteClass(RUNTIME_CLASS(CTestDerivedLeaf));
    });
    EXPECT_EQ(bytes, Bytes(ByteBuilder().NewClass("CTestDerivedLeaf", 1).W(0x8001)));
    LoadBytes(bytes, [](CArchive& ar) {
        UINT schema = 0;
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CTestLeaf), &schema), RUNTIME_CLASS(CTestDerivedLeaf));
        EXPECT_EQ(schema, 1u);
        // The second reference is the tag 0x8001, which resolves to the derived leaf. That class
        // is no kind of CTestPair, so the requirement is checked for tags as well as for names.
        EXPECT_THROW(ar.ReadClass(RUNTIME_CLASS(CTestPair)), CArchiveException);
    });
}

// The CString overload drops the line end, "\r\n" included, while the buffer overload keeps the
// "\n". A last line without a line end still counts as read, and only the call after it reports
// the end, with FALSE or null.
TEST_F(ArchiveFormat, TextLines)
{
    Bytes bytes = StoreBytes([](CArchive& ar) {
        ar.WriteString("one\r\ntwo\n");
        ar.WriteString("three");
    });
    LoadBytes(bytes, [](CArchive& ar) {
        CString line;
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_EQ(line, "one");
        char buffer[8];
        EXPECT_STREQ(ar.ReadString(buffer, 8), "two\n");
        EXPECT_TRUE(ar.ReadString(line));
        EXPECT_EQ(line, "three");
        EXPECT_FALSE(ar.ReadString(line));
        EXPECT_EQ(ar.ReadString(buffer, 8), nullptr);
    });
}
