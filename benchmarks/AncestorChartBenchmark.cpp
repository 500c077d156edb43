// An ancestor chart of 12 generations built from a database into a model (gathering, sorting, the
// person boxes filled from the database, placing, arranging, brackets) and drawn into a bitmap. Two
// databases: a generated full pedigree (4,095 persons, every slot filled) and the largest pedigree of
// the shared royal family file.
#include "benchmarks/ChartBenchmarkSupport.h"
#include "charts/build/CChartBuilder.h"
#include "diagram/view/CODBandRenderer.h"
#include "genealogy/CCommandParser.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECDib.h"

#include <QSize>

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kGenerations = 12;

// Person n's parents are 2n and 2n + 1, as in an ahnentafel.
std::string FullPedigreeFile()
{
    const std::string file = BenchmarkFile("pedigree.ged");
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
    const std::string file = BenchmarkFile("ancestor.klc");
    std::ofstream(file) << "[database]\nfile=" << database << "\nstartperson=" << startPerson
                        << "\n[Ancestor]\ngenerations=" << kGenerations
                        << "\nLeftGap=20\nTopGap=20\nBoxGap=10\nGenerationGap=40\nlinecolor=0 0 0\nlinewidth=1\n"
                           "[Box]\nWidth=170\nHeight=60\nFrameLocation=NONE\n";
    return file;
}

// Built into a new model, then the whole model drawn into a 24-bit bitmap at one unit per pixel.
void BuildAndRender(benchmark::State& state, const std::string& database, int startPerson)
{
    PrepareChartBenchmark();
    CCommandParser parser(CommandFile(database, startPerson).c_str());
    int boxes = 0;
    QSize size;
    for (auto _ : state) {
        CODModel model;
        CChartBuilder builder(&model);
        if (!builder.BuildAncestorChart(parser)) {
            state.SkipWithError("the chart was not built");
            return;
        }
        builder.SizeToComponents(20);
        // As the picture export renders: the model's background, then its components, band by band.
        const CRect bounds = model.GetBounds();
        CODBandRenderer renderer(
            &model,
            [&bounds](CDC* pDC) {
                pDC->SetMapMode(MM_TEXT);
                pDC->SetWindowOrg(bounds.left, bounds.top);
                pDC->SetViewportOrg(0, 0);
            },
            [&model](CDC* pDC, const CRect& rc) { pDC->FillSolidRect(&rc, model.GetBackgroundColor()); });
        SECDib picture;
        if (!renderer.Render(&picture, bounds.Size())) {
            state.SkipWithError("the picture was not made");
            return;
        }
        boxes = CountPersonBoxes(model);
        size = QSize(int(picture.GetWidth()), int(picture.GetHeight()));
    }
    state.counters["boxes"] = boxes;
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
}

void BM_AncestorChartFullPedigree(benchmark::State& state)
{
    static const std::string file = FullPedigreeFile();
    BuildAndRender(state, file, 1);
}
BENCHMARK(BM_AncestorChartFullPedigree)->Unit(benchmark::kMillisecond);

void BM_AncestorChartRoyalFamily(benchmark::State& state)
{
    const std::string file = std::string(KEL_BENCHMARK_SHARED_DATA) + "/gedcom/large/Queen.ged";
    if (!std::filesystem::exists(file)) {
        state.SkipWithError("the shared test data is not there");
        return;
    }
    BuildAndRender(state, file, 1249);
}
BENCHMARK(BM_AncestorChartRoyalFamily)->Unit(benchmark::kMillisecond);

} // namespace
