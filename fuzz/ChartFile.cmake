# A whole chart file opened through the chart document (ChartFile.cpp).
kel_fuzz(ChartFile app)
