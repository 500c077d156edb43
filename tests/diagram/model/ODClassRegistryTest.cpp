/*
 * Checks the table of diagram classes that archives use to make objects by name. The tests compare
 * the order of the table, send the classes through an archive and back, and alter the schema in
 * stored bytes to tell classes with a fixed schema from versionable ones. The last test runs a
 * whole program start and end to see the global caches emptied. Tests that read objects or use the
 * caches register the classes first, so registering again in the same process has to be harmless.
 */
#include "diagram/model/ODClassRegistry.h"
#include "diagram/components/pictures/CODImageCache.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODComponent.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODProperty.h"
#include "diagram/properties/CODPropertyCache.h"
#include "platform/base/CException.h"
#include "platform/ui/app/CWinApp.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ClassRoundTrip.h"
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Byte 2 of a stored object is the low byte of the class schema in its new-class tag.
constexpr size_t kSchemaOffset = 2;

// The registered classes in the order of the class table.
const char* const kRegisteredClasses[] = { "CODEndpoint", "CODTransform", "CODSymbolComponent", "CODComponent",
    "CODConnection", "CODLineProperties", "CODCirclePort", "CODLineComponent", "CODRectComponent", "CODFontProperties",
    "CODFillProperties", "CODPortComponent", "CODLinkComponent", "CODModel", "CODCurveComponent", "CODTextComponent",
    "CODBoolProperty", "CODEditProperties", "CODImageComponent", "CODLabelComponent", "CODPointComponent",
    "CODIntProperty", "CODMetafileComponent", "CODStringProperty", "CODComponentTracker", "CODComponentSetTracker",
    "CODPolygonComponent", "CODRulerComponent",
    "CODComponentPosition", "CODProperty", "CODPageSettings", "CODOrientationProperties", "CODLineOrientation",
    "CODLineLinkShape", "CODOrthogonalLinkShape", "CODDWordProperty", "CODImageEntry", "CODDib", "CODSprite",
    "CODClosedCurveComponent", "CODEllipseComponent" };

TEST(ODClassRegistry, ClassesRegisterInTheOrderOfTheClassTable)
{
    std::vector<std::string> names;
    for (const CRuntimeClass* pClass : ODDiagramClasses())
        names.push_back(pClass->m_lpszClassName);
    // Comparing whole vectors catches a missing, an added and a moved class alike.
    EXPECT_EQ(names, std::vector<std::string>(std::begin(kRegisteredClasses), std::end(kRegisteredClasses)));
}

// Frees an object made by name: property objects through their count, the rest directly.
void Free(CObject* pOb)
{
    // The SmartPtr takes the first reference to a new property and drops it at the end of the
    // statement, which frees the object.
    if (pOb && pOb->IsKindOf(RUNTIME_CLASS(CODProperty)))
        SmartPtr<CODProperty> release(static_cast<CODProperty*>(pOb));
    else
        delete pOb;
}

TEST(ODClassRegistry, EveryRegisteredClassIsMadeByNameAndRoundTrips)
{
    ODRegisterDiagramClasses();
    // A picture without pixels cannot be stored; its archive tests cover it.
    ExpectEveryClassRoundTrips(ODDiagramClasses(), &Free, { "CODDib", "CODImageEntry", "CODImageComponent" });
}

TEST(ODClassRegistry, FixedSchemaRefusesAnotherStoredSchema)
{
    ODRegisterDiagramClasses();
    CODTransform transform;
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&transform); });
    // Only the schema byte changes and the rest stays a well-formed transform, so the schema is
    // the one ground for refusing it.
    bytes[kSchemaOffset] = 1;
    try {
        // Should the read succeed, the object is deleted here before the failure is reported.
        LoadBytes(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CODTransform)); });
        FAIL() << "a transform stored with schema 1 was accepted";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
}

TEST(ODClassRegistry, VersionableClassAcceptsAnotherStoredSchema)
{
    ODRegisterDiagramClasses();
    CODLineProperties line;
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&line); });
    // The same change as in the test above, but this class is versionable, so the object has to be
    // read all the same.
    bytes[kSchemaOffset] = 7;
    std::unique_ptr<CObject> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(CODLineProperties))); });
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsKindOf(RUNTIME_CLASS(CODLineProperties)));
}

// A program that ends during its start-up, after the caches have been used.
class CEndAtStartApp : public CWinApp {
public:
    CEndAtStartApp()
        : CWinApp("KelDiagramEnd")
    {
    }
    // FALSE ends the start-up, so AfxWinMain returns to the test without running a message loop.
    BOOL InitInstance() override { return FALSE; }
};

TEST(ODClassRegistry, ProgramEndDrainsTheGlobalCachesAndLeavesHeldObjectsAlone)
{
    ODRegisterDiagramClasses();
    ASSERT_NE(CODImageCache::GetGlobal(), nullptr);
    ASSERT_NE(CODPropertyCache::GetGlobal(), nullptr);
    SmartPtr<CODImageEntry> picture(new CODImageEntry);
    picture->SetName("held.bmp");
    // The picture now has two holders, the cache and the local pointer; the count at the end shows
    // that only the cache let go.
    CODImageCache::GetGlobal()->FindOrAdd(picture);
    CODLineProperties line;
    line.SetWidth(3);
    SmartPtr<CODProperty> shared = CODPropertyCache::GetGlobal()->GetSharedProperty(&line);
    // Both caches must hold something before the run, or the zero counts afterwards would prove
    // nothing.
    ASSERT_GT(CODImageCache::GetGlobal()->GetCount(), 0);
    ASSERT_GT(CODPropertyCache::GetGlobal()->GetCount(), 0);

    // Qt keeps one application name for the whole process, so it is saved here and put back for
    // the tests that follow.
    QString name = QCoreApplication::applicationName();
    char program[] = "kel";
    char* argv[] = { program, nullptr };
    {
        CEndAtStartApp app;
        AfxWinMain(1, argv);
    }
    QCoreApplication::setApplicationName(name);

    // Both counts fall to 0 although picture and shared are still held here: the drain gives up
    // the caches' references, not the objects themselves.
    EXPECT_EQ(CODImageCache::GetGlobal()->GetCount(), 0);
    EXPECT_EQ(CODPropertyCache::GetGlobal()->GetCount(), 0);
    EXPECT_EQ(picture->GetRefCount(), 1) << "the holder's reference is all that is left";
    EXPECT_TRUE(shared->IsEqual(&line)) << "a property in use outlives the drain";
}

} // namespace
