/*
 * Keeps one table of runtime classes and uses it to make the diagram layer's objects creatable
 * from an archive. Start-up runs ODRegisterDiagramClasses, which walks the table, makes the global
 * image cache and hooks ODDrainGlobalCaches to the application's exit. The drain then reaches the
 * image and property caches through their global accessors, so the two functions share no
 * variables of their own.
 */
#include "diagram/model/ODClassRegistry.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODLineLinkShape.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODOrthogonalLinkShape.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/page/CODPageSettings.h"
#include "diagram/components/page/CODRulerComponent.h"
#include "diagram/components/pictures/CODDib.h"
#include "diagram/components/pictures/CODImageCache.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODImageEntry.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/pictures/CODSprite.h"
#include "diagram/components/shapes/CODClosedCurveComponent.h"
#include "diagram/components/shapes/CODCurveComponent.h"
#include "diagram/components/shapes/CODEllipseComponent.h"
#include "diagram/components/shapes/CODEndpoint.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODPointComponent.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/tracking/CODComponentSetTracker.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODComponent.h"
#include "diagram/model/CODComponentPosition.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODDWordProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/CODPropertyCache.h"
#include "diagram/properties/CODStringProperty.h"
#include "platform/ui/app/CWinApp.h"

// The table is a function-local static, built on the first call, so it is ready even for a caller
// that runs during static initialisation. Later calls return a reference to the same vector.
const std::vector<CRuntimeClass*>& ODDiagramClasses()
{
    // The entries point at the static CRuntimeClass objects of the classes, so the vector owns
    // nothing and nothing is freed. Bases do not come first: CODBoolProperty stands ahead of
    // CODProperty, its base.
    static const std::vector<CRuntimeClass*> classes { RUNTIME_CLASS(CODEndpoint), RUNTIME_CLASS(CODTransform),
        RUNTIME_CLASS(CODSymbolComponent), RUNTIME_CLASS(CODComponent), RUNTIME_CLASS(CODConnection),
        RUNTIME_CLASS(CODLineProperties), RUNTIME_CLASS(CODCirclePort), RUNTIME_CLASS(CODLineComponent),
        RUNTIME_CLASS(CODRectComponent), RUNTIME_CLASS(CODFontProperties), RUNTIME_CLASS(CODFillProperties),
        RUNTIME_CLASS(CODPortComponent), RUNTIME_CLASS(CODLinkComponent), RUNTIME_CLASS(CODModel),
        RUNTIME_CLASS(CODCurveComponent), RUNTIME_CLASS(CODTextComponent), RUNTIME_CLASS(CODBoolProperty),
        RUNTIME_CLASS(CODEditProperties), RUNTIME_CLASS(CODImageComponent), RUNTIME_CLASS(CODLabelComponent),
        RUNTIME_CLASS(CODPointComponent), RUNTIME_CLASS(CODIntProperty), RUNTIME_CLASS(CODMetafileComponent),
        RUNTIME_CLASS(CODStringProperty), RUNTIME_CLASS(CODComponentTracker), RUNTIME_CLASS(CODComponentSetTracker),
        RUNTIME_CLASS(CODPolygonComponent), RUNTIME_CLASS(CODRulerComponent),
        RUNTIME_CLASS(CODComponentPosition), RUNTIME_CLASS(CODProperty), RUNTIME_CLASS(CODPageSettings),
        RUNTIME_CLASS(CODOrientationProperties), RUNTIME_CLASS(CODLineOrientation), RUNTIME_CLASS(CODLineLinkShape),
        RUNTIME_CLASS(CODOrthogonalLinkShape), RUNTIME_CLASS(CODDWordProperty), RUNTIME_CLASS(CODImageEntry),
        RUNTIME_CLASS(CODDib), RUNTIME_CLASS(CODSprite), RUNTIME_CLASS(CODClosedCurveComponent),
        RUNTIME_CLASS(CODEllipseComponent) };
    return classes;
}

// A repeated call walks the whole table and calls CreateGlobal again; only the exit hook is held
// back by a guard here.
void ODRegisterDiagramClasses()
{
    for (CRuntimeClass* pClass : ODDiagramClasses())
        AfxRegisterClass(pClass);
    CODImageCache::CreateGlobal();
    // The comma expression adds the hook while the static is being initialised, which happens on
    // the first call only. With a plain variable, each call would add another cleanup entry. The
    // cast to void below keeps the otherwise unread variable from raising a warning.
    static const bool s_drainAtExit = (AfxAddExitCleanup(&ODDrainGlobalCaches), true);
    (void)s_drainAtExit;
}

// Empties the caches without deleting the cache objects themselves, so GetGlobal can still be
// asked for them afterwards.
void ODDrainGlobalCaches()
{
    if (CODImageCache* pImages = CODImageCache::GetGlobal())
        pImages->RemoveAll();
    // Registration creates the image cache explicitly but not this one, so the pointer is tested
    // in case no property cache was made during the run.
    if (CODPropertyCache* pProperties = CODPropertyCache::GetGlobal())
        pProperties->RemoveAll();
}
