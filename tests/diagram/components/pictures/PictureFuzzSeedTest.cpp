// Seeds of the diagram fuzz target for the picture records, written by the picture classes
// themselves: each is the target's choice byte and then the bytes. Run with KEL_WRITE_FUZZ_SEEDS=1
// to write them again after a change of a record.
#include "PictureFixtures.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODImageEntry.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/pictures/CODSprite.h"
#include "diagram/model/ODClassRegistry.h"
#include "platform/emf/CMetaFileDC.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TestFolders.h"
#include <QBuffer>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace picture_fixture;

namespace {

// The target's choices: the index of a required class, or one of the two picture readers after them.
enum Choice : BYTE { AnyObject = 0, Component = 1, EntryRecord = 8, IconFileBytes = 9 };

Bytes Seed(Choice choice, Bytes bytes)
{
    bytes.insert(bytes.begin(), choice);
    return bytes;
}

Bytes PngImage()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(qRgba(200, 30, 30, 128));
    // A new image takes its resolution from the Qt application when one exists, and other tests of this
    // program make one: a resolution of its own (96 dots per inch) keeps the PNG's bytes the same.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(png.begin(), png.end());
}

std::vector<std::pair<std::string, Bytes>> Seeds()
{
    std::vector<std::pair<std::string, Bytes>> seeds;
    {
        SmartPtr<CODImageEntry> entry(new CODImageEntry);
        entry->SetName("photo.bmp");
        SECDib picture = Picture({ { RGB(255, 0, 0), RGB(0, 255, 0) }, { RGB(0, 0, 255), RGB(9, 9, 9) } });
        entry->GetPicture().TakeImage(picture);
        seeds.push_back({ "image-entry", Seed(EntryRecord, StoreBytes([&](CArchive& ar) { entry->Serialize(ar); })) });
    }
    Bytes dibImage = IconImageBytes({ { RGB(0, 0, 0), RGB(50, 60, 70) } }, { { true, false } });
    seeds.push_back({ "icon-file", Seed(IconFileBytes, IconFile({ dibImage, PngImage() })) });
    {
        CODImageComponent image;
        SECDib picture = Picture({ { RGB(255, 0, 255), RGB(1, 2, 3) } });
        image.LoadFromImage(&picture, TRUE, RGB(255, 0, 255));
        seeds.push_back({ "image-component", Seed(Component, StoreBytes([&](CArchive& ar) { ar << &image; })) });
    }
    {
        CMetaFileDC recorder;
        CRect frame(0, 0, 500, 500);
        recorder.CreateEnhanced(nullptr, nullptr, &frame, nullptr);
        recorder.Ellipse(0, 0, 10, 10);
        CODMetafileComponent metafile;
        metafile.CreateDefault();
        metafile.AttachMetafile(recorder.CloseEnhanced());
        seeds.push_back({ "metafile-component", Seed(Component, StoreBytes([&](CArchive& ar) { ar << &metafile; })) });
    }
    {
        CODSprite sprite(nullptr, RGB(0, 255, 0));
        seeds.push_back({ "sprite-as-any-object", Seed(AnyObject, StoreBytes([&](CArchive& ar) { ar << &sprite; })) });
    }
    return seeds;
}

TEST(PictureFuzzSeeds, MatchWhatThePictureClassesWrite)
{
    ODRegisterDiagramClasses();
    // The source tree as the build names it: __FILE__ is relative when the compiler cache builds.
    std::filesystem::path root = ProjectFile("");
    std::filesystem::path folder = root / "fuzz" / "corpus" / "DiagramRecords";
    bool write = std::getenv("KEL_WRITE_FUZZ_SEEDS") != nullptr;
    for (auto& [name, bytes] : Seeds()) {
        SCOPED_TRACE(name);
        std::filesystem::path path = folder / (name + ".bin");
        if (write) {
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, bytes);
    }
}

} // namespace
