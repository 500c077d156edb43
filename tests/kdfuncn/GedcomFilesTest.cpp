// The library against real GEDCOM files: every shared file opens with the counts its catalogue gives,
// or with the counts of its records, and the encodings and line ends of one file read alike.
#include "tests/kdfuncn/KdLibrary.h"
#include "tests/support/TestFolders.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

struct Catalogued {
    std::string file;
    int individuals;
    int families;
};

// The rows of the catalogue tables: | `file` | bytes | BOM | CHAR | line ends | INDI | FAM | ... |
std::vector<Catalogued> Catalogue()
{
    std::vector<Catalogued> files;
    std::ifstream in(SharedGedcom("SOURCES.md"));
    std::string line, folder;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            folder = line.substr(3, line.find('/') - 3);
            continue;
        }
        if (line.rfind("| `", 0) != 0)
            continue;
        const std::vector<std::string> cells = Fields(line, '|');
        if (cells.size() < 9)
            continue;
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(" `"));
            s.erase(s.find_last_not_of(" `") + 1);
            return s;
        };
        const std::string bytes = trim(cells[2]);
        if (bytes.empty() || bytes.find_first_not_of("0123456789,") != std::string::npos)
            continue;
        files.push_back({ folder + "/" + trim(cells[1]), std::stoi(trim(cells[6])), std::stoi(trim(cells[7])) });
    }
    return files;
}

// Everything the library gives about the individuals, in one text, to compare two files.
std::string Snapshot(const std::string& path, int maxIndividuals = 1000000, bool namesOnly = false)
{
    CKdLibrary& kd = CKdLibrary::Get();
    std::string message;
    EXPECT_EQ(kd.Open(path, &message), 0) << path << ": " << message;
    const KdAnswer count = kd.Indiv(0);
    const int total = std::stoi(Field(count.data, 0));
    std::ostringstream out;
    int found = 0;
    for (int id = 1; found < total && found < maxIndividuals && id <= total * 100 + 100000; ++id) {
        const KdAnswer person = kd.Indiv(id);
        if (person.answer != 0)
            continue;
        ++found;
        if (namesOnly) {
            out << id << '\n';
            for (const std::string& name : kd.Walk(&CKdLibrary::Name, 1))
                out << "  " << name << '\n';
            continue;
        }
        out << person.data << '\n';
        for (const std::string& name : kd.Walk(&CKdLibrary::Name, 1))
            out << "  " << name << '\n';
        for (const std::string& relative : kd.Walk(&CKdLibrary::Relative, 2))
            out << "  " << relative << '\n';
        out << "  " << kd.Flags(0).data << " " << kd.PrimExhibit().data << '\n';
        for (int mode = 1;; mode = 0) {
            const KdAnswer event = kd.Event(mode);
            if (event.answer != 0)
                break;
            out << "  " << event.data << " @ " << kd.Places().data << '\n';
            for (const std::string& witness : kd.Walk(&CKdLibrary::Witness, 1))
                out << "    " << witness << '\n';
        }
    }
    EXPECT_EQ(found, std::min(total, maxIndividuals)) << path;
    kd.Close();
    return out.str();
}

class GedcomFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_LIBRARY();
        SKIP_WITHOUT_SHARED_DATA("gedcom");
    }
};

// The file's text with a byte-order mark dropped and UTF-16 (marked or recognised by its zero bytes)
// narrowed to its low bytes: enough to find the level numbers and tags, which are ASCII.
std::string AsciiText(const std::string& bytes)
{
    std::string text = bytes;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        return text.substr(3);
    const size_t zeros = std::count(text.begin(), text.end(), '\0');
    if (text.size() < 2 || zeros * 3 < text.size())
        return text;
    const bool bigEndian = text[0] == '\0' || text.rfind("\xFE\xFF", 0) == 0;
    std::string narrow;
    for (size_t i = bigEndian ? 1 : 0; i < text.size(); i += 2)
        narrow += text[i];
    if (narrow.rfind("\xFF", 0) == 0 || narrow.rfind("\xFE", 0) == 0)
        narrow.erase(0, 1);
    return narrow;
}

// The number of level-0 records with the tag: "0 @X1@ INDI" or "0 INDI".
int CountRecords(const std::string& text, const std::string& tag)
{
    int count = 0;
    std::string line;
    std::istringstream in(text);
    auto countLine = [&](const std::string& l) {
        std::istringstream words(l);
        std::string level, word;
        if (!(words >> level) || level != "0" || !(words >> word))
            return;
        if (word.size() > 2 && word.front() == '@' && word.back() == '@' && !(words >> word))
            return;
        count += word == tag;
    };
    while (std::getline(in, line, '\n')) {
        std::istringstream parts(line);
        std::string piece;
        while (std::getline(parts, piece, '\r'))
            countLine(piece);
    }
    return count;
}

} // namespace

TEST(GedcomCorpora, EveryFileOpensWithItsRecordsOrIsRefusedForWantingAHeader)
{
    ASSERT_LIBRARY();
    SKIP_WITHOUT_SHARED_DATA("corpora");
    const std::vector<std::string> files = SharedDataInputs("corpora/ged");
    ASSERT_FALSE(files.empty());
    CKdLibrary& kd = CKdLibrary::Get();
    int refused = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::ifstream in(file, std::ios::binary);
        const std::string text = AsciiText(std::string(std::istreambuf_iterator<char>(in), {}));
        std::string message;
        const int answer = kd.Open(file, &message);
        if (answer != 0) {
            ++refused;
            EXPECT_EQ(answer, KD_FORMAT_ERROR) << message;
            EXPECT_NE(message.find("0 HEAD"), std::string::npos) << message;
            const size_t start = text.find_first_not_of(" \t\r\n");
            EXPECT_NE(start == std::string::npos ? std::string() : text.substr(start, 6), "0 HEAD");
            continue;
        }
        const KdAnswer count = kd.Indiv(0);
        ASSERT_EQ(count.answer, 0);
        EXPECT_EQ(Field(count.data, 0), std::to_string(CountRecords(text, "INDI")));
        EXPECT_EQ(Field(count.data, 1), std::to_string(CountRecords(text, "FAM")));
    }
    kd.Close();
    // Only the few files without a header are refused.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused * 10, int(files.size()));
}

TEST_F(GedcomFiles, EveryCataloguedFileOpensWithItsCounts)
{
    const std::vector<Catalogued> files = Catalogue();
    ASSERT_GE(files.size(), 90u);
    CKdLibrary& kd = CKdLibrary::Get();
    for (const Catalogued& file : files) {
        SCOPED_TRACE(file.file);
        std::string message;
        ASSERT_EQ(kd.Open(SharedGedcom(file.file), &message), 0) << message;
        const KdAnswer count = kd.Indiv(0);
        ASSERT_EQ(count.answer, 0);
        EXPECT_EQ(Field(count.data, 0), std::to_string(file.individuals));
        EXPECT_EQ(Field(count.data, 1), std::to_string(file.families));
        // Reading a part of every file through every walk must not fail or run past a buffer.
        Snapshot(SharedGedcom(file.file), 300);
    }
}

TEST(GedcomEncodings, VariantsOfOneFileGiveTheSameNamesAndPlaces)
{
    ASSERT_LIBRARY();
    const std::string expected = Snapshot(TestData("encodings/utf8.ged"));
    ASSERT_NE(expected.find("José"), std::string::npos);
    for (const char* variant : { "ansel.ged", "cp1252.ged", "latin1.ged", "utf16le.ged", "utf16be.ged" }) {
        SCOPED_TRACE(variant);
        EXPECT_EQ(Snapshot(TestData(std::string("encodings/") + variant)), expected);
    }
    CKdLibrary& kd = CKdLibrary::Get();
    ASSERT_EQ(kd.Open(TestData("encodings/ansel.ged")), 0);
    const char* const expectedNames[] = { "José Müller", "Zoë Ångström", "François Lefèvre", "Bjørn Ødegård",
        "Ñuño Peña", "Æthel Straße" };
    for (int id = 1; id <= 6; ++id) {
        ASSERT_EQ(kd.Indiv(id).answer, 0);
        EXPECT_EQ(Field(kd.Name(1).data, 3), expectedNames[id - 1]);
    }
}

TEST_F(GedcomFiles, PublishedEncodingVariantsReadAlike)
{
    // One tree saved by its program in UTF-8, and by another in ANSEL and in UTF-16 without a
    // byte-order mark in both byte orders: the second program orders events its own way, so the names
    // are what must agree.
    const std::string willis = Snapshot(SharedGedcom("willis-encodings/willis.ged"), 1000000, true);
    for (const char* variant : { "willis-ansel.ged", "willis-unicode-littleendian.ged", "willis-unicode-bigendian.ged" }) {
        SCOPED_TRACE(variant);
        EXPECT_EQ(Snapshot(SharedGedcom(std::string("willis-encodings/") + variant), 1000000, true), willis);
    }
    // The character test in UTF-8 and UTF-16, with and without byte-order mark, in every line end.
    const std::string unicode = Snapshot(SharedGedcom("gramps/imp_UTF_8_NOBOM_LF.ged"));
    for (const char* variant : { "imp_UTF_8_BOM_CR.ged", "imp_UTF_8_BOM_CRLF.ged", "imp_UTF_8_BOM_LF.ged",
             "imp_UTF_8_NOBOM_CR.ged", "imp_UTF_8_NOBOM_CRLF.ged", "imp_UTF_16_LE_BOM_CR.ged",
             "imp_UTF_16_LE_BOM_CRLF.ged", "imp_UTF_16_LE_BOM_LF.ged", "imp_UTF_16_BE_BOM_CR.ged",
             "imp_UTF_16_BE_BOM_CRLF.ged", "imp_UTF_16_BE_BOM_LF.ged" }) {
        SCOPED_TRACE(variant);
        EXPECT_EQ(Snapshot(SharedGedcom(std::string("gramps/") + variant)), unicode);
    }
    const std::string ansel = Snapshot(SharedGedcom("gramps/imp_ANSEL_LF.ged"));
    EXPECT_EQ(Snapshot(SharedGedcom("gramps/imp_ANSEL_CR.ged")), ansel);
    EXPECT_EQ(Snapshot(SharedGedcom("gramps/imp_ANSEL_CRLF.ged")), ansel);
    for (const char* special : { "slash l - uppercase (Ł)", "thorn - uppercase (Þ)", "british pound (£)",
             "es zet (ß)", "hook u - lowercase (ư)", "inverted question mark (¿)" })
        EXPECT_NE(ansel.find(special), std::string::npos) << special;
    // Letters with a combining mark come out composed where Unicode has the letter, else marked.
    EXPECT_NE(ansel.find("ÀB\xCC\x80" "C\xCC\x80" "D\xCC\x80" "È"), std::string::npos);
    EXPECT_EQ(Snapshot(SharedGedcom("torture-55/TGC55CLF.ged")), Snapshot(SharedGedcom("torture-55/TGC55C.ged")));
    // Labelled ASCII but written in Latin-1.
    const std::string latin = Snapshot(SharedGedcom("gramps/imp_Latin_1_LF.ged"));
    EXPECT_EQ(Snapshot(SharedGedcom("gramps/imp_Latin_1_CRLF.ged")), latin);
}
