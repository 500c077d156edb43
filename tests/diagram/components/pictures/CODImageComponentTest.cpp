// Image components: real pictures of every type drawn, scaled and stored; sharing through the cache
// without trading a chart's picture for another; icon backgrounds; old records; damaged records.
#include "PictureFixtures.h"
#include "diagram/components/pictures/CODImageCache.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/model/ODClassRegistry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODDWordProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECImageLoader.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/CRecordingDC.h"
#include "tests/support/TempFolder.h"
#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace picture_fixture;

namespace {

// Takes image components through loading, drawing, scaling, storing and reading, and checks the
// outcome in real pixels and stored bytes. Surface pairs an image in memory with a device context,
// so what Draw paints can be read back through Px. Store and Load pass a component through an
// archive as an object, while the tests of old records call Serialize directly. Whether two
// components share a picture is told by comparing their GetImageEntry pointers, which is why the
// fixture holds a cache for each test.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A raster surface filled with one colour, with a DC drawing on it.
struct Surface {
    // Declared before dc, which draws into it: members are destroyed in reverse order, so the
    // image outlives the context.
    QImage image;
    CDC dc;
    Surface(int width, int height, COLORREF fill)
        : image(width, height, QImage::Format_RGB32)
    {
        image.fill(QColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
        dc.CreateForImage(&image);
    }
    COLORREF Px(int x, int y)
    {
        // Drawing may still be waiting in the backend; without the flush the pixel read could be
        // the one from before the drawing.
        dc.GetBackend()->Flush();
        QRgb c = image.pixel(x, y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
};

// ReadObject accepts only a CODImageComponent or a class derived from it, which is what makes the
// static_cast valid. Archive exceptions pass through to the caller, and the test of damaged
// records depends on that.
std::unique_ptr<CODImageComponent> Load(const Bytes& bytes)
{
    std::unique_ptr<CObject> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(CODImageComponent))); });
    return std::unique_ptr<CODImageComponent>(static_cast<CODImageComponent*>(read.release()));
}

// Writing through a pointer makes the archive put class information ahead of the record; a direct
// call of Serialize writes the record alone.
Bytes Store(CODImageComponent& comp)
{
    return StoreBytes([&](CArchive& ar) { ar << &comp; });
}

// Returns the path of the file. Writing again under the same name replaces the picture while the
// path stays the same, which one test uses to change a file behind a component's back.
std::string WriteBmp(const TempFolder& folder, const char* name, const SECDib& picture)
{
    std::vector<BYTE> bytes;
    picture.SaveImage(bytes);
    return folder.Write(name, std::string(bytes.begin(), bytes.end()));
}

struct ImageComponent : testing::Test {
    // Done once, before the first test, because reading an object from an archive looks its class
    // up by name.
    static void SetUpTestSuite() { ODRegisterDiagramClasses(); }
    CODImageCache cache; // this test's own
};

TEST_F(ImageComponent, RealPicturesOfEveryTypeDrawScaleAndRoundTrip)
{
    SKIP_WITHOUT_SHARED_DATA("corpora");
    SKIP_WITHOUT_SHARED_DATA("gedcom");
    struct Row {
        const char* file;
        bool throughFile; // LoadFromFile (BMP, else icon); otherwise the picture classes and LoadFromImage
    } rows[] = {
        { "corpora/bmp/bmpsuite-2.8/g/pal8.bmp", true },
        { "corpora/bmp/bmpsuite-2.8/g/pal4rle.bmp", true },
        { "corpora/bmp/bmpsuite-2.8/g/rgb32bf.bmp", true },
        { "corpora/ico/pillow/hopper.ico", true },
        { "corpora/tga/image-rs/bottom_left.tga", false },
        { "corpora/pcx/pillow/pil184.pcx", false },
        { "gedcom/torture-55/ImgFile.JPG", false },
        { "gedcom/torture-55/ImgFile.TIF", false },
        { "gedcom/torture-55/ImgFile.GIF", false },
        { "gedcom/torture-55/ImgFile.PNG", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        std::string path = SharedDataFile(row.file);
        SECDib source;
        ASSERT_TRUE(SECLoadAnyImage(source, path.c_str()));
        CODImageComponent comp;
        // BMP and icon files are opened by the component itself from their path; for the other
        // formats it is given the image already decoded into source.
        ASSERT_TRUE(row.throughFile ? comp.CreateFromFile(path.c_str()) : comp.LoadFromImage(&source, FALSE, 0));
        int w = int(source.GetWidth()), h = int(source.GetHeight());
        EXPECT_EQ(comp.GetBounds(), CRect(0, 0, w, h));
        const CODDib& picture = comp.GetImageEntry()->GetPicture();

        // Drawn one pixel a picture pixel.
        Surface plain(w, h, RGB(1, 2, 3));
        comp.Draw(&plain.dc);
        // Samples every seventh row and every fifth column, and stops at the first pixel that
        // differs.
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < w; x += 5)
                ASSERT_EQ(plain.Px(x, y), picture.GetPixel(DWORD(x), DWORD(y))) << x << "," << y;

        // With the colour of the top-left pixel transparent, the background shows there.
        COLORREF corner = picture.GetPixel(0, 0);
        // The background must differ from the colour made transparent, or the check could not tell
        // a hole from a painted pixel. Green serves unless the corner is that same green; then red
        // takes its place.
        COLORREF back = corner == RGB(0, 200, 0) ? RGB(200, 0, 0) : RGB(0, 200, 0);
        comp.SetTransparent(TRUE);
        comp.SetTransparencyColor(corner);
        Surface transparent(w, h, back);
        comp.Draw(&transparent.dc);
        EXPECT_EQ(transparent.Px(0, 0), back);
        // Switched off again before scaling: if the last pixel had the corner's colour, it would
        // be left out and the check of the scaled picture's far corner would fail.
        comp.SetTransparent(FALSE);

        // Scaled twice about the origin: the picture covers twice the area.
        comp.Scale(2.0f, 2.0f, 0.0f, 0.0f);
        EXPECT_EQ(comp.GetBounds(), CRect(0, 0, 2 * w, 2 * h));
        // Two pixels larger each way than the scaled picture. For a picture of 10 x 10 the surface
        // is 22 x 22, pixel 19 is the last one covered and pixel 21 must keep the background.
        Surface scaled(2 * w + 2, 2 * h + 2, RGB(1, 2, 3));
        comp.Draw(&scaled.dc);
        EXPECT_NE(scaled.Px(2 * w - 1, 2 * h - 1), RGB(1, 2, 3));
        EXPECT_EQ(scaled.Px(2 * w + 1, 2 * h + 1), RGB(1, 2, 3));

        // Stored with the picture as a complete BMP file image, read back with the same pixels.
        Bytes bytes = Store(comp);
        std::string text(bytes.begin(), bytes.end());
        EXPECT_NE(text.find("CODImageComponent"), std::string::npos);
        std::unique_ptr<CODImageComponent> read = Load(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->GetImageEntry()->HasSamePicture(*comp.GetImageEntry()));
        EXPECT_EQ(read->IsIcon(), comp.IsIcon());
        EXPECT_EQ(read->GetBounds(), comp.GetBounds());
        // Comparing the bytes of a second store covers the whole record, including the parts that
        // have no check of their own above.
        EXPECT_EQ(Store(*read), bytes);
    }
}

TEST_F(ImageComponent, ChartKeepsItsOwnPictureAgainstAFileOfTheSameName)
{
    TempFolder folder;
    SECDib red = Picture({ { RGB(255, 0, 0), RGB(255, 0, 0) } });
    SECDib blue = Picture({ { RGB(0, 0, 255), RGB(0, 0, 255) } });
    std::string path = WriteBmp(folder, "photo.bmp", red);

    // Two components of one file share one picture.
    CODImageComponent first, second;
    ASSERT_TRUE(first.CreateFromFile(path.c_str()));
    ASSERT_TRUE(second.CreateFromFile(path.c_str()));
    EXPECT_EQ(first.GetImageEntry(), second.GetImageEntry());
    Bytes chart = Store(first);

    // The file changes; a component of the new file and the chart loaded after it each keep their own.
    WriteBmp(folder, "photo.bmp", blue);
    // The red entry is still cached under the same file, so a match on the name alone would give
    // this component the old picture.
    CODImageComponent fresh;
    ASSERT_TRUE(fresh.CreateFromFile(path.c_str()));
    EXPECT_EQ(fresh.GetImageEntry()->GetPicture().GetPixel(0, 0), RGB(0, 0, 255));
    // Red and blue entries of the same file are both in use now; the pixels inside the chart's
    // record decide which one it gets.
    std::unique_ptr<CODImageComponent> loaded = Load(chart);
    EXPECT_EQ(loaded->GetImageEntry()->GetPicture().GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(loaded->GetImageEntry(), first.GetImageEntry()) << "the same pixels are shared";
    EXPECT_EQ(Store(*loaded), chart) << "saved again with its own picture";

    // With the session's red picture gone, the chart still reads its own.
    first.LoadFromFile(path.c_str(), FALSE, kMagenta);
    second.LoadFromFile(path.c_str(), FALSE, kMagenta);
    // The first two components have moved to the blue picture, so once this one is gone no
    // component refers to the red entry and the purge can drop it. Were it still cached, the load
    // below would not prove that the record carries its own pixels.
    loaded.reset();
    CODImageComponent::PurgeImageCache();
    std::unique_ptr<CODImageComponent> again = Load(chart);
    EXPECT_EQ(again->GetImageEntry()->GetPicture().GetPixel(1, 0), RGB(255, 0, 0));
    EXPECT_NE(again->GetImageEntry(), fresh.GetImageEntry());
}

// A picture from a bitmap or an image has no file or resource to be matched by, so each load gets
// an entry of its own even where the pixels are equal. Only cloning a component passes the entry
// on.
TEST_F(ImageComponent, BitmapsAndCopiedPicturesAreNeverShared)
{
    SECDib picture = Picture({ { RGB(10, 20, 30) } });
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    std::unique_ptr<CBitmap> bitmap(picture.MakeBitmap(&screen));
    CODImageComponent a, b, c;
    ASSERT_TRUE(a.CreateFromBitmap(bitmap.get(), FALSE, 0));
    ASSERT_TRUE(b.CreateFromBitmap(bitmap.get(), FALSE, 0));
    ASSERT_TRUE(c.LoadFromImage(&picture, FALSE, 0));
    EXPECT_NE(a.GetImageEntry(), b.GetImageEntry());
    EXPECT_NE(a.GetImageEntry(), c.GetImageEntry());
    // The pixels are equal, so the separate entries do not come from a difference between the
    // pictures.
    EXPECT_TRUE(a.GetImageEntry()->HasSamePicture(*b.GetImageEntry()));

    // Created images are named, never rotate, and share their picture with their copies.
    EXPECT_EQ(a.GetName(), CString("Image"));
    EXPECT_EQ(a.GetType(), CString("Image"));
    auto* edit = dynamic_cast<CODEditProperties*>(a.FindProperty(OD_PROP_EDIT));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->GetCanRotate());
    std::unique_ptr<CODComponent> copy(a.Clone());
    EXPECT_EQ(static_cast<CODImageComponent*>(copy.get())->GetImageEntry(), a.GetImageEntry());
    // Applying an empty set must not bring rotation back. The edit properties are looked up again
    // afterwards, since the earlier pointer need not be the component's current one.
    CODPropertySet none;
    a.ApplyProperties(&none);
    edit = dynamic_cast<CODEditProperties*>(a.FindProperty(OD_PROP_EDIT));
    EXPECT_FALSE(edit->GetCanRotate());
}

// The icon's background changes in the stored picture, for every component showing it, without
// opening the file again (the file named in a chart is not trusted to be the same, or to be opened).
TEST_F(ImageComponent, IconBackgroundChangesInTheSharedPicture)
{
    TempFolder folder;
    // An icon of 2 x 1 pixels: the mask marks the left pixel as transparent and leaves the right
    // one opaque. Loading fills the left one with the colour passed in, so it reads as magenta
    // below.
    Bytes icon = IconFile({ IconImageBytes({ { RGB(0, 0, 0), RGB(200, 10, 10) } }, { { true, false } }) });
    std::string path = folder.Write("mark.ico", std::string(icon.begin(), icon.end()));
    CODImageComponent a, b;
    ASSERT_TRUE(a.CreateFromFile(path.c_str(), TRUE, kMagenta));
    ASSERT_TRUE(b.CreateFromFile(path.c_str(), TRUE, kMagenta));
    ASSERT_TRUE(a.IsIcon());
    // The sharing has to be certain here, because the change is made through a and looked for in
    // b.
    ASSERT_EQ(a.GetImageEntry(), b.GetImageEntry());
    EXPECT_EQ(a.GetImageEntry()->GetPicture().GetPixel(0, 0), kMagenta);

    // With the file removed, the new background can only come from the picture already held.
    std::remove(path.c_str());
    a.SetTransparencyColor(RGB(0, 255, 0));
    EXPECT_EQ(b.GetImageEntry()->GetPicture().GetPixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(b.GetImageEntry()->GetPicture().GetPixel(1, 0), RGB(200, 10, 10));
    EXPECT_EQ(a.GetTransparencyColor(), RGB(0, 255, 0));

    // The left pixel now has the transparency colour, so the surface's grey shows through it; the
    // right one is painted.
    Surface surface(2, 1, RGB(9, 9, 9));
    a.Draw(&surface.dc);
    EXPECT_EQ(surface.Px(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(surface.Px(1, 0), RGB(200, 10, 10));

    // Read from a chart: the same, with the file long gone.
    std::unique_ptr<CODImageComponent> loaded = Load(Store(a));
    ASSERT_TRUE(loaded->IsIcon());
    // The picture was stored after the change to green, so this second change begins from a green
    // pixel and without an icon file to reload.
    loaded->SetTransparencyColor(RGB(0, 0, 99));
    EXPECT_EQ(loaded->GetImageEntry()->GetPicture().GetPixel(0, 0), RGB(0, 0, 99));
}

// A load that fails must leave everything as it was: the entry, the transparency, its colour and
// the bounds.
TEST_F(ImageComponent, FailedLoadKeepsThePicture)
{
    TempFolder folder;
    std::string path = WriteBmp(folder, "a.bmp", Picture({ { RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3) } }));
    std::string text = folder.Write("not-a-picture.bmp", "hello");
    CODImageComponent comp;
    // Transparent with a colour other than 0, so it would show if a failing call below left its
    // own FALSE and 0 behind.
    ASSERT_TRUE(comp.LoadFromFile(path.c_str(), TRUE, RGB(1, 2, 3)));
    // Not a reference of its own, only an address to compare with; the component keeps the entry
    // alive.
    CODImageEntry* entry = comp.GetImageEntry();
    // One file exists but holds no picture, the other does not exist.
    for (const std::string& bad : { text, folder.File("missing.bmp") }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(comp.LoadFromFile(bad.c_str(), FALSE, 0));
        EXPECT_FALSE(comp.CreateFromFile(bad.c_str()));
        EXPECT_EQ(comp.GetImageEntry(), entry);
        EXPECT_TRUE(comp.GetTransparent());
        EXPECT_EQ(comp.GetTransparencyColor(), RGB(1, 2, 3));
        EXPECT_EQ(comp.GetBounds(), CRect(0, 0, 3, 1));
    }
    SECDib empty;
    EXPECT_FALSE(comp.LoadFromImage(&empty, FALSE, 0));
    EXPECT_FALSE(comp.LoadFromBitmap(nullptr, FALSE, 0));
    EXPECT_EQ(comp.GetImageEntry(), entry);
}

TEST_F(ImageComponent, RefittingCentresOnTheOldRectangle)
{
    CODImageComponent comp;
    SECDib wide = Picture({ { 0, 0, 0, 0, 0, 0 } }), small = Picture({ { 0, 0 }, { 0, 0 } });
    ASSERT_TRUE(comp.LoadFromImage(&wide, FALSE, 0));
    EXPECT_EQ(comp.GetBounds(), CRect(0, 0, 6, 1));
    // Across, (6 - 2) / 2 moves the left edge to 2. Down, (1 - 2) / 2 is 0 because integer
    // division drops the fraction toward zero, so the top stays at 0 and does not become -1.
    ASSERT_TRUE(comp.LoadFromImage(&small, FALSE, 0));
    EXPECT_EQ(comp.GetBounds(), CRect(2, 0, 4, 2)) << "left 0 + (6 - 2) / 2, top 0 + (1 - 2) / 2";
}

TEST_F(ImageComponent, NeverDrawnUpsideDown)
{
    SECDib picture = Picture({ { RGB(255, 0, 0) }, { RGB(0, 0, 255) } }); // red over blue
    CODImageComponent comp;
    ASSERT_TRUE(comp.LoadFromImage(&picture, FALSE, 0));
    Surface surface(1, 2, RGB(0, 0, 0));
    // Logical y grows up the device.
    surface.dc.SetMapMode(MM_ANISOTROPIC);
    // These extents take effect only in a mapping mode that allows them, so the mode is set first.
    // Device y becomes 2 minus logical y: the picture's logical top, 0, falls on the device's
    // bottom edge, and a plain mapping would show blue over red.
    surface.dc.SetWindowExt(1, 1);
    surface.dc.SetViewportExt(1, -1);
    surface.dc.SetViewportOrg(0, 2);
    comp.Draw(&surface.dc);
    EXPECT_EQ(surface.Px(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(surface.Px(0, 1), RGB(0, 0, 255));

    CRecordingDC recording;
    comp.DrawTracking(&recording);
    // Tracking draws the outline alone, as one polygon, without the picture.
    ASSERT_EQ(recording.Calls().size(), 1u) << recording.Log();
    EXPECT_EQ(recording.Calls()[0].op, "Polygon");
}

// An old record: the entry, the transparency flag (schema 1 and 2), the icon flag (schema 2), the
// transparency colour (schema 1 and 2), then the point record, whose properties lack 310 and 320.
TEST_F(ImageComponent, OldRecordsCarryTheTransparencyThemselves)
{
    CODImageComponent comp;
    SECDib picture = Picture({ { RGB(5, 6, 7) } });
    ASSERT_TRUE(comp.LoadFromImage(&picture, FALSE, 0));
    // Taken off so that the point record cut out below lacks them, as an old one does; the values
    // checked at the end can then come only from the old fields.
    comp.RemoveProperty(OD_PROP_TRANSPARENT_BITMAP);
    comp.RemoveProperty(OD_PROP_TRANSPARENCY_COLOR);
    Bytes entry = StoreBytes([&](CArchive& ar) { comp.GetImageEntry()->Serialize(ar); });
    Bytes current = StoreBytes([&](CArchive& ar) { comp.Serialize(ar); });
    // The current record is 4 bytes of schema, the entry and one more field of 4 bytes; everything
    // after that is the point record.
    Bytes point(current.begin() + 4 + long(entry.size()) + 4, current.end());

    for (DWORD schema : { 1u, 2u }) {
        SCOPED_TRACE(schema);
        Bytes record;
        Put32(record, schema);
        record.insert(record.end(), entry.begin(), entry.end());
        Put32(record, 1); // transparent
        // Schema 1 goes from the transparency flag straight to the colour. A reader expecting the
        // icon flag there would be 4 bytes off for the rest of the record.
        if (schema == 2)
            Put32(record, 1); // icon
        Put32(record, RGB(0, 128, 0));
        record.insert(record.end(), point.begin(), point.end());
        CODImageComponent read;
        LoadBytes(record, [&](CArchive& ar) { read.Serialize(ar); });
        EXPECT_TRUE(read.GetTransparent());
        EXPECT_EQ(read.GetTransparencyColor(), RGB(0, 128, 0));
        EXPECT_EQ(read.IsIcon(), schema == 2);
        EXPECT_EQ(read.GetBounds(), CRect(0, 0, 1, 1));
    }
}

TEST_F(ImageComponent, DamagedRecordsAndPictureLessComponentsAreArchiveErrors)
{
    CODImageComponent comp;
    SECDib picture = Picture({ { RGB(5, 6, 7), RGB(8, 9, 10) } });
    ASSERT_TRUE(comp.LoadFromImage(&picture, FALSE, 0));
    const Bytes good = Store(comp);
    // The class name ahead of the picture contains no BM, so the first match is the start of the
    // BMP image, and the damage below counts from it.
    size_t bmp = std::string(good.begin(), good.end()).find("BM");
    // The first cut leaves 30 bytes of the image and so ends inside the info header. The width is
    // at 14 + 4 = 18, low byte first: 0x31 and 0x75 make 0x7531, which is 30001. The last cut
    // keeps the whole image, 14 + 40 + 8 bytes, and only 2 bytes of what follows.
    struct Row {
        const char* name;
        std::function<void(Bytes&)> damage;
        int cause;
    } rows[] = {
        { "cut in the picture", [&](Bytes& b) { b.resize(bmp + 30); }, CArchiveException::endOfFile },
        { "not a BMP image", [&](Bytes& b) { b[bmp] = 'X'; }, CArchiveException::genericException },
        { "width of 30001 pixels", [&](Bytes& b) { b[bmp + 18] = 0x31, b[bmp + 19] = 0x75; },
            CArchiveException::genericException },
        { "cut after the picture", [&](Bytes& b) { b.resize(bmp + 14 + 40 + 8 + 2); }, CArchiveException::endOfFile },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row damages a fresh copy, so the damages do not add up.
        Bytes bytes = good;
        row.damage(bytes);
        try {
            Load(bytes);
            ADD_FAILURE() << "loaded";
        } catch (CArchiveException& e) {
            // The cause separates bytes that ran out, endOfFile, from contents that were refused,
            // genericException.
            EXPECT_EQ(e.m_cause, row.cause);
        }
    }
    // Storing can throw as well as loading: a component that was never given a picture is refused
    // while it is being written.
    CODImageComponent nothing;
    try {
        Store(nothing);
        ADD_FAILURE() << "a component without a picture was stored";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::genericException);
    }
}

} // namespace
