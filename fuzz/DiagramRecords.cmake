kel_fuzz(DiagramRecords diagram)
target_sources(fuzz_DiagramRecords PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/DiagramRecordClasses.cpp)
