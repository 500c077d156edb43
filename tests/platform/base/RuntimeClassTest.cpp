/*
 * Tests run-time class information: names, base links, kind checks, casts, and creating objects
 * from a class name. Class descriptors are compared by address, so each class must have exactly
 * one.
 */
#include "fuzz/ArchiveTestClasses.h"
#include <gtest/gtest.h>
#include <memory>

TEST(RuntimeClass, KindsAndBases)
{
    CTestDerivedLeaf derived;
    CTestOther other;
    EXPECT_EQ(derived.GetRuntimeClass(), RUNTIME_CLASS(CTestDerivedLeaf));
    EXPECT_STREQ(derived.GetRuntimeClass()->m_lpszClassName, "CTestDerivedLeaf");
    EXPECT_EQ(RUNTIME_CLASS(CTestDerivedLeaf)->m_pBaseClass, RUNTIME_CLASS(CTestLeaf));
    // The schema field combines the version number, 2, with a flag bit, so it must not be compared
    // with the bare number.
    EXPECT_EQ(RUNTIME_CLASS(CTestPair)->m_wSchema, VERSIONABLE_SCHEMA | 2);
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CTestLeaf)));
    EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(other.IsKindOf(RUNTIME_CLASS(CTestLeaf)));
    EXPECT_FALSE(RUNTIME_CLASS(CTestLeaf)->IsDerivedFrom(RUNTIME_CLASS(CTestDerivedLeaf)));
    EXPECT_TRUE(derived.IsSerializable());
    // This class can be created by name, as the next test shows, yet it is not serializable; the
    // two abilities are separate.
    EXPECT_FALSE(CTestDynamic().IsSerializable());

    CObject* asObject = &derived;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestLeaf, asObject), &derived);
    // An object of an unrelated class gives null, not an error.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestPair, asObject), nullptr);
    EXPECT_EQ(STATIC_DOWNCAST(CTestLeaf, asObject), &derived);
}

TEST(RuntimeClass, CreationByNameFindsRegisteredClassesOnly)
{
    // Other tests of this program register the test classes too, so the class that shows an
    // unregistered class stays unknown is one that nobody registers.
    RegisterArchiveTestClasses();
    RegisterArchiveTestClasses(); // twice is harmless
    EXPECT_EQ(CRuntimeClass::FromName("CTestLeaf"), RUNTIME_CLASS(CTestLeaf));
    EXPECT_EQ(CRuntimeClass::FromName("CTestUnregistered"), nullptr);
    // The caller owns the new object, hence the unique_ptr.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CTestDerivedLeaf"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CTestDerivedLeaf));
    std::unique_ptr<CObject> dynamic(CRuntimeClass::CreateObject("CTestDynamic"));
    EXPECT_TRUE(dynamic);
    EXPECT_EQ(CRuntimeClass::CreateObject("CTestUnregistered"), nullptr);
    // Class names compare with case.
    EXPECT_EQ(CRuntimeClass::CreateObject("ctestleaf"), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
}
