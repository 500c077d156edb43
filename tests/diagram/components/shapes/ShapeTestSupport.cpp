/*
 * Registers the test arrow beside the diagram's own classes, so that archives can create it on
 * loading.
 */
#include "tests/diagram/components/shapes/ShapeTestSupport.h"
#include "diagram/model/ODClassRegistry.h"
#include "tests/diagram/components/shapes/ShapeTestArrow.h"

IMPLEMENT_SERIAL(CTestArrow, CODEndpoint, 0)

void RegisterShapeTestClasses()
{
    ODRegisterDiagramClasses();
    AfxRegisterClass(RUNTIME_CLASS(CTestArrow));
}
