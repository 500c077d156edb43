// A descendant chart of 10,000 people built from a generated database into a model (gathering, the
// person boxes filled from the database, placing, the arranging passes, connectors and partner lines)
// and drawn into a bitmap at a tenth of its size. The database: 5,000 descendants in 13 generations (the children of person n
// are 2n and 2n + 1), each of them married.
#include "benchmarks/ChartBenchmarkSupport.h"
#include "charts/build/CChartBuilder.h"
#include "genealogy/CCommandParser.h"
#include "platform/gdi/CDC.h"

#include <QImage>

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

constexpr int kDescendants = 5000;
constexpr int kGenerations = 13;
constexpr int kScale = 10;

std::string DescendantsFile()
{
    const std::string file = BenchmarkFile("descendants.ged");
    std::ofstream out(file, std::ios::binary);
    out << "0 HEAD\n1 CHAR UTF-8\n";
    for (int n = 1; n <= kDescendants; ++n) {
        const int born = 1700 + 25 * (31 - __builtin_clz(unsigned(n)));
        out << "0 @I" << n << "@ INDI\n1 NAME Given" << n << " /Surname" << n % 97 << "/\n1 SEX M\n1 BIRT\n2 DATE "
            << 1 + n % 28 << " MAY " << born << "\n2 PLAC Ely, Cambridgeshire, England\n1 FAMS @F" << n << "@\n";
        if (n > 1)
            out << "1 FAMC @F" << n / 2 << "@\n";
        out << "0 @I" << kDescendants + n << "@ INDI\n1 NAME Partner" << n << " /Family" << n % 89
            << "/\n1 SEX F\n1 BIRT\n2 DATE " << born + 2 << "\n1 FAMS @F" << n << "@\n";
    }
    for (int n = 1; n <= kDescendants; ++n) {
        out << "0 @F" << n << "@ FAM\n1 HUSB @I" << n << "@\n1 WIFE @I" << kDescendants + n << "@\n1 MARR\n2 DATE "
            << 1725 + 25 * (31 - __builtin_clz(unsigned(n))) << "\n";
        for (int child : { 2 * n, 2 * n + 1 })
            if (child <= kDescendants)
                out << "1 CHIL @I" << child << "@\n";
    }
    out << "0 TRLR\n";
    return file;
}

void BM_DescendantChart10000People(benchmark::State& state)
{
    PrepareChartBenchmark();
    static const std::string database = DescendantsFile();
    CCommandParser parser(DescendantCommandFile(database, kGenerations).c_str());
    int boxes = 0;
    QSize size;
    for (auto _ : state) {
        CODModel model;
        CChartBuilder builder(&model);
        if (!builder.BuildDescendantChart(parser)) {
            state.SkipWithError("the chart was not built");
            return;
        }
        builder.SizeToComponents(20);
        // At a tenth of its size: the widest generation alone is 4,096 boxes.
        const CRect bounds = model.GetBounds();
        QImage image(bounds.Width() / kScale + 1, bounds.Height() / kScale + 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc;
        dc.CreateForImage(&image);
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(kScale, kScale);
        dc.SetViewportExt(1, 1);
        model.Draw(&dc);
        boxes = CountPersonBoxes(model);
        size = image.size();
    }
    state.counters["boxes"] = boxes;
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
}
BENCHMARK(BM_DescendantChart10000People)->Unit(benchmark::kMillisecond);

} // namespace
