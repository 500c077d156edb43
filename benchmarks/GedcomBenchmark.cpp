// Opening a generated GEDCOM file of 100,000 individuals through the database library, and walking
// every individual's names and events. Reports the opening speed (bytes per second) and the memory
// the open database takes, as a multiple of the file size.
#include "kdfuncn/KdFuncn.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kIndividuals = 100000;

// A family tree of couples, each with two children who marry into the next couples.
const std::string& GeneratedFile()
{
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() / "kel_benchmark_100k.ged").string();
        std::ofstream out(file, std::ios::binary);
        static const char* const months[] = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC" };
        static const char* const places[] = { "Ely, Cambridgeshire, England", "Leeds, Yorkshire, England",
            "Boston, Suffolk, Massachusetts, USA", "Toronto, Ontario, Canada" };
        out << "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
        for (int i = 1; i <= kIndividuals; ++i) {
            const int year = 1500 + i / 200;
            out << "0 @I" << i << "@ INDI\n1 NAME Given" << i % 977 << " Middle /Surname" << i % 1499 << "/\n";
            out << "2 GIVN Given" << i % 977 << " Middle\n2 SURN Surname" << i % 1499 << "\n";
            out << "1 SEX " << (i % 2 ? 'M' : 'F') << "\n1 BIRT\n2 DATE " << 1 + i % 28 << ' ' << months[i % 12] << ' ' << year
                << "\n2 PLAC " << places[i % 4] << "\n2 SOUR @S1@\n3 QUAY 2\n";
            out << "1 DEAT\n2 DATE ABT " << year + 60 << "\n2 PLAC " << places[(i + 1) % 4] << "\n";
            out << "1 OCCU Farmer\n2 NOTE Worked the land\n3 CONT for many years.\n";
            const int couple = (i - 1) / 2 + 1;
            out << "1 FAMS @F" << couple << "@\n";
            if (couple > 2)
                out << "1 FAMC @F" << couple / 2 << "@\n";
        }
        for (int f = 1; f <= kIndividuals / 2; ++f) {
            out << "0 @F" << f << "@ FAM\n1 HUSB @I" << 2 * f - 1 << "@\n1 WIFE @I" << 2 * f << "@\n";
            for (int c = 4 * f - 1; c <= 4 * f && c <= kIndividuals; ++c)
                if (c > 4)
                    out << "1 CHIL @I" << c << "@\n";
            out << "1 MARR\n2 DATE " << 1520 + f / 100 << "\n2 PLAC " << places[f % 4] << "\n";
        }
        out << "0 @S1@ SOUR\n1 TITL Registers\n0 TRLR\n";
        return file;
    }();
    return path;
}

long ResidentBytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

std::vector<char> g_data(KD_BUFFER_SIZE), g_message(KD_BUFFER_SIZE);

void BM_OpenGedcom(benchmark::State& state)
{
    const std::string& path = GeneratedFile();
    const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
    KdInit(1, KD_BUFFER_SIZE, g_data.data(), g_message.data());
    long memory = 0;
    for (auto _ : state) {
        KdClose(g_message.data());
        const long before = ResidentBytes();
        if (KdOpen(path.c_str(), g_message.data()) != 0)
            state.SkipWithError(g_message.data());
        memory = ResidentBytes() - before;
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
    state.counters["memory_x_file"] = static_cast<double>(memory) / static_cast<double>(size);
    KdClose(g_message.data());
}
BENCHMARK(BM_OpenGedcom)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GedcomWalkNamesAndEvents(benchmark::State& state)
{
    KdInit(1, KD_BUFFER_SIZE, g_data.data(), g_message.data());
    if (KdOpen(GeneratedFile().c_str(), g_message.data()) != 0) {
        state.SkipWithError(g_message.data());
        return;
    }
    char* data = g_data.data();
    char* message = g_message.data();
    for (auto _ : state) {
        int records = 0;
        for (int id = 1; id <= kIndividuals; ++id) {
            if (KdIndiv(id, data, message) != 0)
                continue;
            for (int mode = 1; KdName(mode, data, message) == 0; mode = 0)
                ++records;
            for (int mode = 1; KdEvent(mode, data, message) == 0; mode = 0)
                ++records;
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * kIndividuals);
    KdClose(message);
}
BENCHMARK(BM_GedcomWalkNamesAndEvents)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
