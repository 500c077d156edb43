/*
 * Checks that the chart classes are listed in a fixed order, can be made from their names and
 * survive being stored and loaded. RegisterChartClasses runs before objects are made by name. The
 * round-trip helper is handed Free, which disposes of an object in the way its kind needs. The
 * schema test works on raw bytes: it stores an object, alters the schema in its tag and loads the
 * result.
 */
#include "charts/components/ChartClassRegistry.h"
#include "charts/components/ArrowEndpoint.h"
#include "charts/components/CCurveText.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/model/ODClassRegistry.h"
#include "diagram/properties/CODProperty.h"
#include "platform/base/CException.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ClassRoundTrip.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Byte 2 of a stored object is the low byte of the class schema in its new-class tag.
constexpr size_t kSchemaOffset = 2;

TEST(ChartClassRegistry, ChartClassesRegisterInTheOrderOfTheClassTable)
{
    std::vector<std::string> names;
    for (const CRuntimeClass* pClass : ChartClasses())
        names.push_back(pClass->m_lpszClassName);
    EXPECT_EQ(names,
        (std::vector<std::string> { "ArrowEndpoint", "CBasicPort", "CCurveText", "CDoubleLineComp",
            "CDoubleLineLinkShape", "CDynamicPort", "CIndiBox", "CSymbol" }));
}

void Free(CObject* pOb)
{
    // Properties are released through a SmartPtr, which lets go of its reference as it leaves
    // scope; other objects are deleted. Null takes the delete branch, where it does nothing.
    if (pOb && pOb->IsKindOf(RUNTIME_CLASS(CODProperty)))
        SmartPtr<CODProperty> release(static_cast<CODProperty*>(pOb));
    else
        delete pOb;
}

TEST(ChartClassRegistry, EveryClassOfBothLayersIsMadeByNameAndRoundTrips)
{
    RegisterChartClasses();
    ExpectEveryClassRoundTrips(ChartClasses(), &Free);
    // The chart layer's registration brings the diagram layer's with it.
    ExpectEveryClassRoundTrips(ODDiagramClasses(), &Free, { "CODDib", "CODImageEntry", "CODImageComponent" });
}

TEST(ChartClassRegistry, SchemasAreFixedOrVersionableAsRegistered)
{
    RegisterChartClasses();
    struct Case {
        const char* name;
        bool acceptsAnother;
    };
    for (const Case& c : { Case { "ArrowEndpoint", false }, Case { "CCurveText", true }, Case { "CDoubleLineComp", true },
             Case { "CBasicPort", true }, Case { "CIndiBox", true }, Case { "CDoubleLineLinkShape", true } }) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(c.name));
        Bytes bytes = StoreBytes([&](CArchive& ar) { ar << object.get(); });
        // Only the schema's low byte changes, so the class name and data still match and a refusal
        // can come from the schema alone.
        bytes[kSchemaOffset] = 7;
        try {
            std::unique_ptr<CObject> read;
            LoadBytes(bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(object->GetRuntimeClass())); });
            EXPECT_TRUE(c.acceptsAnother) << "a record of schema 7 was accepted";
        } catch (CArchiveException& e) {
            // Reached only when loading throws, so a class marked as accepting another schema
            // fails here.
            EXPECT_FALSE(c.acceptsAnother) << "a record of schema 7 was refused";
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        }
    }
}

} // namespace
