#include "diagram/model/ODClassRegistry.h"
#include "diagram/components/CODDib.h"
#include "diagram/model/CODBoolProperty.h"
#include "diagram/model/CODComponent.h"
#include "diagram/model/CODComponentPosition.h"
#include "diagram/model/CODDWordProperty.h"
#include "diagram/model/CODEditProperties.h"
#include "diagram/model/CODFillProperties.h"
#include "diagram/model/CODFontProperties.h"
#include "diagram/model/CODIntProperty.h"
#include "diagram/model/CODLineOrientation.h"
#include "diagram/model/CODLineProperties.h"
#include "diagram/model/CODOrientationProperties.h"
#include "diagram/model/CODStringProperty.h"
#include "diagram/model/CODTransform.h"

void ODRegisterDiagramClasses()
{
    for (CRuntimeClass* pClass : { RUNTIME_CLASS(CODTransform), RUNTIME_CLASS(CODComponent),
             RUNTIME_CLASS(CODLineProperties), RUNTIME_CLASS(CODFontProperties), RUNTIME_CLASS(CODFillProperties),
             RUNTIME_CLASS(CODBoolProperty), RUNTIME_CLASS(CODEditProperties), RUNTIME_CLASS(CODIntProperty),
             RUNTIME_CLASS(CODStringProperty), RUNTIME_CLASS(CODComponentPosition), RUNTIME_CLASS(CODProperty),
             RUNTIME_CLASS(CODOrientationProperties), RUNTIME_CLASS(CODLineOrientation),
             RUNTIME_CLASS(CODDWordProperty), RUNTIME_CLASS(CODDib) })
        AfxRegisterClass(pClass);
}
