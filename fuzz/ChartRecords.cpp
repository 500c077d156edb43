// The diagram records' reader (DiagramRecords.cpp) over the chart layer's classes as well: curved texts,
// double lines, arrow heads, port symbols and person boxes in the records a chart file or the clipboard
// hands over, drawn, copied and stored again like every other component. A loaded person box is laid
// out again and edited as the chart window does with it.
#include "fuzz/RecordClasses.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/components/ChartClassRegistry.h"

void RegisterRecordClasses() { RegisterChartClasses(); }

namespace {

void ExerciseBox(CIndiBox& box)
{
    box.LayOut();
    box.SetOuterHeight(box.GetBoxHeight());
    box.InsertLine();
    box.DeleteLastLine();
    box.Scale(2.0f, 2.0f, 0.0f, 0.0f);
    box.Scale(0.5f, 1.0f, 0.0f, 0.0f);
    box.RemoveFrame();
    box.LayOut();
}

} // namespace

void ExerciseLayerComponent(CODComponent& comp)
{
    if (auto* pBox = dynamic_cast<CIndiBox*>(&comp))
        ExerciseBox(*pBox);
    for (int i = 0; i < comp.GetChildCount(); ++i)
        ExerciseLayerComponent(*comp.GetChild(i));
}
