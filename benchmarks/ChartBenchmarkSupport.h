#pragma once
// What the chart benchmarks share: the process set up as the program sets itself up for a chart
// build (database library, property cache, application with windows, chart classes), and the boxes
// counted. Windows are made off the screen unless the environment names a Qt platform.
#include "charts/boxes/CIndiBox.h"
#include "charts/components/ChartClassRegistry.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODPropertyCache.h"
#include "platform/sys/HeapPolicy.h"

#include <QApplication>
#include <cstdlib>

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
