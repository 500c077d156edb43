/*
 * Keeps the chart layer's class table and hands it to the archive's registry. RegisterChartClasses
 * walks the list that ChartClasses returns, so a class entered there needs no further
 * registration.
 */
#include "charts/components/ChartClassRegistry.h"
#include "charts/components/ArrowEndpoint.h"
#include "charts/components/CCurveText.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/components/CDoubleLineComp.h"
#include "charts/components/CDoubleLineLinkShape.h"
#include "charts/symbols/CBasicPort.h"
#include "charts/symbols/CDynamicPort.h"
#include "charts/symbols/CSymbol.h"
#include "diagram/model/ODClassRegistry.h"

// The table is built on the first call and the same vector is returned from then on, so holding
// the reference is fine.
const std::vector<CRuntimeClass*>& ChartClasses()
{
    // The order of the program's class table.
    static const std::vector<CRuntimeClass*> classes { RUNTIME_CLASS(ArrowEndpoint), RUNTIME_CLASS(CBasicPort),
        RUNTIME_CLASS(CCurveText), RUNTIME_CLASS(CDoubleLineComp), RUNTIME_CLASS(CDoubleLineLinkShape),
        RUNTIME_CLASS(CDynamicPort), RUNTIME_CLASS(CIndiBox), RUNTIME_CLASS(CSymbol) };
    return classes;
}

void RegisterChartClasses()
{
    ODRegisterDiagramClasses();
    for (CRuntimeClass* pClass : ChartClasses())
        AfxRegisterClass(pClass);
}
