/*
 * Hands eleven property classes to AfxRegisterClass in a single loop and keeps no state of its
 * own.
 */
#include "diagram/model/ODPropertyClasses.h"
#include "diagram/model/CODBoolProperty.h"
#include "diagram/model/CODDWordProperty.h"
#include "diagram/model/CODEditProperties.h"
#include "diagram/model/CODFillProperties.h"
#include "diagram/model/CODFontProperties.h"
#include "diagram/model/CODIntProperty.h"
#include "diagram/model/CODLineOrientation.h"
#include "diagram/model/CODLineProperties.h"
#include "diagram/model/CODOrientationProperties.h"
#include "diagram/model/CODStringProperty.h"

// The list repeats the property classes of ODDiagramClasses in the same relative order, so a
// reordering there must be repeated here for the two to agree. It is a temporary list of pointers
// to static objects, with nothing to free.
void ODRegisterPropertyClasses()
{
    // In the order of the diagram layer's class table.
    for (CRuntimeClass* pClass : { RUNTIME_CLASS(CODLineProperties), RUNTIME_CLASS(CODFontProperties),
             RUNTIME_CLASS(CODFillProperties), RUNTIME_CLASS(CODBoolProperty), RUNTIME_CLASS(CODEditProperties),
             RUNTIME_CLASS(CODIntProperty), RUNTIME_CLASS(CODStringProperty), RUNTIME_CLASS(CODProperty),
             RUNTIME_CLASS(CODOrientationProperties), RUNTIME_CLASS(CODLineOrientation),
             RUNTIME_CLASS(CODDWordProperty) })
        AfxRegisterClass(pClass);
}
