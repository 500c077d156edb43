#pragma once
// The classes the record reader (DiagramRecords.cpp) knows, registered once before the first input; each
// target that builds the reader defines it for its layer.
void RegisterRecordClasses();
class CODComponent;
// What the layer's program does with a loaded component beyond drawing, copying and storing it (the
// chart target lays person boxes out again and edits them, as the chart window does).
void ExerciseLayerComponent(CODComponent& comp);
