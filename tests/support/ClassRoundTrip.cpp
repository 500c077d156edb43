/*
 * Stores a default object of a class, loads the bytes into a second object and stores that one
 * too, so that comparing the two results needs no knowledge of the class's fields. Both objects
 * are released through the caller's function, however the pass over a class ends.
 */
#include "tests/support/ClassRoundTrip.h"
#include "platform/base/CException.h"
#include "tests/support/ArchiveBytes.h"
#include <gtest/gtest.h>
#include <memory>

void ExpectEveryClassRoundTrips(
    const std::vector<CRuntimeClass*>& classes, FreeObject free, const std::set<std::string>& unstorable)
{
    using ObjectPtr = std::unique_ptr<CObject, FreeObject>;
    for (const CRuntimeClass* pClass : classes) {
        const char* name = pClass->m_lpszClassName;
        SCOPED_TRACE(name);
        ObjectPtr object(CRuntimeClass::CreateObject(name), free);
        // A failed ASSERT returns from the function, so the classes after it go untried; a failed
        // EXPECT lets the loop go on.
        ASSERT_NE(object, nullptr);
        EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, name);
        Bytes first;
        try {
            first = StoreBytes([&](CArchive& ar) { ar << object.get(); });
        } catch (CArchiveException&) {
            EXPECT_TRUE(unstorable.count(name)) << "storing a default object raised";
            continue;
        }
        EXPECT_FALSE(unstorable.count(name)) << "named as unstorable, but stored";
        ObjectPtr read(nullptr, free);
        LoadBytes(first, [&](CArchive& ar) { read.reset(ar.ReadObject(object->GetRuntimeClass())); });
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << read.get(); }), first);
    }
}
