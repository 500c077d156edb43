// Opening a generated GEDCOM file of 100,000 individuals through the database library, and walking
// every individual's names and events. Reports the opening speed (bytes per second) and the memory
// the open database takes, as a multiple of the file size. Then the primary pictures of a database
// whose links name a picture, or leave it to their files' first bytes.
#include "benchmarks/BenchmarkFiles.h"
#include "benchmarks/GeneratedGedcom.h"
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

const std::string& GeneratedFile()
{
    static const std::string path = [] {
        const std::string file = BenchmarkFile("100k.ged");
        std::ofstream out(file, std::ios::binary);
        WriteGeneratedGedcom(out, kIndividuals);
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

// The database opened and each of 10,000 individuals' primary picture asked twice, as a person's boxes
// ask it, all linking one file: a picture by its name (photo.jpg), or a download without an ending that
// holds a picture (portrait) or text (notes), which the first bytes tell. Items: individuals.
void BM_GedcomPrimaryPictures(benchmark::State& state)
{
    constexpr int kPeople = 10000;
    static const char* const files[] = { "photo.jpg", "portrait", "notes" };
    const std::string file = files[state.range(0)];
    state.SetLabel(file);
    std::ofstream(BenchmarkFile("photo.jpg"), std::ios::binary) << "\xFF\xD8\xFF\xE0 a JPEG's first bytes";
    std::ofstream(BenchmarkFile("portrait"), std::ios::binary) << "\xFF\xD8\xFF\xE0 a JPEG's first bytes";
    std::ofstream(BenchmarkFile("notes"), std::ios::binary) << "Notes on the family\n";
    const std::string path = BenchmarkFile("pictures-" + std::to_string(state.range(0)) + ".ged");
    {
        std::ofstream out(path, std::ios::binary);
        out << "0 HEAD\n1 CHAR UTF-8\n";
        for (int id = 1; id <= kPeople; ++id)
            out << "0 @I" << id << "@ INDI\n1 NAME Given /Surname" << id << "/\n1 OBJE\n2 FILE " << file << "\n";
        out << "0 TRLR\n";
    }
    KdInit(1, KD_BUFFER_SIZE, g_data.data(), g_message.data());
    char* data = g_data.data();
    char* message = g_message.data();
    int pictures = 0;
    for (auto _ : state) {
        if (KdOpen(path.c_str(), message) != 0) {
            state.SkipWithError(message);
            return;
        }
        for (int id = 1; id <= kPeople; ++id) {
            KdIndiv(id, data, message);
            for (int box = 0; box < 2; ++box)
                pictures += KdPrimExhibit(data, message) == 0;
        }
        KdClose(message);
    }
    benchmark::DoNotOptimize(pictures);
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_GedcomPrimaryPictures)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
