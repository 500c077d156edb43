#include "charts/components/ChartClassRegistry.h"
#include "charts/components/ArrowEndpoint.h"
#include "charts/components/CCurveText.h"
#include "charts/components/CDoubleLineComp.h"
#include "diagram/model/ODClassRegistry.h"

const std::vector<CRuntimeClass*>& ChartClasses()
{
    static const std::vector<CRuntimeClass*> classes { RUNTIME_CLASS(ArrowEndpoint), RUNTIME_CLASS(CCurveText),
        RUNTIME_CLASS(CDoubleLineComp) };
    return classes;
}

void RegisterChartClasses()
{
    ODRegisterDiagramClasses();
    for (CRuntimeClass* pClass : ChartClasses())
        AfxRegisterClass(pClass);
}
