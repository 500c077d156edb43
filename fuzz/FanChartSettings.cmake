kel_fuzz(FanChartSettings charts)
