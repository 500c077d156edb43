#include "diagram/model/CODComponent.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/ODClassRegistry.h"
#include "platform/base/CException.h"
#include "tests/support/ArchiveBytes.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Byte 2 of a stored object is the low byte of the class schema in its new-class tag.
constexpr size_t kSchemaOffset = 2;

TEST(ODClassRegistry, CreatesEveryRegisteredClassByName)
{
    ODRegisterDiagramClasses();
    for (const char* name : { "CODTransform", "CODComponent", "CODLineProperties", "CODFontProperties",
             "CODFillProperties", "CODBoolProperty", "CODEditProperties", "CODIntProperty", "CODStringProperty",
             "CODComponentPosition", "CODProperty", "CODOrientationProperties", "CODLineOrientation",
             "CODDWordProperty", "CODDib" }) {
        SCOPED_TRACE(name);
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(name));
        ASSERT_NE(object, nullptr);
        EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, name);
    }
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
