#pragma once
// Small serializable classes that exercise the archive: shared by the archive's tests and its fuzz
// target, so the fuzzer's seeds are archives the tests write. One source file of each program defines
// KEL_ARCHIVE_TEST_CLASSES_IMPLEMENT before including this header, to get the runtime-class records.
//
// A damaged file can share any object between any holders, so these objects own nothing: every live
// one is listed, and DeleteTestObjects frees what remains after a test.
#include "platform/base/CArchive.h"
#include <unordered_set>
#include <vector>

class CTestObject : public CObject {
public:
    CTestObject() { Live().insert(this); }
    ~CTestObject() override { Live().erase(this); }
    static std::unordered_set<CTestObject*>& Live()
    {
        static std::unordered_set<CTestObject*> live;
        return live;
    }
};

inline void DeleteTestObjects()
{
    while (!CTestObject::Live().empty())
        delete *CTestObject::Live().begin();
}

// A value with a fixed schema (1).
class CTestLeaf : public CTestObject {
    DECLARE_SERIAL(CTestLeaf)
public:
    CTestLeaf() = default;
    CTestLeaf(int value, const CString& text) : m_nValue(value), m_strText(text) { }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nValue << m_strText;
        else
            ar >> m_nValue >> m_strText;
    }
    int m_nValue = 0;
    CString m_strText;
};

class CTestDerivedLeaf : public CTestLeaf {
    DECLARE_SERIAL(CTestDerivedLeaf)
public:
    CTestDerivedLeaf() = default;
    CTestDerivedLeaf(int value, const CString& text) : CTestLeaf(value, text) { }
};

// Versionable (schema 0x80000002): two leaves that may be one object.
class CTestPair : public CTestObject {
    DECLARE_SERIAL(CTestPair)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_pFirst << m_pSecond;
        } else {
            m_nLoadedSchema = ar.GetObjectSchema();
            ar >> m_pFirst >> m_pSecond;
        }
    }
    CTestLeaf* m_pFirst = nullptr;
    CTestLeaf* m_pSecond = nullptr;
    UINT m_nLoadedSchema = 0;
};

// A counted list of objects of any class.
class CTestList : public CTestObject {
    DECLARE_SERIAL(CTestList)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(m_items.size());
            for (CObject* item : m_items)
                ar << item;
        } else {
            DWORD_PTR count = ar.ReadCount();
            for (DWORD_PTR i = 0; i < count; ++i) {
                CObject* item = nullptr;
                ar >> item;
                m_items.push_back(item);
            }
        }
    }
    std::vector<CObject*> m_items;
};

// Not a leaf: stored where a leaf is required it must be refused.
class CTestOther : public CTestObject {
    DECLARE_SERIAL(CTestOther)
};

// Creatable by name but not serializable.
class CTestDynamic : public CTestObject {
    DECLARE_DYNCREATE(CTestDynamic)
};

// Never registered.
class CTestUnregistered : public CTestObject {
    DECLARE_SERIAL(CTestUnregistered)
};

// Holds one object alone, as an owner that deletes it through a plain pointer does.
class CTestHolder : public CTestObject {
    DECLARE_SERIAL(CTestHolder)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_pHeld;
        else
            m_pHeld = ar.ReadOwnedObject(nullptr);
    }
    CObject* m_pHeld = nullptr;
};

// Reads a list but survives its failure, then reads one more object (a caller that catches inside
// its own record).
class CTestCatcher : public CTestObject {
    DECLARE_SERIAL(CTestCatcher)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            return;
        try {
            CTestList* list = nullptr;
            ar >> list;
        } catch (CArchiveException&) {
            m_bFailed = true;
        }
        ar >> m_pAfter;
    }
    bool m_bFailed = false;
    CObject* m_pAfter = nullptr;
};

inline void RegisterArchiveTestClasses()
{
    AfxRegisterClass(RUNTIME_CLASS(CTestLeaf));
    AfxRegisterClass(RUNTIME_CLASS(CTestDerivedLeaf));
    AfxRegisterClass(RUNTIME_CLASS(CTestPair));
    AfxRegisterClass(RUNTIME_CLASS(CTestList));
    AfxRegisterClass(RUNTIME_CLASS(CTestOther));
    AfxRegisterClass(RUNTIME_CLASS(CTestDynamic));
    AfxRegisterClass(RUNTIME_CLASS(CTestCatcher));
    AfxRegisterClass(RUNTIME_CLASS(CTestHolder));
}

#ifdef KEL_ARCHIVE_TEST_CLASSES_IMPLEMENT
IMPLEMENT_SERIAL(CTestLeaf, CObject, 1)
IMPLEMENT_SERIAL(CTestDerivedLeaf, CTestLeaf, 1)
IMPLEMENT_SERIAL(CTestPair, CObject, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_SERIAL(CTestList, CObject, 0)
IMPLEMENT_SERIAL(CTestOther, CObject, 0)
IMPLEMENT_DYNCREATE(CTestDynamic, CObject)
IMPLEMENT_SERIAL(CTestUnregistered, CObject, 0)
IMPLEMENT_SERIAL(CTestCatcher, CObject, 0)
IMPLEMENT_SERIAL(CTestHolder, CObject, 0)
#endif
