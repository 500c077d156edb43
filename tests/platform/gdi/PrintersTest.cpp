// Printer names read from a block are taken only when the block holds them whole; a printer is opened
// only when the system has it installed.
#include "platform/gdi/Printers.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Copies raw bytes into a movable global block, the kind of handle ReadDevNames takes. GHND blocks
// must be locked to get a pointer, hence the lock and unlock around the copy. The caller frees the
// handle.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    HGLOBAL h = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

TEST(Printers, DevNamesAreReadOnlyWhenWhole)
{
    HGLOBAL hGood = MakeDevNames("CUPS", "Office", "");
    CDevNamesText names;
    ASSERT_TRUE(ReadDevNames(hGood, names));
    EXPECT_STREQ(names.driver, "CUPS");
    EXPECT_STREQ(names.device, "Office");
    EXPECT_STREQ(names.output, "");
    GlobalFree(hGood);

    struct Row {
        const char* name;
        std::vector<BYTE> bytes;
    };
    // Each row breaks one rule of the block: four 16-bit fields fill the first 8 bytes, so 8 is
    // the smallest offset a string can have. The 200 points far past a 10-byte block, the 2 points
    // into the fields themselves, and 'a', 'b' runs to the end with no zero.
    const Row rows[] = {
        { "shorter than the header", { 8, 0, 9 } },
        { "offset past the end", { 8, 0, 8, 0, 200, 0, 8, 0, 'a', 0 } },
        { "offset inside the header", { 2, 0, 8, 0, 8, 0, 0, 0, 'a', 0 } },
        { "string without an end", { 8, 0, 8, 0, 8, 0, 0, 0, 'a', 'b' } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HGLOBAL h = BlockOf(row.bytes);
        EXPECT_FALSE(ReadDevNames(h, names));
        // names still held "Office" from the good block, so an empty device shows that a failed
        // read clears it.
        EXPECT_TRUE(names.device.IsEmpty());
        GlobalFree(h);
    }
    EXPECT_FALSE(ReadDevNames(nullptr, names));
}

class OnePrinter : public CPrinterCatalog {
public:
    QStringList GetPrinterNames() const override { return { "Office" }; }
    QString GetDefaultPrinterName() const override { return "Office"; }
};

TEST(Printers, OnlyInstalledPrintersOpen)
{
    OnePrinter catalog;
    AfxSetPrinterCatalog(&catalog);
    // "office" differs from the installed "Office" only in case and must still be refused.
    for (LPCSTR name : { "\\\\server\\queue", "/dev/lp0", "", "office" }) {
        SCOPED_TRACE(name);
        // Starts non-null, so the null expected below can only have been written by the failed
        // call.
        HANDLE h = reinterpret_cast<HANDLE>(1);
        EXPECT_FALSE(OpenPrinterA(name, &h, nullptr));
        EXPECT_EQ(h, nullptr);
        EXPECT_EQ(CreateDCA("CUPS", name, "", nullptr), nullptr);
    }
    HANDLE h = nullptr;
    ASSERT_TRUE(OpenPrinterA("Office", &h, nullptr));
    EXPECT_EQ(DocumentPropertiesA(nullptr, h, "Office", nullptr, nullptr, 0), LONG(sizeof(DEVMODEA)));
    EXPECT_TRUE(ClosePrinter(h));
    EXPECT_EQ(DocumentPropertiesA(nullptr, nullptr, "Office", nullptr, nullptr, 0), -1);
    AfxSetPrinterCatalog(nullptr);
}

} // namespace
