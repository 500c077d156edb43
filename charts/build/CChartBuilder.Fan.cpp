#include "charts/build/CChartBuilder.h"
#include "charts/fan/CFanChart.h"

CSymbol* CChartBuilder::BuildFanChart(const CCommandParser& parser, CDC* pDC)
{
    return CFanChart(m_pModel, pDC).Build(parser);
}
