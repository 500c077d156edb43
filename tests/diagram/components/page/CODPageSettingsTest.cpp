/*
 * Checks how page settings read a paper size out of a DEVMODE block, convert units, take defaults
 * from the application's printer, archive their printer blocks and create printer device contexts.
 * A CFakePrinterCatalog has to exist before the settings under test, because defaults and printer
 * checks go through the catalog in use. Blocks returned by GetDevMode and GetDevNames are copies
 * that the test frees, while Install hands in blocks that are freed as soon as the settings have
 * taken them in. Archive tests build records by hand, so they also pin down the order of the
 * fields in the stored format.
 */
#include "diagram/components/page/CODMeasure.h"
#include "diagram/components/page/CODPageSettings.h"
#include "diagram/model/CODModel.h"
#include "platform/base/CException.h"
#include "tests/diagram/components/page/PageSettingsTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include <QPrinter>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Owns both handles of the setup and frees them at the end of the scope. The structure starts
// zeroed, so a handle that was never set is null.
struct SetupHolder {
    PAGESETUPDLG psd {};
    ~SetupHolder()
    {
        GlobalFree(psd.hDevMode);
        GlobalFree(psd.hDevNames);
    }
};

// Copies the device name out of the block. The handle stays with the caller, who still has to free
// it.
CString DeviceOf(HGLOBAL hDevNames)
{
    CDevNamesText names;
    ReadDevNames(hDevNames, names);
    return names.device;
}

// Settings holding the printer named and the DEVMODE given (taken over).
void Install(CODPageSettings& settings, LPCSTR lpszDevice, HGLOBAL hDevMode, DWORD dwUnit, SIZE paper)
{
    // The holder frees both blocks when Install returns. Settings read later by a test therefore
    // depend on SetPageSetup having copied them.
    SetupHolder setup;
    setup.psd.hDevNames = MakeDevNames("CUPS", lpszDevice, "");
    setup.psd.hDevMode = hDevMode;
    // The two margin flags declare that the margin rectangles below hold values; dwUnit gives the
    // unit for them and for the paper size.
    setup.psd.Flags = dwUnit | PSD_MARGINS | PSD_MINMARGINS;
    setup.psd.ptPaperSize = POINT { paper.cx, paper.cy };
    setup.psd.rtMargin = RECT { 1000, 1000, 1000, 1000 };
    // Four different values, so that a swapped side shows up. In RECT order they are left 500, top
    // 400, right 300 and bottom 200.
    setup.psd.rtMinMargin = RECT { 500, 400, 300, 200 };
    settings.SetPageSetup(setup.psd);
}

// Unit 8 is hundredths of a millimetre and unit 4 is thousandths of an inch. DEVMODE lengths are
// in tenths of a millimetre, so a length of 2970 comes out as 29700 in unit 8.
TEST(PageSettingsPaper, DevModePaperSizes)
{
    struct Row {
        const char* name;
        DWORD fields;
        short code, orientation, length, width;
        BOOL ok;
        DWORD unit;
        SIZE size;
    };
    // An explicit size counts when both bits are set. The last row sets the length bit alone,
    // without a paper code bit, and is refused.
    const DWORD both = DM_PAPERLENGTH | DM_PAPERWIDTH;
    // The two refusals differ in the unit: with orientation 0 the paper code has already set it to
    // 8, whereas with a lone dimension it is still 0. In both the size keeps its starting value.
    const Row rows[] = {
        { "A4 portrait", DM_PAPERSIZE, 9, 1, 0, 0, TRUE, 8, { 21000, 29700 } },
        { "A4 landscape", DM_PAPERSIZE, 9, 2, 0, 0, TRUE, 8, { 29700, 21000 } },
        { "letter", DM_PAPERSIZE, 1, 1, 0, 0, TRUE, 4, { 8500, 11000 } },
        { "code 35 is wider than high", DM_PAPERSIZE, 35, 1, 0, 0, TRUE, 8, { 17600, 12500 } },
        { "unknown code is letter", DM_PAPERSIZE, 300, 1, 0, 0, TRUE, 4, { 8500, 11000 } },
        { "explicit length and width win", DM_PAPERSIZE | both, 1, 1, 2970, 2100, TRUE, 8, { 21000, 29700 } },
        { "explicit size turned for landscape", both, 0, 2, 2970, 2100, TRUE, 8, { 29700, 21000 } },
        { "no orientation", DM_PAPERSIZE, 9, 0, 0, 0, FALSE, 8, { -1, -1 } },
        { "only one dimension", DM_PAPERLENGTH, 9, 1, 2970, 0, FALSE, 0, { -1, -1 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HGLOBAL h = MakeDevModeBlock(row.fields, row.code, row.orientation, row.length, row.width);
        DWORD unit = 0;
        // No paper has a size of -1, so finding it afterwards proves that a failed call left the
        // size alone.
        SIZE size { -1, -1 };
        EXPECT_EQ(GetDevModePaperSize(h, unit, size), row.ok);
        EXPECT_EQ(unit, row.unit);
        EXPECT_EQ(size.cx, row.size.cx);
        EXPECT_EQ(size.cy, row.size.cy);
        GlobalFree(h);
    }
    // A null handle is refused with FALSE.
    DWORD unit = 0;
    SIZE size {};
    EXPECT_FALSE(GetDevModePaperSize(nullptr, unit, size));
}

TEST(PageSettingsPaper, UnitConversionRoundsAndDoesNotDrift)
{
    // Equal units give the value back unchanged.
    EXPECT_EQ(ConvertPageValue(21000, 8, 8), 21000);
    EXPECT_EQ(ConvertPageValue(21000, 8, 4), 8268) << "210 mm is 8.2677 in";
    // 8500 x 2.54 = 21590 exactly, with nothing to round.
    EXPECT_EQ(ConvertPageValue(8500, 4, 8), 21590);
    // The sign survives the conversion.
    EXPECT_EQ(ConvertPageValue(-1000, 4, 8), -2540);


    CFakePrinterCatalog printers;
    CODPageSettings settings; // A4 in hundredths of a millimetre
    ASSERT_EQ(settings.GetUnits(), DWORD(PSD_INHUNDREDTHSOFMILLIMETERS));
    settings.ConvertUnits(PSD_INTHOUSANDTHSOFINCHES);
    settings.ConvertUnits(PSD_INHUNDREDTHSOFMILLIMETERS);
    // The first round trip may shift a value by one: 21000 becomes 8268, and 8268 x 2.54 =
    // 21000.72 rounds to 21001. From there it is stable, since 21001 / 2.54 = 8268.1 gives 8268
    // again.
    CSize first = settings.GetPaperSize();
    EXPECT_NEAR(first.cx, 21000, 1);
    EXPECT_NEAR(first.cy, 29700, 1);
    // Cutting off instead of rounding would shrink the paper on each trip: 21000 to 8267 to 20998,
    // then 8266 and so on.
    for (int i = 0; i < 10; ++i) {
        settings.ConvertUnits(PSD_INTHOUSANDTHSOFINCHES);
        settings.ConvertUnits(PSD_INHUNDREDTHSOFMILLIMETERS);
    }
    EXPECT_EQ(settings.GetPaperSize(), first) << "every unit switch wore the paper down";
    RECT margins;
    settings.GetMinMargins(margins);
    // ConvertUnits returns the unit that was in force before the call.
    EXPECT_EQ(settings.ConvertUnits(PSD_INTHOUSANDTHSOFINCHES), DWORD(PSD_INHUNDREDTHSOFMILLIMETERS));
    // The mask 0xC covers both unit bits, so this also proves that the old unit's bit was cleared.
    EXPECT_EQ(settings.GetFlags() & 0xC, DWORD(PSD_INTHOUSANDTHSOFINCHES));
    // The argument is in another numbering than the PSD flags: 4 gives the millimetre flag, whose
    // value is 8, and 8 gives the inch flag, whose value is 4.
    EXPECT_EQ(settings.GetUnitFlag(4), DWORD(PSD_INHUNDREDTHSOFMILLIMETERS));
    EXPECT_EQ(settings.GetUnitFlag(8), DWORD(PSD_INTHOUSANDTHSOFINCHES));
}

TEST(PageSettingsDefaults, TakeTheApplicationsPrinter)
{
    CFakePrinterCatalog printers;
    CODPageSettings settings;
    EXPECT_EQ(settings.GetPaperSize(), CSize(21000, 29700));
    // The mask 0xF takes in the two margin bits and the two unit bits, so the inch flag has to be
    // off as well.
    EXPECT_EQ(settings.GetFlags() & 0xF, DWORD(PSD_INHUNDREDTHSOFMILLIMETERS | PSD_MARGINS | PSD_MINMARGINS));
    HGLOBAL hDevNames = settings.GetDevNames();
    // No printer was selected for the application, so the name comes from the catalog's default.
    EXPECT_STREQ(DeviceOf(hDevNames), "Office");
    GlobalFree(hDevNames);
    EXPECT_TRUE(settings.IsPrinterAvailable());
}

TEST(PageSettingsDefaults, WithoutAPrinterThereIsNoPaper)
{
    // With false the catalog lists no printers and names no default, which leaves the settings
    // nothing to take paper or blocks from.
    CFakePrinterCatalog none(false);
    CODPageSettings settings;
    EXPECT_EQ(settings.GetPaperSize(), CSize(0, 0));
    EXPECT_EQ(settings.GetDevNames(), nullptr);
    EXPECT_EQ(settings.GetDevMode(), nullptr);
    // Without a printer the unit is thousandths of an inch, unlike the millimetres of the A4
    // default above.
    EXPECT_EQ(settings.GetUnits(), DWORD(PSD_INTHOUSANDTHSOFINCHES));
    EXPECT_FALSE(settings.IsPrinterAvailable());
    // The result is FALSE here too, although there is no other printer to switch to.
    EXPECT_FALSE(settings.ValidatePrinter());
}

// The catalog is a fixture member, so it is in place before the test body constructs its settings
// and outlives them.
class PageSettingsArchive : public testing::Test {
protected:
    CFakePrinterCatalog m_printers;
};

TEST_F(PageSettingsArchive, PrinterBlocksSurviveByteForByte)
{
    CODPageSettings settings;
    // The 12 private bytes after the public structure must come back as well, not just the fields
    // that DEVMODEA knows.
    Install(settings, "Office", MakeDevModeBlock(DM_PAPERSIZE | DM_ORIENTATION, 9, 2, 0, 0, 12),
        PSD_INHUNDREDTHSOFMILLIMETERS, { 29700, 21000 });
    HGLOBAL hDevMode = settings.GetDevMode(), hDevNames = settings.GetDevNames();
    Bytes stored = StoreBytes([&](CArchive& ar) { settings.Serialize(ar); });

    // Takes the place of the fixture's catalog, so that the new settings start without blocks and
    // what they hold after loading came from the record. Its destructor clears the catalog instead
    // of putting the fixture's back, so code after it must not count on a printer.
    CFakePrinterCatalog none(false);
    CODPageSettings loaded;
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    HGLOBAL hLoadedMode = loaded.GetDevMode(), hLoadedNames = loaded.GetDevNames();
    EXPECT_EQ(BlockBytes(hLoadedMode), BlockBytes(hDevMode));
    EXPECT_EQ(BlockBytes(hLoadedNames), BlockBytes(hDevNames));
    EXPECT_EQ(loaded.GetPaperSize(), CSize(29700, 21000));
    RECT rc;
    loaded.GetMinMargins(rc);
    EXPECT_EQ(rc.left, 500);
    EXPECT_EQ(rc.bottom, 200);
    // Storing the loaded settings again has to give the same bytes, which also covers stored
    // fields that no getter above reads.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), stored);
    for (HGLOBAL h : { hDevMode, hDevNames, hLoadedMode, hLoadedNames })
        GlobalFree(h);
}

// A schema-2 record whose DEVMODE has the public size given, then 4 private bytes.
Bytes RecordWithPublicSize(WORD wPublic)
{
    return StoreBytes([&](CArchive& ar) {
        // Schema, length of the names block (0 for none), then the public and private sizes of the
        // DEVMODE.
        ar << DWORD(2) << int(0) << wPublic << WORD(4);
        // Bytes 40 to 43 are dmFields and 44 to 45 dmOrientation, low byte first; 46 and 47 leave
        // the paper code at 0. The filler 0x11 also lands on dmSize and dmDriverExtra at 36 and
        // 38, so the loader has to set these two itself.
        for (WORD i = 0; i < wPublic; ++i)
            ar << BYTE(i == 40 ? 1 : i == 44 ? 2 : (i > 40 && i < 48) ? 0 : 0x11); // DM_ORIENTATION, landscape
        ar << BYTE(1) << BYTE(2) << BYTE(3) << BYTE(4);
        // The flags follow the printer block and carry the unit.
        ar << DWORD(PSD_INHUNDREDTHSOFMILLIMETERS);
        // Ten numbers end the record. The first two are the paper size, which is why the test
        // below expects 0 by 1.
        for (int i = 0; i < 10; ++i)
            ar << i;
    });
}

TEST_F(PageSettingsArchive, PublicPartIsAlwaysTheKnownLayout)
{
    // A public part longer than, equal to and shorter than the 156 bytes of DEVMODEA.
    for (WORD wPublic : { WORD(220), WORD(156), WORD(148) }) {
        SCOPED_TRACE(wPublic);
        CODPageSettings settings;
        LoadBytes(RecordWithPublicSize(wPublic), [&](CArchive& ar) { settings.Serialize(ar); });
        HGLOBAL h = settings.GetDevMode();
        std::vector<BYTE> bytes = BlockBytes(h);
        // 156 public and 4 private bytes, whatever the record said. This is an ASSERT because the
        // lines below index into the block.
        ASSERT_EQ(bytes.size(), 160u);
        // The private bytes always start at 156: from a part of 220 the surplus 64 bytes are
        // dropped, and one of 148 gets 8 zero bytes before them.
        EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 156, bytes.end()), (std::vector<BYTE> { 1, 2, 3, 4 }));
        DEVMODEA dm = DevModeOf(h);
        EXPECT_EQ(dm.dmSize, 156) << "the block says how it is laid out";
        EXPECT_EQ(dm.dmDriverExtra, 4);
        EXPECT_EQ(dm.dmOrientation, 2);
        // Byte 150 lies inside the stored part for 220 and 156, but in the padding for 148.
        EXPECT_EQ(bytes[150], wPublic > 150 ? 0x11 : 0) << "a short part is padded with zeros";
        EXPECT_EQ(settings.GetPaperSize(), CSize(0, 1));
        GlobalFree(h);
    }
}

TEST_F(PageSettingsArchive, OlderRecordCarriesTheRawBlock)
{
    Bytes record = StoreBytes([&](CArchive& ar) {
        // Schema 1 gives the block one length in place of the public and private pair, and the raw
        // bytes follow it.
        ar << DWORD(1) << int(0) << int(8);
        for (int i = 0; i < 8; ++i)
            ar << BYTE(0x22);
        ar << DWORD(PSD_INTHOUSANDTHSOFINCHES);
        for (int i = 0; i < 10; ++i)
            ar << i;
    });
    CODPageSettings settings;
    LoadBytes(record, [&](CArchive& ar) { settings.Serialize(ar); });
    HGLOBAL h = settings.GetDevMode();
    std::vector<BYTE> bytes = BlockBytes(h);
    ASSERT_EQ(bytes.size(), 156u) << "a block too short for the structure is padded";
    // Byte 7 is the last one taken from the record; byte 100 lies in the padding.
    EXPECT_EQ(bytes[7], 0x22);
    EXPECT_EQ(bytes[100], 0);
    // The settings started with the names of the default printer, so a names length of 0 has to
    // clear them.
    EXPECT_EQ(settings.GetDevNames(), nullptr);
    EXPECT_EQ(settings.GetUnits(), DWORD(PSD_INTHOUSANDTHSOFINCHES));
    GlobalFree(h);
}

// A length that reaches past the end of the data has to surface as endOfFile, even when it is as
// large as 0x7FFFFFFF.
TEST_F(PageSettingsArchive, DamagedRecordsRaiseArchiveErrors)
{
    struct Row {
        const char* name;
        Bytes bytes;
        int cause;
    };
    // The first record stops right after its schema, so badSchema shows that the number is checked
    // before more is read. In the last one the final WORD supplies the 2 public bytes, and the
    // data ends where 60000 private ones should start.
    const Row rows[] = {
        { "later schema", StoreBytes([](CArchive& ar) { ar << DWORD(3); }), CArchiveException::badSchema },
        { "names longer than the file", StoreBytes([](CArchive& ar) { ar << DWORD(2) << int(100000) << int(0); }),
            CArchiveException::endOfFile },
        { "old block longer than the file",
            StoreBytes([](CArchive& ar) { ar << DWORD(1) << int(0) << int(0x7FFFFFFF); }),
            CArchiveException::endOfFile },
        { "private part beyond the file",
            StoreBytes([](CArchive& ar) { ar << DWORD(2) << int(0) << WORD(2) << WORD(60000) << WORD(0); }),
            CArchiveException::endOfFile },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CODPageSettings settings;
        try {
            LoadBytes(row.bytes, [&](CArchive& ar) { settings.Serialize(ar); });
            // Reached when Serialize did not throw.
            ADD_FAILURE() << "accepted";
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, row.cause);
        }
    }
}

class PageSettingsPrinter : public testing::Test {
protected:
    CFakePrinterCatalog m_printers;
};

TEST_F(PageSettingsPrinter, OrientationSwapsThePaperOnce)
{
    CODPageSettings settings; // Office, A4 portrait
    // The default is portrait already, so the sides must not be swapped.
    settings.SetOrientation(DMORIENT_PORTRAIT);
    EXPECT_EQ(settings.GetPaperSize(), CSize(21000, 29700));
    settings.SetOrientation(DMORIENT_LANDSCAPE);
    EXPECT_EQ(settings.GetPaperSize(), CSize(29700, 21000));
    // 7 is neither portrait nor landscape and is ignored.
    settings.SetOrientation(7);
    EXPECT_EQ(settings.GetPaperSize(), CSize(29700, 21000));
    HGLOBAL h = settings.GetDevMode();
    EXPECT_EQ(DevModeOf(h).dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_TRUE(DevModeOf(h).dmFields & DM_ORIENTATION);
    GlobalFree(h);
}

TEST_F(PageSettingsPrinter, PaperCodeKeepsTheOrientation)
{
    CODPageSettings settings;
    // This block describes its paper by length and width, with no paper code.
    Install(settings, "Office", MakeDevModeBlock(DM_ORIENTATION | DM_PAPERLENGTH | DM_PAPERWIDTH, 0, 2, 2970, 2100),
        PSD_INHUNDREDTHSOFMILLIMETERS, { 29700, 21000 });
    // The length and width bits have to be cleared along with setting the code, since explicit
    // dimensions win over a code when the size is read.
    settings.SetPaperCode(DMPAPER_LETTER);
    EXPECT_EQ(settings.GetPaperSize(), CSize(11000, 8500)) << "letter, still landscape";
    // Letter is measured in inches, so the unit changes together with the paper.
    EXPECT_EQ(settings.GetUnits(), DWORD(PSD_INTHOUSANDTHSOFINCHES));
    HGLOBAL h = settings.GetDevMode();
    DEVMODEA dm = DevModeOf(h);
    EXPECT_EQ(dm.dmFields, DWORD(DM_ORIENTATION | DM_PAPERSIZE));
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_LETTER);
    GlobalFree(h);
}

TEST_F(PageSettingsPrinter, OnlyInstalledPrintersAreUsed)
{
    CODPageSettings settings;
    // The catalog lists just Office and Plotter, so this name is not installed.
    Install(settings, "\\\\remote\\queue", MakeDevModeBlock(DM_ORIENTATION | DM_PAPERSIZE, DMPAPER_A3, 2),
        PSD_INHUNDREDTHSOFMILLIMETERS, { 42000, 29700 });
    std::unique_ptr<CDC> pDC(settings.CreatePrinterDC());
    EXPECT_EQ(pDC, nullptr) << "a printer named by a chart that the system does not have";

    // FALSE reports that the printer had to be changed. The second call below returns TRUE,
    // because Office is installed.
    EXPECT_FALSE(settings.ValidatePrinter()) << "switched to the application's printer";
    HGLOBAL hNames = settings.GetDevNames(), hMode = settings.GetDevMode();
    EXPECT_STREQ(DeviceOf(hNames), "Office");
    DEVMODEA dm = DevModeOf(hMode);
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_A3) << "the old paper and orientation are kept";
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_FALSE(dm.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) << "never carried, never asked for";
    EXPECT_TRUE(settings.ValidatePrinter());
    GlobalFree(hNames);
    GlobalFree(hMode);
}

TEST_F(PageSettingsPrinter, SwitchingToAnUnknownPrinterKeepsTheSettings)
{
    CODPageSettings settings;
    HGLOBAL hBefore = settings.GetDevMode();
    HGLOBAL hNames = MakeDevNames("CUPS", "Nowhere", "");
    // SetPrinter does not take the handle over; the test frees it below. An unknown name must
    // leave the DEVMODE as it was, byte for byte.
    settings.SetPrinter(hNames);
    HGLOBAL hAfter = settings.GetDevMode();
    EXPECT_EQ(BlockBytes(hAfter), BlockBytes(hBefore));
    for (HGLOBAL h : { hBefore, hNames, hAfter })
        GlobalFree(h);
}

TEST_F(PageSettingsPrinter, QtPrinterGetsThePaperAndOrientation)
{
    CODPageSettings settings;
    Install(settings, "Plotter", MakeDevModeBlock(DM_ORIENTATION | DM_PAPERSIZE, DMPAPER_A3, DMORIENT_LANDSCAPE),
        PSD_INHUNDREDTHSOFMILLIMETERS, { 42000, 29700 });
    std::unique_ptr<CDC> pDC(settings.CreatePrinterDC());
    ASSERT_NE(pDC, nullptr);
    // The printer is reached through the device context, so this pointer is not used once pDC is
    // reset below.
    QPrinter* printer = static_cast<CPrinterDC*>(pDC.get())->GetPrinter();
    EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_GT(pDC->GetDeviceCaps(PHYSICALWIDTH), pDC->GetDeviceCaps(PHYSICALHEIGHT));

    // Without a paper code the size comes from the lengths: 2000 and 1000 tenths of a millimetre
    // are 200 mm high and 100 mm wide.
    Install(settings, "Plotter", MakeDevModeBlock(DM_PAPERLENGTH | DM_PAPERWIDTH, 0, 1, 2000, 1000),
        PSD_INHUNDREDTHSOFMILLIMETERS, { 10000, 20000 });
    pDC.reset(settings.CreatePrinterDC());
    ASSERT_NE(pDC, nullptr);
    QSizeF mm = static_cast<CPrinterDC*>(pDC.get())->GetPrinter()->pageLayout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(mm.width(), 100, 0.5);
    EXPECT_NEAR(mm.height(), 200, 0.5);
}

TEST_F(PageSettingsPrinter, PrintJobGetsCopiesItMayFree)
{
    CODPageSettings settings;
    PRINTDLG pd {};
    settings.SetupPrintInfo(pd);
    ASSERT_NE(pd.hDevNames, nullptr);
    ASSERT_NE(pd.hDC, nullptr);
    PAGESETUPDLG stored {};
    // These are the handles the settings hold themselves, so they are compared but not freed.
    settings.GetPrinterHandles(stored);
    EXPECT_NE(pd.hDevNames, stored.hDevNames);
    EXPECT_NE(pd.hDevMode, stored.hDevMode);
    // Frees what the print job was given. If these were the settings' own blocks, the check after
    // it would work on freed memory.
    GlobalFree(pd.hDevNames);
    GlobalFree(pd.hDevMode);
    delete pd.hDC;
    EXPECT_TRUE(settings.IsPrinterAvailable());
}

TEST_F(PageSettingsPrinter, CopiesAreIndependent)
{
    CODPageSettings settings;
    settings.SetOrientation(DMORIENT_LANDSCAPE);
    CODPageSettings copy(settings);
    // Turns the original back, which must not reach the copy.
    settings.SetOrientation(DMORIENT_PORTRAIT);
    EXPECT_EQ(copy.GetPaperSize(), CSize(29700, 21000));
    const CODPageSettings& same = copy;
    // An assignment that freed its own blocks before copying would lose them here.
    copy = same; // assigned to itself, it keeps its own settings
    HGLOBAL h = copy.GetDevMode();
    EXPECT_EQ(DevModeOf(h).dmOrientation, DMORIENT_LANDSCAPE);
    GlobalFree(h);
}

} // namespace

namespace {

TEST(PageSettingsMargins, UnprintableBorderOfTheApplicationsPrinter)
{
    // Starts at 1, so that the zeros expected without a printer must have been written by the
    // call.
    RECT rc { 1, 1, 1, 1 };
    {
        // The inner scope ends this catalog before the next one is constructed. The other way
        // round, its destructor would clear the catalog that is still needed.
        CFakePrinterCatalog none(false);
        GetPrinterMinMargins(AfxGetAppPrinter(), rc, PSD_INTHOUSANDTHSOFINCHES);
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.bottom, 0);
    }
    CFakePrinterCatalog printers;
    std::unique_ptr<CDC> pDC(AfxGetAppPrinter()->CreatePrinterDC());
    ASSERT_NE(pDC, nullptr);
    const double dpi = pDC->GetDeviceCaps(LOGPIXELSX);
    const int left = pDC->GetDeviceCaps(PHYSICALOFFSETX);
    // What remains of the sheet after the printable width and the left border is the right border.
    const int right = pDC->GetDeviceCaps(PHYSICALWIDTH) - pDC->GetDeviceCaps(HORZRES) - left;
    const int bottom = pDC->GetDeviceCaps(PHYSICALHEIGHT) - pDC->GetDeviceCaps(VERTRES)
        - pDC->GetDeviceCaps(PHYSICALOFFSETY);
    // Unit 0 stands for device pixels, hence the factor 1.0 below.
    for (DWORD unit : { DWORD(PSD_INHUNDREDTHSOFMILLIMETERS), DWORD(PSD_INTHOUSANDTHSOFINCHES), DWORD(0) }) {
        SCOPED_TRACE(unit);
        GetPrinterMinMargins(AfxGetAppPrinter(), rc, unit);
        // An inch is 2540 hundredths of a millimetre or 1000 thousandths of an inch. The
        // horizontal resolution also serves for the bottom margin, so the test counts on equal
        // resolution both ways.
        double perPixel = unit == PSD_INHUNDREDTHSOFMILLIMETERS ? 2540.0 / dpi
            : unit == PSD_INTHOUSANDTHSOFINCHES                 ? 1000.0 / dpi
                                                                : 1.0;
        // Allows one pixel plus one unit for rounding.
        EXPECT_NEAR(rc.left, left * perPixel, perPixel + 1);
        EXPECT_NEAR(rc.right, right * perPixel, perPixel + 1);
        EXPECT_NEAR(rc.bottom, bottom * perPixel, perPixel + 1) << "a margin is a size: never negative";
    }
}

TEST(PageSettingsModel, PageSetupMarksTheModelWhenThePrinterHadToChange)
{
    CFakePrinterCatalog printers;
    CODModel model;
    PAGESETUPDLG psd {};
    // Fills psd with handles that the test has to free. The DEVMODE is kept for the next step and
    // just the names are replaced.
    model.GetPageSetup(psd);
    EXPECT_FALSE(model.IsModified()) << "an installed printer is kept";
    GlobalFree(psd.hDevNames);
    psd.hDevNames = MakeDevNames("CUPS", "Gone", "");
    model.GetPageSettings().SetPageSetup(psd);
    GlobalFree(psd.hDevNames);
    GlobalFree(psd.hDevMode);

    PAGESETUPDLG again {};
    // GetPageSetup checks the printer first: Gone is not installed, so the settings move to Office
    // and the model counts as modified.
    model.GetPageSetup(again);
    EXPECT_TRUE(model.IsModified());
    EXPECT_STREQ(DeviceOf(again.hDevNames), "Office");
    GlobalFree(again.hDevNames);
    GlobalFree(again.hDevMode);

    model.ConvertPageUnits(OD_INCHES);
    EXPECT_EQ(model.GetPageSettings().GetUnits(), DWORD(PSD_INTHOUSANDTHSOFINCHES));
    // A4 in thousandths of an inch: 21000 / 2.54 = 8267.7 and 29700 / 2.54 = 11692.9, both rounded
    // up.
    EXPECT_EQ(model.GetPageSettings().GetPaperSize(), CSize(8268, 11693));
}

} // namespace
