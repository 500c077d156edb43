// An ancestor chart of 12 generations: gathering the pedigree through the database library, reading
// the sort keys, sorting, the levels, the places and the three arranging passes. Two databases: a
// generated full pedigree (4,095 persons, every slot filled) and the largest real pedigree of the
// shared royal family file.
#include "charts/build/AncestorLayout.h"
#include "charts/build/CAncestorPedigree.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kGenerations = 12;

// Person n's parents are 2n and 2n + 1, as in an ahnentafel.
std::string FullPedigreeFile()
{
    const std::string file = (std::filesystem::temp_directory_path() / "kel_benchmark_pedigree.ged").string();
    std::ofstream out(file, std::ios::binary);
    const int persons = (1 << kGenerations) - 1;
    out << "0 HEAD\n1 CHAR UTF-8\n";
    for (int n = 1; n <= persons; ++n) {
        out << "0 @I" << n << "@ INDI\n1 NAME Given" << n << " /Surname" << n % 311 << "/\n1 SEX "
            << (n % 2 ? 'F' : 'M') << "\n1 BIRT\n2 DATE " << 1 + n % 28 << " MAR "
            << 2000 - 25 * (31 - __builtin_clz(unsigned(n))) << "\n2 PLAC Ely, Cambridgeshire, England\n";
        if (2 * n + 1 <= persons)
            out << "1 FAMC @F" << n << "@\n";
        if (n > 1)
            out << "1 FAMS @F" << n / 2 << "@\n";
    }
    for (int n = 1; 2 * n + 1 <= persons; ++n)
        out << "0 @F" << n << "@ FAM\n1 HUSB @I" << 2 * n << "@\n1 WIFE @I" << 2 * n + 1 << "@\n1 CHIL @I" << n
            << "@\n";
    out << "0 TRLR\n";
    return file;
}

std::string CommandFile(const std::string& database, int startPerson)
{
    const std::string file = (std::filesystem::temp_directory_path() / "kel_benchmark_ancestor.klc").string();
    std::ofstream(file) << "[database]\nfile=" << database << "\nstartperson=" << startPerson << "\n";
    return file;
}

void BuildLayout(benchmark::State& state, const std::string& database, int startPerson)
{
    setenv("KEL_KDFUNCN", KEL_BENCHMARK_KDFUNCN, 0);
    CCommandParser parser(CommandFile(database, startPerson).c_str());
    size_t slots = 0;
    for (auto _ : state) {
        CDataBase db(CDataBase::DatabasePath(parser));
        if (!db.Open(startPerson)) {
            state.SkipWithError("the database did not open");
            return;
        }
        db.LoadSettings(parser);
        db.ClearMemoLimit();
        db.ReadIndividual(startPerson);
        CAncestorPedigree pedigree;
        pedigree.Gather(db, { kGenerations, false, false }, nullptr);
        pedigree.ReadSortKeys(db);
        SlotList& list = pedigree.Slots();
        SortByGenerationAndNumber(list);
        AncestorGeometry geometry;
        geometry.generations = pedigree.EffectiveGenerations();
        geometry.boxWidth = 170;
        geometry.boxHeight = 60;
        geometry.boxGap = 10;
        geometry.generationGap = 40;
        int widest = WidestGeneration(pedigree.Generations());
        SetAncestorLevels(pedigree.Generations(), geometry);
        int largest = PlaceAncestorSlots(
            list, pedigree.Generations(), geometry,
            [](CGeneItem&) {
                return SlotBoxMeasures { 170, 60, 60 };
            },
            [](CGeneItem&, int) {});
        ArrangeAncestorSlots(list, pedigree.Generations(), geometry.direction, widest, largest, nullptr);
        slots = list.size();
        benchmark::DoNotOptimize(list.back()->m_nY);
    }
    state.counters["slots"] = double(slots);
}

void BM_AncestorLayoutFullPedigree(benchmark::State& state)
{
    static const std::string file = FullPedigreeFile();
    BuildLayout(state, file, 1);
}
BENCHMARK(BM_AncestorLayoutFullPedigree)->Unit(benchmark::kMillisecond);

void BM_AncestorLayoutRoyalFamily(benchmark::State& state)
{
    const std::string file = std::string(KEL_BENCHMARK_SHARED_DATA) + "/gedcom/large/Queen.ged";
    if (!std::filesystem::exists(file)) {
        state.SkipWithError("the shared test data is not there");
        return;
    }
    BuildLayout(state, file, 1249);
}
BENCHMARK(BM_AncestorLayoutRoyalFamily)->Unit(benchmark::kMillisecond);

} // namespace
