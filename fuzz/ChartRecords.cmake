# The diagram records' reader with the chart layer's classes registered (ChartRecords.cpp).
kel_fuzz(ChartRecords charts)
target_sources(fuzz_ChartRecords PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/DiagramRecords.cpp)
