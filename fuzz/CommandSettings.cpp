// Feeds bytes as a command file to what interprets it above the profile layer: the command parser's
// typed readers, the [database] settings (display settings, box-line definitions, accents, colours by
// generation, the memo limit they ask for) and the texts those settings shape, with no database open.
#include "fuzz/FuzzFolder.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "genealogy/TextFields.h"
#include "platform/ui/CMessageBoxSink.h"
#include <cstdint>
#include <cstdio>

namespace {

constexpr const char* section = "database";

void ReadTyped(const CCommandParser& parser, const char* section, const char* key)
{
    FuzzCheck(parser.ReadString(section, key).GetLength() <= 254);
    parser.ReadInt(section, key);
    parser.ReadLong(section, key);
    parser.ReadBool(section, key);
    const COLORREF color = parser.ReadColor(section, key);
    FuzzCheck(color == CCommandParser::noColor || color <= 0xFFFFFF);
}

// What the settings do to texts that need no database: dates, places, filtered text, memo items.
void Shape(const CCommandParser& parser, CDataBase& db)
{
    for (const char* raw : { "1850/03/07", "?Circa:1850/00/00", "Between:1850/00/00-1860/05/00", "From-To:1/2/3-4/5/6",
             "Irreg:the year of the flood", "Lost:1850/00/00", "0000/00/00", "", "1850/13/40" }) {
        db.FormatDate(raw);
        db.FormatDateValue(raw);
    }
    const CString place = "{Addressee}=~{Detail}=Mill Lane~{City}=Ely~{County}=~{State}=Cambs~{Country}=England"
                          "~{Postal}=CB7~{Phone}=~{LatLon}=~{Temple}=|<[{Detail}], ><[{City}], ><[{County}], ><[{Country}]>";
    db.GetPlaceText(place);
    db.GetStyledPlaceText(place);
    db.FilterText("-A {b} [c] d {e");
    // The box-line items the file gives, applied to a memo of three parts.
    const CString memo = "first\x02\x02second \\part\x02\x02third\\";
    for (const char* prefix : { "XL", "L" }) {
        for (const char* list : { "M", "S", "B", "P", "D" }) {
            for (int n = 1; n <= 10; ++n) {
                char key[16];
                std::snprintf(key, sizeof key, "%s%s%d", prefix, list, n);
                const CString value = parser.ReadString(section, key);
                if (value.IsEmpty())
                    break;
                for (int t = 2; t < 12; ++t) {
                    const CString item = GetToken(value, t, " ");
                    if (item.IsEmpty())
                        break;
                    CDataBase::ApplyMemoToken(item, memo);
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool silent = [] {
        CMessageBoxSink::SetHook([](const MessageBoxCall&) { return 0; });
        return true;
    }();
    (void)silent;
    const std::string path = WriteFuzzFile("run.klc", std::string_view(reinterpret_cast<const char*>(data), size));
    CCommandParser parser(path.c_str());
    for (const char* key : { "TYPE", "Title", "BoxWidth", "LineColor" })
        ReadTyped(parser, "CHART", key);
    for (const char* key : { "file", "startperson", "DateFormat", "UseAccentColors", "AcTextD", "BoxLineColorGen1" })
        ReadTyped(parser, section, key);
    CDataBase::DatabasePath(parser);

    CDataBase db("never opened");
    db.LoadSettings(parser);
    for (int generation = -3; generation <= 12; ++generation) {
        for (COLORREF color : { db.GetBoxLineColorByGeneration(generation), db.GetBoxFillColorByGeneration(generation),
                 db.GetBoxFontColorByGeneration(generation), db.GetConLineColorByGeneration(generation) })
            FuzzCheck(color == CCommandParser::noColor || color <= 0xFFFFFF);
        db.GetBoxLineTransparentByGeneration(generation);
        db.GetBoxFillTransparentByGeneration(generation);
    }
    COLORREF text = 0, fill = 0, line = 0, frameFill = 0, frameLine = 0;
    bool fillTransparent = false, lineTransparent = false, widthFixed = false, frameFillTransparent = false,
         frameLineTransparent = false;
    CString frameFile, frameLocation;
    int frameWidth = 0;
    db.GetAccent(text, fill, fillTransparent, line, lineTransparent, frameFile, frameLocation, frameWidth, widthFixed,
        frameFill, frameFillTransparent, frameLine, frameLineTransparent);
    Shape(parser, db);

    // Every list's lines, each definition applied to no event (the database is closed).
    CDataBase::BoxLineTexts lines;
    for (int count : { db.GetBoxLinesLS(lines), db.GetBoxLinesLB(lines), db.GetBoxLinesLP(lines),
             db.GetBoxLinesLD(lines), db.GetBoxLinesLM(lines, 2) })
        FuzzCheck(count >= 0 && count < int(lines.size()));
    db.SetMemoLimit(); // reads the limits the items ask for; the closed database refuses the call
    parser.TellNotes(); // what was not read as written, lines and values
    return 0;
}
