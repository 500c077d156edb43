/*
 * Tests chart coordinates against a limit that is the same on both sides of 0 and inclusive:
 * 536870912 passes, 536870913 throws, and the exception carries the coordinate into its message.
 */
#include "charts/build/CChartTooFar.h"

bool CChartTooFar::IsBeyond(long long coordinate)
{
    return coordinate < -kLargestCoordinate || coordinate > kLargestCoordinate;
}

void CChartTooFar::Check(long long coordinate)
{
    if (IsBeyond(coordinate))
        throw CChartTooFar(coordinate);
}

CString CChartTooFar::GetMessage(const char* outcome) const
{
    CString message;
    message.Format("The chart would reach to %lld, beyond %d, the farthest a chart file holds: %s.", m_reach,
        m_reach < 0 ? -kLargestCoordinate : kLargestCoordinate, outcome);
    return message;
}
