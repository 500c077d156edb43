#include "charts/build/CChartBuilder.h"
#include "charts/fan/CFanChart.h"

CSymbol* CChartBuilder::BuildFanChart(const CCommandParser& parser, CDC* pDC)
{
    CSymbol* pChart = CFanChart(m_pModel, pDC).Build(parser);
    // The view's default font is for what is drawn later; the chart's own texts have their own font.
    if (pChart)
        ApplyDefaultFont(parser, "FanChart");
    return pChart;
}
