// Icon files and icon resources read into pictures drawn over a background colour, real icons of
// every kind, and damaged files and resources.
#include "PictureFixtures.h"
#include "diagram/components/pictures/CODDib.h"
#include "diagram/components/pictures/IconImages.h"
#include "platform/sys/ModuleResource.h"
#include "tests/support/TempFolder.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace picture_fixture;

namespace {

// Builds icon files and group resources in memory, reads them both as an IconImageSet and through
// CODDib, and checks pixels, counts and error codes. The two routes are tested side by side
// because they answer differently: the readers return a set or null with an error code, while
// CODDib takes the first image, draws it over a given colour and reports success or failure.
// Damaged input is made by changing bytes of one good file, so the fixed layout of that file
// underlies the offsets used. Sets are held in SetPtr, which releases them with FreeIconImages.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kTint = RGB(0x30, 0x20, 0x10);

using SetPtr = std::unique_ptr<IconImageSet, void (*)(IconImageSet*)>;

// Reads straight from memory, so a damaged file can be tried without a disk; error is an output,
// and the result is null when the data is refused.
SetPtr ReadBytes(const Bytes& bytes, int& error)
{
    return SetPtr(ReadIconData(bytes.data(), bytes.size(), error), &FreeIconImages);
}

// 3 x 2: a transparent black pixel, a transparent tinted one (the tint is XORed over the
// background, as an icon is drawn) and four opaque ones.
Bytes SmallIcon()
{
    // A colour row of 9 bytes is padded to 12 and a mask row to 4, so the image takes 40 + 2 * 12
    // + 2 * 4 = 72 bytes. The offsets in the damage table rest on this layout.
    return IconImageBytes({ { RGB(0, 0, 0), kTint, RGB(255, 0, 0) }, { RGB(0, 255, 0), RGB(0, 0, 255), RGB(1, 2, 3) } },
        { { true, true, false }, { false, false, false } });
}

std::string WriteFile(const TempFolder& folder, const Bytes& bytes)
{
    return folder.Write("icon.ico", std::string(bytes.begin(), bytes.end()));
}

TEST(IconImages, FirstImageIsDrawnOverTheBackground)
{
    TempFolder folder;
    // The second image is 1 x 1, so the size checks below tell which of the two was loaded.
    std::string path = WriteFile(folder, IconFile({ SmallIcon(), IconImageBytes({ { 0 } }, { { false } }) }));
    CODDib dib;
    ASSERT_TRUE(dib.LoadIconFile(path.c_str(), kMagenta));
    ASSERT_EQ(dib.GetWidth(), 3u);
    ASSERT_EQ(dib.GetHeight(), 2u);
    EXPECT_EQ(dib.GetPixel(0, 0), kMagenta);
    // Channel by channel, (255, 0, 255) XOR (0x30, 0x20, 0x10) gives (0xCF, 0x20, 0xEF).
    EXPECT_EQ(dib.GetPixel(1, 0), kMagenta ^ kTint);
    EXPECT_EQ(dib.GetPixel(2, 0), RGB(255, 0, 0));
    EXPECT_EQ(dib.GetPixel(2, 1), RGB(1, 2, 3));

    // Starts at a value other than the expected one, so the check below shows that a successful
    // read sets it.
    int error = -1;
    SetPtr set(ReadIconFile(path.c_str(), error), &FreeIconImages);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(error, iconErrorNone);
    EXPECT_EQ(set->name, CString(path.c_str()));
    ASSERT_EQ(set->count, 2);
    EXPECT_EQ(set->images[0].width, 3);
    EXPECT_EQ(set->images[0].height, 2);
    EXPECT_EQ(set->images[0].colorDepth, 24);
    // The mask begins right after the colour rows: two rows of 12 bytes, padding included.
    EXPECT_EQ(set->images[0].maskBits - set->images[0].colorBits, 2 * 12);
}

// Drawn over black and over white, the pixels that differ are the ones where the background shows.
TEST(IconImages, RealIconsOfEveryKind)
{
    SKIP_WITHOUT_SHARED_DATA("corpora");
    struct Row {
        const char* file;
        DWORD width, height;
        bool transparent;
    } rows[] = {
        { "ico/pillow/hopper.ico", 16, 16, false }, // 8 bits
        { "ico/pillow/black_and_white.ico", 16, 16, false }, // 1 bit
        { "ico/image-rs/smile.ico", 32, 32, true }, // 4 bits
        { "ico/image-rs/bmp-24bpp-mask.ico", 32, 32, true },
        { "ico/image-rs/bmp-32bpp-alpha.ico", 32, 32, true },
        { "ico/image-rs/truncated_mask_32bpp.ico", 64, 64, false }, // no mask, all opaque
        { "ico/image-rs/bmp_v5_with_icc.ico", 127, 64, true },
        { "ico/image-rs/png-32bpp-alpha.ico", 32, 32, true }, // a PNG image
        { "ico/image-rs/png_rgb8.ico", 32, 32, false },
        { "ico/pillow/pillow.ico", 256, 256, true }, // PNG first, then DIBs
        { "ico/pillow/hopper_256x256.ico", 256, 256, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        std::string path = SharedFile(row.file);
        CODDib black, white;
        ASSERT_TRUE(black.LoadIconFile(path.c_str(), RGB(0, 0, 0)));
        ASSERT_TRUE(white.LoadIconFile(path.c_str(), RGB(255, 255, 255)));
        ASSERT_EQ(black.GetWidth(), row.width);
        ASSERT_EQ(black.GetHeight(), row.height);
        // The picture has 24 bits whatever the depth of the icon, since the background is already
        // drawn into it.
        EXPECT_EQ(black.GetBitCount(), 24);
        int differing = 0;
        for (DWORD y = 0; y < row.height; ++y)
            for (DWORD x = 0; x < row.width; ++x)
                differing += black.GetPixel(x, y) != white.GetPixel(x, y);
        EXPECT_EQ(differing > 0, row.transparent) << differing << " pixels show the background";
    }
}

TEST(IconImages, DamagedIconsGiveAnErrorAndLeaveThePicture)
{
    const Bytes good = IconFile({ SmallIcon() });
    // Writes v with its lowest byte first, the byte order of the icon format.
    auto at32 = [](Bytes& b, size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = BYTE(v >> (8 * i));
    };
    // The good file has 94 bytes: the header at 0, one directory entry at 6 with its size at +8
    // and its offset at +12, and the image at 22 with its height at +8 and its colour count at
    // +32. The large values probe 32-bit sums and products: 0xFFFFFFF9 + 22 wraps to 15, and
    // 0x40000000 * 4 wraps to 0. The image cut in its mask also has its directory size lowered
    // from 72 to 64, so the error comes from the image and not from the file's length.
    struct Row {
        const char* name;
        std::function<void(Bytes&)> damage;
        int error;
    } rows[] = {
        { "type of a cursor file", [](Bytes& b) { b[2] = 2; }, iconErrorNotIcon },
        { "reserved word set", [](Bytes& b) { b[0] = 1; }, iconErrorNotIcon },
        { "shorter than its header", [](Bytes& b) { b.resize(4); }, iconErrorNotIcon },
        { "directory cut short", [](Bytes& b) { b.resize(6 + 10); }, iconErrorRead },
        { "image past the end", [&](Bytes& b) { at32(b, 6 + 12, unsigned(b.size())); }, iconErrorRead },
        { "image size beyond the file", [&](Bytes& b) { at32(b, 6 + 8, 0xFFFFFFF9); }, iconErrorRead },
        { "image cut in its mask", [](Bytes& b) { b.resize(b.size() - 8), b[6 + 8] = BYTE(b[6 + 8] - 8); },
            iconErrorPointers },
        { "header asks for 65535 rows", [&](Bytes& b) { at32(b, 22 + 8, 2 * 65535); }, iconErrorPointers },
        { "colour count beyond the image", [&](Bytes& b) { at32(b, 22 + 32, 0x40000000); }, iconErrorPointers },
        { "every entry naming the same image", [&](Bytes& b) {
             // Copied out first, because the next statement replaces b.
             Bytes image(b.begin() + 22, b.end());
             b = IconFile({ image, image, image });
             for (int i = 1; i < 3; ++i)
                 at32(b, 6 + 16 * size_t(i) + 12, 6 + 3 * 16); // all at the first image
             // Only the first image's bytes remain, 126 in all. Every entry lies inside the file
             // by itself, but the three sizes add up to 216, more than the file holds.
             b.resize(6 + 3 * 16 + image.size());
         },
            iconErrorRead },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row damages a fresh copy, so the damages do not add up.
        Bytes bytes = good;
        row.damage(bytes);
        int error = 0;
        EXPECT_EQ(ReadBytes(bytes, error), nullptr);
        EXPECT_EQ(error, row.error);

        TempFolder folder;
        CODDib dib;
        // A picture with a known pixel is there before the load, so that a failed load which
        // touched it would be noticed.
        dib.Create(1, 1, 24);
        dib.SetPixel(0, 0, RGB(7, 8, 9));
        EXPECT_FALSE(dib.LoadIconFile(WriteFile(folder, bytes).c_str(), kMagenta));
        EXPECT_EQ(dib.GetWidth(), 1u);
        EXPECT_EQ(dib.GetPixel(0, 0), RGB(7, 8, 9));
    }

    int error = 0;
    // A file that cannot be opened has its own code, apart from iconErrorRead for one that opens
    // but is too short.
    EXPECT_EQ(SetPtr(ReadIconFile("/nonexistent/icon.ico", error), &FreeIconImages), nullptr);
    EXPECT_EQ(error, iconErrorOpen);
}

// Damaged real files: an error, no crash and no huge allocation.
TEST(IconImages, DamagedRealIconsGiveAnError)
{
    SKIP_WITHOUT_SHARED_DATA("corpora");
    for (const char* file : { "ico/image-rs/crash-981fee302fe0fc543ee48292cc3d6ace7e97e633.ico",
             "ico/image-rs/oom-ff076e7064c13ec1f8e2c5bbbfb7a77a08db2361.ico", "ico/pillow/decompression_bomb.ico",
             "ico/image-rs/Bad_smile-incorrect-image-length.ico", "ico/pillow/deerstalker.cur" }) {
        SCOPED_TRACE(file);
        CODDib dib;
        EXPECT_FALSE(dib.LoadIconFile(SharedFile(file).c_str(), kMagenta));
        EXPECT_TRUE(dib.IsEmpty());
    }
}

TEST(IconImages, FileWithoutImagesIsAnEmptySet)
{
    Bytes bytes = IconFile({});
    int error = -1;
    // An empty directory is not an error for the reader, which returns a set with no images; only
    // CODDib, which needs a first image, fails.
    SetPtr set = ReadBytes(bytes, error);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->count, 0);
    TempFolder folder;
    CODDib dib;
    EXPECT_FALSE(dib.LoadIconFile(WriteFile(folder, bytes).c_str(), kMagenta)) << "there is no first image";
}

// A group resource lists its images by the ids of RT_ICON resources.
TEST(IconImages, IconGroupResources)
{
    Bytes first = SmallIcon(), second = IconImageBytes({ { RGB(9, 9, 9) } }, { { false } });
    AfxRegisterResource(RT_ICON, MAKEINTRESOURCE(6101), first.data(), DWORD(first.size()));
    AfxRegisterResource(RT_ICON, MAKEINTRESOURCE(6102), second.data(), DWORD(second.size()));
    // Builds a 6-byte header and then 14 bytes for each image: 12 that stay zero and the resource
    // id. The count is passed apart from the ids so that a directory can claim more images than it
    // lists. The zero fields do no harm in the good groups, as the image sizes come from the
    // images themselves.
    auto group = [](std::initializer_list<unsigned> ids, unsigned count) {
        Bytes g;
        Put16(g, 0);
        Put16(g, 1);
        Put16(g, count);
        for (unsigned id : ids) {
            for (int i = 0; i < 12; ++i)
                g.push_back(0);
            Put16(g, id);
        }
        return g;
    };
    struct Row {
        UINT id;
        Bytes bytes;
        int error;
    } rows[] = {
        { 6100, group({ 6101, 6102 }, 2), iconErrorNone },
        { 6103, group({ 6101 }, 3), iconErrorResource }, // the directory claims three images
        { 6104, group({ 6101, 6199 }, 2), iconErrorResource }, // no icon 6199
        { 6105, group({ 6101 }, 1), iconErrorNone },
    };
    for (const Row& row : rows)
        AfxRegisterResource(RT_GROUP_ICON, MAKEINTRESOURCE(row.id), row.bytes.data(), DWORD(row.bytes.size()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        int error = -1;
        SetPtr set(ReadIconResource(AfxGetResourceHandle(), row.id, error), &FreeIconImages);
        EXPECT_EQ(error, row.error);
        // A set comes back exactly when there is no error; a group with one bad entry gives no
        // partial set.
        EXPECT_EQ(set != nullptr, row.error == iconErrorNone);
    }

    int error = 0;
    SetPtr set(ReadIconResource(AfxGetResourceHandle(), 6100, error), &FreeIconImages);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->count, 2);
    // A set read from a file carries the path as its name, while one read from a resource has
    // none.
    EXPECT_TRUE(set->name.IsEmpty());
    // The images keep the order of the ids in the group, so the 1 x 1 icon comes second.
    EXPECT_EQ(set->images[1].width, 1);
    EXPECT_EQ(SetPtr(ReadIconResource(AfxGetResourceHandle(), 6199, error), &FreeIconImages), nullptr);
    EXPECT_EQ(error, iconErrorResource);
    // The address of a local variable serves as a module handle that differs from this program's
    // own.
    EXPECT_EQ(SetPtr(ReadIconResource(reinterpret_cast<HINSTANCE>(&error), 6100, error), &FreeIconImages), nullptr)
        << "another module has no resources";

    CODDib dib;
    ASSERT_TRUE(dib.LoadIconResource(6100, RGB(0, 0, 128)));
    EXPECT_EQ(dib.GetWidth(), 3u);
    EXPECT_EQ(dib.GetPixel(0, 0), RGB(0, 0, 128));
    // Image 6101 of this group is good, but the missing 6199 refuses the whole group even though
    // only the first image would be drawn.
    EXPECT_FALSE(dib.LoadIconResource(6104, RGB(0, 0, 128)));
    EXPECT_EQ(dib.GetWidth(), 3u) << "a failed load keeps the picture";
}

} // namespace
