// Metafile components: real metafiles stored as their bytes and replayed, the record, damaged blocks,
// and the ownership rules of attaching, copying and loading.
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "PictureFixtures.h"
#include "diagram/components/page/CODMeasure.h"
#include "diagram/edit/CODRuler.h"
#include "diagram/model/ODClassRegistry.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/emf/CEnhMetaFile.h"
#include "platform/emf/CMetaFileDC.h"
#include "platform/image/SECByteReader.h"
#include "platform/sys/ModuleResource.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/CRecordingDC.h"
#include "tests/support/TempFolder.h"
#include <QImage>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

using namespace picture_fixture;

namespace {

// Takes metafile components through loading, drawing, storing and reading, and checks who owns
// each metafile handle. MetafileBytes asks for the size first and then for the data, so that two
// metafiles can be compared by content instead of by handle. RedBox builds a small metafile whose
// handle belongs to the test until AttachMetafile accepts it; otherwise the test has to delete it.
// Render paints a component on a white image, and Load reads one from an archive, which needs the
// classes the fixture registers before the first test.
Bytes MetafileBytes(HENHMETAFILE h)
{
    Bytes bytes(GetEnhMetaFileBits(h, 0, nullptr));
    GetEnhMetaFileBits(h, UINT(bytes.size()), bytes.data());
    return bytes;
}

// A small metafile of our own: a filled red box, with a description.
HENHMETAFILE RedBox()
{
    CMetaFileDC dc;
    // CreateEnhanced takes the frame in hundredths of a millimetre, so 2000 x 1000 is 20 x 10 mm.
    CRect frame(0, 0, 2000, 1000); // 20 x 10 mm
    // The description is two strings, each ended by a null, with one more null to close the pair;
    // the literal's own terminator supplies that last one.
    dc.CreateEnhanced(nullptr, nullptr, &frame, "kel\0red box\0");
    CBrush red(RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.Rectangle(0, 0, 40, 20);
    return dc.CloseEnhanced();
}

// The rectangle only sizes the image, with two pixels to spare at the right and bottom; the
// component is drawn wherever its own vertices place it.
QImage Render(CODComponent& comp, const CRect& rect)
{
    QImage image(rect.right + 2, rect.bottom + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.CreateForImage(&image);
    comp.Draw(&dc);
    // Whatever is still waiting in the backend has to reach the image before it is returned for
    // comparison.
    dc.GetBackend()->Flush();
    return image;
}

// The object stays owned by the first pointer until it is released into the typed one, so nothing
// leaks if reading throws. The cast holds because ReadObject checks the class.
std::unique_ptr<CODMetafileComponent> Load(const Bytes& bytes)
{
    std::unique_ptr<CObject> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(CODMetafileComponent))); });
    return std::unique_ptr<CODMetafileComponent>(static_cast<CODMetafileComponent*>(read.release()));
}

struct MetafileComponent : testing::Test {
    static void SetUpTestSuite() { ODRegisterDiagramClasses(); }
};

TEST_F(MetafileComponent, RealMetafilesAreStoredAsTheirBytesAndReplayed)
{
    SKIP_WITHOUT_SHARED_DATA("corpora");
    for (const char* file : { "emf/LibreOffice/LibreOffice_TestDrawLine.emf", "emf/LibreOffice/LibreOffice_image1.emf",
             "emf/chromium/test4.emf", "emf/libemf2svg/emf/test-012.emf" }) {
        SCOPED_TRACE(file);
        std::string path = SharedFile(file);
        CODMetafileComponent comp;
        // The component is created with the same rectangle that sizes the rendered images, so the
        // whole metafile falls inside them.
        CRect rect(0, 0, 120, 90);
        ASSERT_TRUE(comp.Create(rect));
        ASSERT_TRUE(comp.LoadMetafile(path.c_str()));
        Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &comp; });

        Bytes fileBytes;
        ASSERT_TRUE(SECReadWholeFile(path.c_str(), fileBytes));
        std::string stored(bytes.begin(), bytes.end()), emf(fileBytes.begin(), fileBytes.end());
        EXPECT_NE(stored.find(emf), std::string::npos) << "the file's bytes, as they are";

        std::unique_ptr<CODMetafileComponent> read = Load(bytes);
        ASSERT_NE(read, nullptr);
        // Taken back from the handle, the bytes still equal the file's: neither loading nor
        // storing encodes the metafile anew.
        EXPECT_EQ(MetafileBytes(read->GetMetafile()), fileBytes);
        EXPECT_EQ(Render(*read, rect), Render(comp, rect)) << "replayed alike";
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << read.get(); }), bytes);
    }
}

TEST_F(MetafileComponent, DrawsItsBoxThenPlaysIntoIt)
{
    CODMetafileComponent comp;
    ASSERT_TRUE(comp.Create(CRect(10, 10, 50, 30)));
    EXPECT_EQ(comp.GetName(), CString("Metafile"));
    EXPECT_NE(comp.FindProperty(OD_PROP_LINE), nullptr);
    EXPECT_NE(comp.FindProperty(OD_PROP_FILL), nullptr);
    // Once attached, the handle belongs to the component, so the test does not delete it.
    ASSERT_TRUE(comp.AttachMetafile(RedBox()));

    QImage image = Render(comp, CRect(0, 0, 60, 40));
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 0, 0)) << "the metafile stretched over its frame";
    // This point lies outside the component's rectangle, which begins at 10, 10, so the white must
    // remain.
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));

    CRecordingDC recording;
    comp.DrawTracking(&recording);
    // Tracking shows one rectangle and does not play the metafile.
    ASSERT_EQ(recording.Calls().size(), 1u) << recording.Log();
    EXPECT_EQ(recording.Calls()[0].op, "Rectangle");

    CString description;
    // The string handed back is only the first of the two, 3 characters long, so a larger result
    // shows that the count takes in the second as well.
    EXPECT_GT(comp.GetDescription(description), 3) << "the length of both strings";
    EXPECT_EQ(description, CString("kel"));
    ENHMETAHEADER header;
    EXPECT_GT(comp.GetHeader(&header, sizeof(header)), 0u);
    // The frame comes back in the unit RedBox gave it, hundredths of a millimetre.
    EXPECT_EQ(header.rclFrame.right, 2000);
}

TEST_F(MetafileComponent, RecordIsPointRecordSchemaSizeAndBytes)
{
    CODMetafileComponent empty;
    ASSERT_TRUE(empty.CreateDefault());
    // The qualified call writes the base class's part alone, which gives the start expected of the
    // full record.
    Bytes point = StoreBytes([&](CArchive& ar) { empty.CODPointComponent::Serialize(ar); });
    Bytes record = StoreBytes([&](CArchive& ar) { empty.Serialize(ar); });
    Bytes expected = point;
    Put32(expected, 1);
    Put32(expected, 0);
    EXPECT_EQ(record, expected) << "without a metafile: size 0 and nothing else";

    CODMetafileComponent full;
    full.CreateDefault();
    HENHMETAFILE box = RedBox();
    // The bytes are taken while the test still owns the handle; the next call gives it away.
    Bytes emf = MetafileBytes(box);
    full.AttachMetafile(box);
    // The point record of the empty component serves here too: both were made by CreateDefault,
    // and attaching a metafile does not change that part.
    expected = point;
    Put32(expected, 1);
    Put32(expected, unsigned(emf.size()));
    expected.insert(expected.end(), emf.begin(), emf.end());
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { full.Serialize(ar); }), expected);

    CODMetafileComponent read;
    // Given a metafile beforehand, so that reading a record with size 0 has something to remove.
    ASSERT_TRUE(read.AttachMetafile(RedBox()));
    LoadBytes(record, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetMetafile(), nullptr) << "the old metafile is gone, none read";
}

TEST_F(MetafileComponent, DamagedBlocksAreArchiveErrors)
{
    CODMetafileComponent comp;
    comp.CreateDefault();
    Bytes point = StoreBytes([&](CArchive& ar) { comp.CODPointComponent::Serialize(ar); });
    HENHMETAFILE box = RedBox();
    Bytes emf = MetafileBytes(box);
    // Only the bytes are needed from here on, and this handle was never attached, so the test
    // deletes it.
    DeleteEnhMetaFile(box);
    // Here size is what the record claims and block is what follows. In the first two rows the
    // archive ends before the claimed size is reached. In the last two, size and block agree and
    // the contents are at fault: eight letters A, and a metafile without its last 4 bytes.
    struct Row {
        const char* name;
        DWORD size;
        Bytes block;
        int cause;
    } rows[] = {
        { "size beyond the archive", 0xFFFFFFF0, {}, CArchiveException::endOfFile },
        { "block cut short", DWORD(emf.size()), Bytes(emf.begin(), emf.begin() + 40), CArchiveException::endOfFile },
        { "not a metafile", 8, Bytes(8, 0x41), CArchiveException::genericException },
        { "a record running past the end", DWORD(emf.size() - 4), Bytes(emf.begin(), emf.end() - 4),
            CArchiveException::genericException },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes record = point;
        Put32(record, 1);
        Put32(record, row.size);
        record.insert(record.end(), row.block.begin(), row.block.end());
        CODMetafileComponent read;
        try {
            LoadBytes(record, [&](CArchive& ar) { read.Serialize(ar); });
            ADD_FAILURE() << "loaded";
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, row.cause);
        }
        // A failed read leaves the component with no metafile at all, not with part of one.
        EXPECT_EQ(read.GetMetafile(), nullptr);
    }
}

// Damaged files on disk: refused, or (where only record contents are wrong) drawn without harm.
TEST_F(MetafileComponent, DamagedRealMetafilesAreRefusedOrDrawnWithoutHarm)
{
    SKIP_WITHOUT_SHARED_DATA("corpora");
    for (const auto& entry : std::filesystem::directory_iterator(SharedFile("emf/libemf2svg/emf-corrupted"))) {
        SCOPED_TRACE(entry.path().string());
        CODMetafileComponent damaged;
        damaged.CreateDefault();
        // Either answer will do for a damaged file. One that loads is drawn as well, since wrong
        // record contents may come to light only while playing; the picture itself is not checked.
        if (damaged.LoadMetafile(entry.path().c_str()))
            Render(damaged, CRect(0, 0, 100, 100));
    }
}

TEST_F(MetafileComponent, OwnershipOfAttachedCopiedAndLoadedMetafiles)
{
    CODMetafileComponent comp;
    EXPECT_FALSE(comp.AttachMetafile(nullptr));
    EXPECT_FALSE(comp.CopyMetafile(nullptr));
    // Deleting when there is nothing to delete is allowed and gives 0.
    EXPECT_EQ(comp.DeleteMetafile(), 0);
    HENHMETAFILE mine = RedBox();
    // Copying leaves the original with the test, unlike attaching, so the handle has to be deleted
    // further down.
    ASSERT_TRUE(comp.CopyMetafile(mine));
    EXPECT_NE(comp.GetMetafile(), mine);
    EXPECT_EQ(MetafileBytes(comp.GetMetafile()), MetafileBytes(mine));
    // The component was never created with a rectangle, yet taking the metafile gave it four
    // vertices. Without them SetRect fails, as the bare component shows below.
    EXPECT_EQ(comp.GetVertexCount(), 4);
    EXPECT_FALSE(comp.AttachMetafile(mine)) << "one is present: the caller keeps its handle";
    EXPECT_FALSE(comp.CopyMetafile(mine));
    // Both refused calls left this handle with the test. The component holds a separate copy, so
    // deleting this one does not touch it.
    DeleteEnhMetaFile(mine);

    std::unique_ptr<CODComponent> clone(comp.Clone());
    auto* copy = static_cast<CODMetafileComponent*>(clone.get());
    // Cloning and assignment both duplicate the metafile. With one handle between two components,
    // deleting it through either would leave the other with a dead handle.
    EXPECT_NE(copy->GetMetafile(), comp.GetMetafile());
    EXPECT_EQ(MetafileBytes(copy->GetMetafile()), MetafileBytes(comp.GetMetafile()));
    CODMetafileComponent assigned;
    assigned = comp;
    EXPECT_NE(assigned.GetMetafile(), comp.GetMetafile());

    EXPECT_TRUE(comp.DeleteMetafile());
    EXPECT_EQ(comp.GetMetafile(), nullptr);
    EXPECT_FALSE(comp.LoadMetafile("/nonexistent/frame.emf"));

    CODMetafileComponent bare;
    EXPECT_FALSE(bare.SetRect(CRect(0, 0, 5, 5))) << "no four vertices to place";
    ASSERT_TRUE(bare.CreateDefault());
    // CreateDefault places the component at the origin with a size of 100 x 100.
    EXPECT_EQ(bare.GetBounds(), CRect(0, 0, 100, 100));
    ASSERT_TRUE(bare.SetRect(CRect(5, 6, 25, 16)));
    EXPECT_EQ(bare.GetBounds(), CRect(5, 6, 25, 16));
}

// The red box's frame is 20 x 10 mm; at 96 pixels an inch (one logical unit a pixel) that is
// 75.59 x 37.80 units.
TEST_F(MetafileComponent, FrameMeasuredThroughTheRuler)
{
    CODMetafileComponent comp;
    ASSERT_TRUE(comp.CreateDefault());
    // Two different units, so the one frame has to be converted for each: 20 mm is 20 / 25.4 =
    // 0.787 inches, and 10 mm is 1 centimetre.
    CODMeasure width(OD_INCHES), height(OD_CENTIMETERS);
    CODRuler ruler;
    RECT rect;
    EXPECT_FALSE(comp.GetFrameSize(width, height)) << "no metafile";
    EXPECT_FALSE(comp.GetFrameRect(&ruler, rect));
    EXPECT_FALSE(comp.FitToFrame(&ruler));

    ASSERT_TRUE(comp.AttachMetafile(RedBox()));
    ASSERT_TRUE(comp.GetFrameSize(width, height));
    EXPECT_EQ(width.GetUnit(), OD_INCHES) << "each measure keeps its unit";
    EXPECT_NEAR(width.GetValue(), 20.0 / 25.4, 1e-4);
    EXPECT_NEAR(height.GetValue(), 1.0, 1e-5);
    EXPECT_FALSE(comp.GetFrameRect(nullptr, rect));
    ASSERT_TRUE(comp.GetFrameRect(&ruler, rect));
    EXPECT_EQ(CRect(rect), CRect(0, 0, 75, 37)) << "truncated";

    ASSERT_TRUE(comp.FitToFrame(&ruler));
    // FitToFrame rounds 75.59 x 37.80 to 76 x 38, while GetFrameRect above cuts the same numbers
    // to 75 x 37. The centre stays at 50, 50, the middle of the default rectangle.
    EXPECT_EQ(comp.GetBounds().Size(), CSize(76, 38)) << "rounded";
    EXPECT_EQ(comp.GetBounds().CenterPoint(), CPoint(50, 50)) << "about the centre";

    // At a drawing scale of 1 : 2 the frame takes half as many units.
    ruler.SetDrawingScale(CODMeasure(OD_INCHES, 1.0f), CODMeasure(OD_INCHES, 2.0f));
    // Half of 75.59 is 37.80 and half of 37.80 is 18.90; cut to whole units they give 37 and 18.
    ASSERT_TRUE(comp.GetFrameRect(&ruler, rect));
    EXPECT_EQ(CRect(rect), CRect(0, 0, 37, 18));
}

TEST_F(MetafileComponent, MetafileResources)
{
    HENHMETAFILE box = RedBox();
    Bytes emf = MetafileBytes(box);
    DeleteEnhMetaFile(box);
    AfxRegisterResource("Metafile", MAKEINTRESOURCE(8101), emf.data(), DWORD(emf.size()));
    AfxRegisterResource("Metafile", MAKEINTRESOURCE(8102), "not a metafile", 14);
    AfxRegisterResource("Metafile", MAKEINTRESOURCE(8103), nullptr, 0);
    CODMetafileComponent comp;
    ASSERT_TRUE(comp.LoadMetafileResource(8101));
    EXPECT_EQ(MetafileBytes(comp.GetMetafile()), emf);
    // Its address stands for a module under which no resource is registered.
    int other = 0;
    // Four ways to fail: bytes that are no metafile, an empty resource, an id never registered,
    // and the good id looked up in another module.
    for (auto [id, module] : { std::pair<UINT, HINSTANCE> { 8102, AfxGetResourceHandle() },
             { 8103, AfxGetResourceHandle() }, { 8199, AfxGetResourceHandle() },
             { 8101, reinterpret_cast<HINSTANCE>(&other) } }) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(comp.LoadMetafileResource(id, module));
        // Only the first round starts with a metafile, the one loaded from 8101; the later rounds
        // check that a failure leaves the component empty.
        EXPECT_EQ(comp.GetMetafile(), nullptr) << "the previous metafile is deleted first";
    }
}

} // namespace
