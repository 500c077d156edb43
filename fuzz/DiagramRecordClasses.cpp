// The diagram target's reader knows the diagram layer's classes.
#include "fuzz/RecordClasses.h"
#include "diagram/model/ODClassRegistry.h"

void RegisterRecordClasses() { ODRegisterDiagramClasses(); }

void ExerciseLayerComponent(CODComponent&) { }
