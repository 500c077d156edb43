#include "diagram/model/ODClassRegistry.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODComponent.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODProperty.h"
#include "platform/base/CException.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ClassRoundTrip.h"
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Byte 2 of a stored object is the low byte of the class schema in its new-class tag.
constexpr size_t kSchemaOffset = 2;

// The registered classes in the order of the class table.
const char* const kRegisteredClasses[] = { "CODEndpoint", "CODTransform", "CODComponent", "CODLineProperties",
    "CODLineComponent", "CODRectComponent", "CODFontProperties", "CODFillProperties", "CODModel", "CODCurveComponent",
    "CODTextComponent", "CODBoolProperty", "CODEditProperties", "CODImageComponent", "CODPointComponent",
    "CODIntProperty", "CODMetafileComponent", "CODStringProperty", "CODPolygonComponent", "CODRulerComponent",
    "CODComponentPosition", "CODProperty", "CODPageSettings", "CODOrientationProperties", "CODLineOrientation",
    "CODDWordProperty", "CODImageEntry", "CODDib", "CODSprite", "CODClosedCurveComponent", "CODEllipseComponent" };

TEST(ODClassRegistry, ClassesRegisterInTheOrderOfTheClassTable)
{
    std::vector<std::string> names;
    for (const CRuntimeClass* pClass : ODDiagramClasses())
        names.push_back(pClass->m_lpszClassName);
    EXPECT_EQ(names, std::vector<std::string>(std::begin(kRegisteredClasses), std::end(kRegisteredClasses)));
}

// Frees an object made by name: property objects through their count, the rest directly.
void Free(CObject* pOb)
{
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
    bytes[kSchemaOffset] = 1;
    try {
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
    bytes[kSchemaOffset] = 7;
    std::unique_ptr<CObject> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(CODLineProperties))); });
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsKindOf(RUNTIME_CLASS(CODLineProperties)));
}

} // namespace
