/*
 * Registers the chart layer's classes, then CKelModel, so that archives can create them by name.
 */
#include "app/document/KelClassRegistry.h"
#include "app/document/CKelModel.h"
#include "charts/components/ChartClassRegistry.h"
#include "diagram/model/ODClassRegistry.h"

void RegisterKelClasses()
{
    RegisterChartClasses();
    AfxRegisterClass(RUNTIME_CLASS(CKelModel));
}
