#pragma once
// The classes the record reader (DiagramRecords.cpp) knows, registered once before the first input; each
// target that builds the reader defines it for its layer.
void RegisterRecordClasses();
