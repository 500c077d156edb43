// The clipboard carries a private format, an enhanced metafile and text through the system's
// clipboard and back, refuses what is not sound, and keeps Win32's rules of opening and owning it;
// shared memory files turn archives into global memory blocks and back.
#include "platform/base/CArchive.h"
#include "platform/emf/CMetaFileDC.h"
#include "platform/gdi/GdiGuiApp.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/ole/COleDataObject.h"
#include "platform/ui/ole/CSharedFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Puts data on the clipboard through the Win32-style calls or through Qt and reads it back by the
// other routes, including COleDataObject. The helpers build global memory blocks and a small
// metafile and turn both into plain bytes, so that contents can be compared exactly. Filling
// follows a fixed order: open, empty, set, close. A handle the clipboard accepts is no longer the
// test's to free, whereas a refused one still is. The last test leaves the clipboard aside and
// sends an archive through a shared memory file.
HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// Copies the whole block, embedded and final zeros included, and leaves the block with its owner.
// A null or unlockable handle gives an empty string.
std::string BytesOf(HGLOBAL block)
{
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string copy(bytes ? bytes : "", bytes ? GlobalSize(block) : 0);
    GlobalUnlock(block);
    return copy;
}

// A metafile of a red square.
HENHMETAFILE RedSquare()
{
    CMetaFileDC dc;
    RECT frame { 0, 0, 1058, 1058 }; // 40 pixels at 96 dpi, in .01 mm
    dc.CreateEnhanced(nullptr, nullptr, &frame, nullptr);
    CBrush red(RGB(255, 0, 0));
    dc.SelectObject(&red);
    // Without a pen the rectangle comes out one pixel smaller each way, so the corner at 41 fills
    // exactly 40 by 40 pixels.
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(0, 0, 41, 41);
    // Takes the red brush out of the device context before the brush object is destroyed.
    dc.SelectStockObject(WHITE_BRUSH);
    return dc.CloseEnhanced();
}

// The first call, without a buffer, answers the size needed; the second fills the buffer.
std::vector<BYTE> MetafileBytes(HENHMETAFILE metafile)
{
    std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, UINT(bytes.size()), bytes.data());
    return bytes;
}

const char kArchiveBytes[] = "\x02\x00\x00\x00\xff\xff\x01\x00 components\0with zeros";
// The length is given explicitly because a string built from the bare pointer would stop at the
// first zero, after one byte.
const std::string kArchive(kArchiveBytes, sizeof(kArchiveBytes) - 1); // the zeros inside belong to it

TEST(Clipboard, PrivateFormatMetafileAndTextRoundTrip)
{
    UINT format = RegisterClipboardFormat("Zuverozoz Izuvu");
    EXPECT_GE(format, 0xC000u);
    // Names are compared without regard to case, so this is the same format, and the name read
    // back below keeps its first spelling.
    EXPECT_EQ(RegisterClipboardFormat("ZUVEROZOZ IZUVU"), format);
    EXPECT_NE(RegisterClipboardFormat("Another Format"), format);
    char name[64] = {};
    // The answer counts the characters without the closing zero: nine, a space and five make 15.
    EXPECT_EQ(GetClipboardFormatName(format, name, sizeof(name)), 15);
    EXPECT_STREQ(name, "Zuverozoz Izuvu");

    HENHMETAFILE square = RedSquare();
    // Taken now, because the handle belongs to the clipboard once it has been set.
    std::vector<BYTE> squareBytes = MetafileBytes(square);
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "KelTestWindow", "copy", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(window.OpenClipboard());
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_NE(SetClipboardData(format, Block(kArchive)), nullptr);
    EXPECT_NE(SetClipboardData(CF_ENHMETAFILE, square), nullptr);
    EXPECT_NE(SetClipboardData(CF_TEXT, Block("Müller\0")), nullptr);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
    // Registering a format makes it known but puts nothing on the clipboard.
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("Another Format")));
    EXPECT_EQ(CountClipboardFormats(), 3);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(BytesOf(static_cast<HGLOBAL>(GetClipboardData(format))), kArchive);
    auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(MetafileBytes(metafile), squareBytes);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(GetClipboardData(CF_TEXT)))), "Müller");
    CloseClipboard();

    // Other programs get the metafile as a picture and the text as text.
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(offered->hasImage());
    QImage picture = qvariant_cast<QImage>(offered->imageData());
    // The middle of the 40-pixel square, well away from its edges.
    EXPECT_EQ(picture.pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(offered->text(), QString::fromUtf8("Müller"));
}

TEST(Clipboard, OpeningAndOwningFollowWin32)
{
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr); // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)); // open already
    HGLOBAL refused = Block("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, refused), nullptr) << "filled without being emptied first";
    GlobalFree(refused); // a refused handle stays the caller's
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, nullptr), nullptr);
    CloseClipboard();
    // The call before has already closed it, and closing a clipboard that is not open fails.
    EXPECT_FALSE(CloseClipboard());
}

TEST(Clipboard, DataFromOtherProgramsIsReadOnlyWhenSound)
{
    // Qt's clipboard can be reached only once a GUI application object exists.
    GdiEnsureGuiApplication();
    // Allocated with new because the clipboard takes ownership in setMimeData.
    auto* foreign = new QMimeData;
    const char notAMetafile[] = "\x01\x00\x00\x00\xff\xff\xff\x7f not a metafile";
    foreign->setData("image/x-emf", QByteArray(notAMetafile, sizeof notAMetafile - 1));
    foreign->setText("plain text");
    QGuiApplication::clipboard()->setMimeData(foreign);
    // Availability goes by the offered type alone. The bytes are examined when the data is
    // fetched, so the fetch below can still answer null.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_ENHMETAFILE), nullptr);
    // Eleven bytes: the ten characters and the closing zero that CF_TEXT carries.
    EXPECT_EQ(BytesOf(static_cast<HGLOBAL>(GetClipboardData(CF_TEXT))), std::string("plain text", 11));
    CloseClipboard();

    COleDataObject data;
    data.AttachClipboard();
    STGMEDIUM medium {};
    EXPECT_FALSE(data.GetData(CF_ENHMETAFILE, &medium));
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
}

// Another program's data, counting the questions about what it offers: under X each one is a round
// trip to the X server.
class CCountingMimeData : public QMimeData {
public:
    // Mutable because the overridden questions are const.
    mutable int m_nAsked = 0;
    bool hasFormat(const QString& type) const override
    {
        ++m_nAsked;
        return QMimeData::hasFormat(type);
    }
    QStringList formats() const override
    {
        ++m_nAsked;
        return QMimeData::formats();
    }
};

// The paste command's state is asked at every idle update: the answers are kept until the clipboard
// says its contents changed.
TEST(Clipboard, WhatAnotherProgramOffersIsAskedOnceAfterEachChange)
{
    GdiEnsureGuiApplication();
    auto* text = new CCountingMimeData;
    text->setText("from another program");
    QGuiApplication::clipboard()->setMimeData(text);
    for (int pass = 0; pass < 10; ++pass) {
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
    }
    // Ten passes put 20 questions to the clipboard. A bound of 6 leaves room for several look-ups
    // on the first pass but none for repeating them on each one.
    EXPECT_LE(text->m_nAsked, 6) << "ten passes asked as much as one";

    auto* picture = new CCountingMimeData; // takes the place of the text, which the clipboard deletes
    picture->setData("image/x-emf", QByteArray("EMF"));
    QGuiApplication::clipboard()->setMimeData(picture);
    // Both answers are now the reverse of those kept for the text, so a stale one would show here.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
}

TEST(Clipboard, DataObjectReadsTheClipboardAsFilesBlocksAndMedia)
{
    UINT format = RegisterClipboardFormat("Zuverozoz Izuvu");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(format, Block(kArchive));
    SetClipboardData(CF_ENHMETAFILE, RedSquare());
    CloseClipboard();

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    ASSERT_TRUE(data.IsDataAvailable(CLIPFORMAT(format)));
    // The caller owns the returned file, hence the unique_ptr.
    std::unique_ptr<CFile> file(data.GetFileData(CLIPFORMAT(format)));
    ASSERT_TRUE(file);
    std::string read(size_t(file->GetLength()), '\0');
    EXPECT_EQ(file->Read(read.data(), UINT(read.size())), kArchive.size());
    EXPECT_EQ(read, kArchive);
    // This block is the caller's own and is freed below; the clipboard keeps its data.
    HGLOBAL block = data.GetGlobalData(CLIPFORMAT(format));
    EXPECT_EQ(BytesOf(block), kArchive);
    GlobalFree(block);
    STGMEDIUM medium {};
    ASSERT_TRUE(data.GetData(CF_ENHMETAFILE, &medium));
    EXPECT_EQ(medium.tymed, DWORD(TYMED_ENHMF));
    EXPECT_NE(medium.hEnhMetaFile, nullptr);
    // Frees the metafile according to tymed and clears the medium, so the handle cannot be used by
    // mistake afterwards.
    ReleaseStgMedium(&medium);
    EXPECT_EQ(medium.hEnhMetaFile, nullptr);
    EXPECT_EQ(data.GetFileData(CF_TEXT), nullptr);
}

TEST(SharedFile, ArchiveGoesThroughABlock)
{
    CSharedFile out;
    {
        // The inner scope destroys the archive first, which flushes its buffer into the file.
        // Detaching earlier could miss bytes still held in the archive.
        CArchive ar(&out, CArchive::store);
        ar << int32_t(7) << CString("seven");
    }
    HGLOBAL block = out.Detach();
    ASSERT_NE(block, nullptr);
    // Four bytes for the number, one for the length of the string and five for its characters.
    EXPECT_EQ(GlobalSize(block), 4u + 1u + 5u);
    EXPECT_EQ(out.GetLength(), 0u);

    CSharedFile in;
    // FALSE keeps the file from growing the block, which remains the test's to free.
    in.SetHandle(block, FALSE);
    CArchive ar(&in, CArchive::load);
    int32_t number = 0;
    CString text;
    // The values carry no names or types in the block, so they must be read in the order they were
    // written.
    ar >> number >> text;
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, "seven");
    EXPECT_EQ(GlobalSize(block), 10u); // the block is left as it was
    GlobalFree(block);
}

} // namespace
