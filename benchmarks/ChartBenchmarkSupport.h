#pragma once
// What the chart benchmarks share: the process set up as the program sets itself up for a chart
// build (database library, property cache, application with windows, chart classes), and the boxes
// counted. Windows are made off the screen unless the environment names a Qt platform.
#include "benchmarks/BenchmarkFiles.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/components/ChartClassRegistry.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODPropertyCache.h"
#include "platform/sys/HeapPolicy.h"

#include <QApplication>
#include <cstdlib>
#include <fstream>
#include <string>

inline void PrepareChartBenchmark()
{
    setenv("KEL_KDFUNCN", KEL_BENCHMARK_KDFUNCN, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    KeepFreedMemoryForReuse();
    static CODPropertyCache propertyCache;
    static int argc = 1;
    static char name[] = "kel_benchmarks";
    static char* argv[] = { name, nullptr };
    static QApplication* application = QCoreApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)application;
    RegisterChartClasses();
}

inline int CountPersonBoxes(CODModel& model)
{
    int boxes = 0;
    for (int i = 0; i < model.GetChildren()->GetSize(); ++i)
        boxes += model.GetChildren()->GetAt(i)->IsKindOf(RUNTIME_CLASS(CIndiBox)) ? 1 : 0;
    return boxes;
}

// The command file of a descendant chart of that many generations down from person 1, its boxes alike.
inline std::string DescendantCommandFile(const std::string& database, int generations)
{
    const std::string file = BenchmarkFile("descendant.klc");
    std::ofstream(file) << "[database]\nfile=" << database << "\nstartperson=1\n[Descendant]\ngenerations="
                        << generations
                        << "\nDirection=DOWN\nLeftGap=20\nTopGap=20\nBoxGap=10\nGenerationGap=40\n"
                           "LineColor=0 0 0\nLineWidth=1\n[Box]\nWidth=170\nHeight=60\nFrameLocation=NONE\n";
    return file;
}
