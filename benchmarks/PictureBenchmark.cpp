// Exporting a large chart picture: a 24-bit DIB of 10,000 x 10,000 pixels is filled and written as
// a BMP file (300 MB).
#include "platform/image/SECDib.h"
#include "platform/sys/CTempFolder.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Each pass makes a new DIB and fills it through Fill, and the first benchmark also saves it, each
// time to the same path in a temporary folder. The second leaves the saving out, so the difference
// between their times is the cost of writing. A failed allocation or save reports an error and
// ends the loop.
bool Fill(SECDib& dib, DWORD side)
{
    if (!dib.Create(side, side, 24))
        return false;
    for (DWORD y = 0; y < side; ++y) {
        BYTE* row = dib.GetRow(y);
        for (DWORD x = 0; x < side; ++x) {
            // The casts keep the low eight bits, so the values repeat every 256: at x = 300, y = 5
            // the three bytes are 44, 5 and 41.
            row[3 * x] = BYTE(x);
            row[3 * x + 1] = BYTE(y);
            row[3 * x + 2] = BYTE(x ^ y);
        }
    }
    return true;
}

} // namespace

static void BM_FillAndWrite24BitBmp(benchmark::State& state)
{
    const DWORD side = DWORD(state.range(0));
    const CTempFolder folder("kel-benchmark-");
    if (folder.GetError() != 0) {
        state.SkipWithError("cannot make a folder for the picture");
        return;
    }
    const std::string path = folder.GetPath().Str() + "/picture.bmp";
    for (auto _ : state) {
        SECDib dib;
        if (!Fill(dib, side)) {
            state.SkipWithError("cannot allocate the picture");
            break;
        }
        if (!dib.SaveImage(path.c_str())) {
            state.SkipWithError("cannot write the picture");
            break;
        }
    }
    // Counts pixel bytes alone, 300,000,000 a pass for a side of 10,000, multiplied in 64 bits.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(side) * side * 3);
}
BENCHMARK(BM_FillAndWrite24BitBmp)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The filling alone, to tell the picture's cost from the file system's.
static void BM_Fill24BitDib(benchmark::State& state)
{
    const DWORD side = DWORD(state.range(0));
    for (auto _ : state) {
        SECDib dib;
        if (!Fill(dib, side)) {
            state.SkipWithError("cannot allocate the picture");
            break;
        }
        benchmark::DoNotOptimize(dib.GetBits());
    }
}
BENCHMARK(BM_Fill24BitDib)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
