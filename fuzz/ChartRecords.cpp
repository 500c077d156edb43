// The diagram records' reader (DiagramRecords.cpp) over the chart layer's classes as well: curved texts,
// double lines and arrow heads in the records a chart file or the clipboard hands over, drawn, copied and
// stored again like every other component.
#include "fuzz/RecordClasses.h"
#include "charts/components/ChartClassRegistry.h"

void RegisterRecordClasses() { RegisterChartClasses(); }
