// Fuzzes the database layer reading the library's answers: the input is the lines of a [database]
// section, then a GEDCOM file from its "0 HEAD" line on. The GEDCOM file is opened through the real
// database library, as a chart build does it, and every person is read with the settings the input
// chose: names, life span, sort key, accent, relatives, and the box lines of every list.
#include "fuzz/FuzzFolder.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "genealogy/CGeneItem.h"
#include "kdfuncn/KdFuncn.h"
#include "platform/ui/CMessageBoxSink.h"
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <vector>

namespace {

// The library, loaded once and kept: every CDataBase frees its own handle, and unloading the library
// at each input would throw away its state and the fuzzer's view of its code. The target asks it
// directly which individuals exist, since the database layer closes the database when a chart asks
// for one that does not.
struct Library {
    KdOpenFn open = nullptr;
    KdIndivFn indiv = nullptr;
    std::vector<char> data = std::vector<char>(CDataBase::bufferSize);
    std::vector<char> message = std::vector<char>(CDataBase::bufferSize);

    static Library& Get()
    {
        static Library library = [] {
            ::setenv("KEL_KDFUNCN", KEL_FUZZ_KDFUNCN, 1);
            CMessageBoxSink::SetHook([](const MessageBoxCall&) { return 0; });
            void* handle = ::dlopen(KEL_FUZZ_KDFUNCN, RTLD_NOW | RTLD_LOCAL);
            FuzzCheck(handle != nullptr);
            Library l;
            l.open = reinterpret_cast<KdOpenFn>(::dlsym(handle, "KdOpen"));
            l.indiv = reinterpret_cast<KdIndivFn>(::dlsym(handle, "KdIndiv"));
            FuzzCheck(l.open && l.indiv);
            return l;
        }();
        return library;
    }
    bool Exists(int id) { return id > 0 && indiv(id, data.data(), message.data()) == 0; }
    // The ids to read: at most 16, so that a large file stays quick. Ids are record numbers or file order.
    std::vector<int> Individuals(const std::string& path)
    {
        std::vector<int> ids;
        if (open(path.c_str(), message.data()) != 0 || indiv(0, data.data(), message.data()) != 0)
            return ids;
        const int count = std::atoi(data.data());
        for (int id = 1; id <= count * 4 + 64 && ids.size() < 16; ++id)
            if (Exists(id))
                ids.push_back(id);
        return ids;
    }
};

void CheckLines(int count, const CDataBase::BoxLineTexts& lines)
{
    FuzzCheck(count >= 0 && count < int(lines.size()));
}

// Everything a chart reads about the current person; the person stays current.
void ReadPerson(CDataBase& db, int lengthLimit)
{
    const int id = db.GetCurrentId();
    db.GetName();
    db.GetComposedName(lengthLimit);
    db.GetLifeSpan(lengthLimit);
    db.GetSortKey();
    db.UseThisPerson();
    COLORREF text = 0, fill = 0, line = 0, frameFill = 0, frameLine = 0;
    bool fillTransparent = false, lineTransparent = false, widthFixed = false, frameFillTransparent = false,
         frameLineTransparent = false;
    CString frameFile, frameLocation;
    int frameWidth = 0;
    db.GetAccent(text, fill, fillTransparent, line, lineTransparent, frameFile, frameLocation, frameWidth, widthFixed,
        frameFill, frameFillTransparent, frameLine, frameLineTransparent);

    CDataBase::BoxLineTexts lines;
    CheckLines(db.GetBoxLinesLS(lines), lines);
    CheckLines(db.GetBoxLinesLB(lines), lines);
    CheckLines(db.GetBoxLinesLP(lines), lines);
    CheckLines(db.GetBoxLinesLD(lines), lines);
    const int spouses = db.ReadSpouses();
    for (int s = 0; s < spouses; ++s)
        CheckLines(db.GetBoxLinesLM(lines, db.GetSpouseId(s)), lines);
    CheckLines(db.GetBoxLinesLM(lines, -id), lines); // a made-up partner
    db.ReadSiblings();

    std::vector<CGeneItem*> children;
    db.ReadChildren(children, 1);
    db.ReadSpousesOfChildren(children);
    for (CGeneItem* child : children)
        delete child;
    FuzzCheck(!db.IsOpen() || db.GetCurrentId() == id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Library& library = Library::Get();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t head = bytes.find("0 HEAD");
    if (head == std::string_view::npos)
        head = bytes.size();
    const std::string database = WriteFuzzFile("data.ged", bytes.substr(head));
    const std::string command = WriteFuzzFile("run.klc",
        "[database]\nfile=" + database + "\nstartperson=1\n" + std::string(bytes.substr(0, head)));

    const std::vector<int> ids = library.Individuals(database);
    if (ids.empty())
        return 0;

    CCommandParser parser(command.c_str());
    CDataBase db(CDataBase::DatabasePath(parser));
    if (!db.Open(ids.front()))
        return 0;
    db.LoadSettings(parser);
    db.ClearMemoLimit();
    db.GetRecordCount();
    db.SetMemoLimit();
    const int lengthLimit = int(size % 40);
    for (int id : ids) {
        if (!db.ReadIndividual(id))
            break;
        db.UseThisPersonById(db.GetFatherId());
        ReadPerson(db, lengthLimit);
        db.ReadIndividual(-id); // a blank slot, as the charts make for a missing parent
        ReadPerson(db, lengthLimit);
    }
    return 0;
}
