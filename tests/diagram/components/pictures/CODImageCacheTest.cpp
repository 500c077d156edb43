// Sharing pictures through the image cache, the image entry's record, and the registration that
// makes the cache and knows the picture classes.
#include "PictureFixtures.h"
#include "diagram/components/pictures/CODImageCache.h"
#include "diagram/components/pictures/CODSprite.h"
#include "diagram/model/ODClassRegistry.h"
#include "tests/diagram/properties/PropertyTestSupport.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace picture_fixture;

namespace {

// Puts pictures through the image cache and checks when a second picture is answered with the
// first one's entry. Entries are built as one row of two pixels, the first in the chosen colour,
// and handed to FindOrAdd; comparing the pointers it returns tells sharing from adding. The
// fixture gives each test a fresh cache, so counts start from nothing. The last two tests store an
// entry and read it back, then check what registration leaves behind.
SmartPtr<CODImageEntry> Entry(int id, const char* name, COLORREF colour)
{
    SmartPtr<CODImageEntry> entry(new CODImageEntry);
    entry->SetId(id);
    entry->SetName(name);
    SECDib picture = Picture({ { colour, RGB(1, 2, 3) } });
    entry->GetPicture().TakeImage(picture);
    return entry;
}

struct ImageCache : testing::Test {
    CODImageCache cache; // stands in for the global one
};

// The pixels must be equal, and so must the id or, where neither entry has one, the name, compared
// by case. With id 7 on both sides the names a.bmp and b.bmp do not matter, while two pictures
// with nothing to identify them stay apart.
TEST_F(ImageCache, SharesOneEntryPerPicture)
{
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    struct Row {
        const char* name;
        int cachedId;
        const char* cachedName;
        int id;
        const char* entryName;
        COLORREF colour;
        bool shared;
    } rows[] = {
        { "same file, same pixels", 0, "a.bmp", 0, "a.bmp", red, true },
        { "same resource, same pixels", 7, "", 7, "", red, true },
        { "same resource, other name", 7, "a.bmp", 7, "b.bmp", red, true },
        { "same file name, other pixels (an embedded picture)", 0, "a.bmp", 0, "a.bmp", blue, false },
        { "same resource id, other pixels", 7, "", 7, "", blue, false },
        { "name differing in case", 0, "a.bmp", 0, "A.bmp", red, false },
        { "neither id nor name (a bitmap)", 0, "", 0, "", red, false },
        { "other resource", 7, "", 8, "", red, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A cache for each row: an entry left from an earlier row could be found instead and spoil
        // the count.
        CODImageCache local;
        SmartPtr<CODImageEntry> cached = local.FindOrAdd(Entry(row.cachedId, row.cachedName, red));
        SmartPtr<CODImageEntry> entry = Entry(row.id, row.entryName, row.colour);
        SmartPtr<CODImageEntry> found = local.FindOrAdd(entry);
        // The two checks are opposites: a shared row gives back the earlier entry, an unshared row
        // the very entry passed in.
        EXPECT_EQ(found == cached, row.shared);
        EXPECT_EQ(found == entry, !row.shared);
        EXPECT_EQ(local.GetCount(), row.shared ? 1 : 2);
    }
}

TEST_F(ImageCache, FirstOfTwoEqualEntriesIsFound)
{
    // Two pictures of resource 7 (the second drawn over another background) are both cached; an
    // entry equal to the first finds the first.
    SmartPtr<CODImageEntry> older = cache.FindOrAdd(Entry(7, "x", RGB(1, 1, 1)));
    SmartPtr<CODImageEntry> newer = cache.FindOrAdd(Entry(7, "y", RGB(2, 2, 2)));
    ASSERT_NE(older, newer);
    // The name z matches neither stored entry, so the pixels alone choose between the two pictures
    // of resource 7.
    EXPECT_EQ(cache.FindOrAdd(Entry(7, "z", RGB(1, 1, 1))), older);
    EXPECT_EQ(cache.FindOrAdd(Entry(7, "z", RGB(2, 2, 2))), newer);
}

TEST_F(ImageCache, PurgeDropsOnlyUnusedEntries)
{
    SmartPtr<CODImageEntry> kept = cache.FindOrAdd(Entry(0, "kept.bmp", RGB(1, 1, 1)));
    SmartPtr<CODImageEntry> dropped = cache.FindOrAdd(Entry(0, "dropped.bmp", RGB(2, 2, 2)));
    dropped = nullptr; // the last component showing it went
    // Letting go of the last outside reference removes nothing by itself; the entry stays until
    // Purge.
    EXPECT_EQ(cache.GetCount(), 2);
    cache.Purge();
    ASSERT_EQ(cache.GetCount(), 1);
    EXPECT_EQ(cache.GetHead(), kept);

    // The answer is the caller's own reference: a purge that follows cannot free it.
    SmartPtr<CODImageEntry> found = cache.FindOrAdd(Entry(0, "kept.bmp", RGB(1, 1, 1)));
    // Here found still refers to the entry, so the purge has to spare it although kept has let go.
    kept = nullptr;
    cache.Purge();
    EXPECT_EQ(cache.GetCount(), 1);
    EXPECT_EQ(found->GetName(), CString("kept.bmp"));
    found = nullptr;
    cache.Purge();
    EXPECT_TRUE(cache.IsEmpty());
}

TEST_F(ImageCache, EntryRecordIsIdNameAndBmpImage)
{
    ODRegisterDiagramClasses();
    SmartPtr<CODImageEntry> entry = Entry(12, "pic.bmp", RGB(10, 20, 30));
    Bytes bytes = StoreBytes([&](CArchive& ar) { entry->Serialize(ar); });
    // The record opens with the id, then one byte holding the length 7, then the characters of the
    // name.
    Bytes head = Words({ 12 });
    head.push_back(7);
    for (char c : std::string("pic.bmp"))
        head.push_back(BYTE(c));
    // After the name come the 14-byte file header, the 40-byte info header and 8 bytes for the
    // single row of two pixels.
    ASSERT_EQ(bytes.size(), head.size() + 14 + 40 + 8);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(head.size())), head);
    EXPECT_EQ(bytes[head.size()], 'B');
    EXPECT_EQ(bytes[head.size() + 1], 'M');

    SmartPtr<CODImageEntry> read(new CODImageEntry);
    LoadBytes(bytes, [&](CArchive& ar) { read->Serialize(ar); });
    EXPECT_EQ(read->GetId(), 12);
    EXPECT_EQ(read->GetName(), CString("pic.bmp"));
    EXPECT_TRUE(read->HasSamePicture(*entry));

    // A header asking for 20000 x 15000 pixels in a short record: the end of the archive, read as
    // it comes, not a picture allocated from the header.
    Bytes lying = bytes;
    // Offsets count from the info header, where the width is at 4 and the height at 8, both low
    // byte first.
    size_t info = head.size() + 14;
    for (auto [at, value] : { std::pair<size_t, DWORD> { 4, 20000 }, { 8, 15000 } })
        for (int i = 0; i < 4; ++i)
            lying[info + at + size_t(i)] = BYTE(value >> (8 * i));
    try {
        LoadBytes(lying, [&](CArchive& ar) { SmartPtr<CODImageEntry>(new CODImageEntry)->Serialize(ar); });
        ADD_FAILURE() << "loaded";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

TEST(ODClassRegistryPictures, RegistrationMakesTheCacheAndKnowsThePictureClasses)
{
    ODRegisterDiagramClasses();
    ASSERT_NE(CODImageCache::GetGlobal(), nullptr);
    struct Row {
        const char* name;
        const CRuntimeClass* base;
    } rows[] = {
        { "CODImageEntry", RUNTIME_CLASS(CObject) },
        { "CODDib", RUNTIME_CLASS(SECDib) },
        { "CODSprite", RUNTIME_CLASS(CObject) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An archive names an object's class by name and schema, so stored objects can be read
        // back only if the class is found under this exact name.
        CRuntimeClass* pClass = CRuntimeClass::FromName(row.name);
        ASSERT_NE(pClass, nullptr);
        EXPECT_EQ(pClass->m_wSchema, 1u);
        EXPECT_EQ(pClass->m_pBaseClass, row.base);
    }
    CODDib dib;
    EXPECT_TRUE(dib.IsKindOf(RUNTIME_CLASS(SECImage))) << "a run-time class check sees a picture";
}

} // namespace
