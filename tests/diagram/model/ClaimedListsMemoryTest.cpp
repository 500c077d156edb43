// The counts in records are claims the bytes after them may not keep: a list read from a record takes
// memory by the elements it reads, so that claims in records nested inside one another's lists never
// add up to more than the file holds.
#include "diagram/model/ODClassRegistry.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LittleEndian.h"
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

constexpr DWORD kClaimed = 524288; // the elements each list claims: 1 MB of null references

// Spells records out byte by byte, numbering classes and objects as the archive does.
class RecordBytes {
public:
    // The tag of a new object of the class: the class itself the first time, then its number.
    RecordBytes& New(const std::string& className, WORD schema)
    {
        auto [it, bFresh] = m_classes.try_emplace(className, m_nNext);
        if (bFresh) {
            m_out.NewClass(className, schema);
            ++m_nNext;
        } else {
            m_out.W(WORD(0x8000 | it->second));
        }
        ++m_nNext; // the object
        return *this;
    }
    RecordBytes& W(WORD w)
    {
        m_out.W(w);
        return *this;
    }
    RecordBytes& D(DWORD d)
    {
        m_out.D(d);
        return *this;
    }
    RecordBytes& Nulls(DWORD n)
    {
        m_out.bytes.resize(m_out.bytes.size() + size_t(n) * 2);
        return *this;
    }
    // A plain component's record up to its property count: schema, id, bounds, no transform.
    RecordBytes& ComponentStart() { return D(2).D(0).D(0).D(0).D(100).D(100).W(0); }
    // ... and on to its child count, without properties; its children are to follow.
    RecordBytes& ComponentHead(DWORD nChildren) { return ComponentStart().D(0).D(nChildren); }
    RecordBytes& LeafComponent() { return New("CODComponent", 2).ComponentHead(0).W(0); }
    // A round port, its children to follow (then its attached object).
    RecordBytes& PortHead(DWORD nChildren)
    {
        return New("CODCirclePort", 1).D(1).D(4).D(1).D(0).D(1).D(0).ComponentHead(nChildren);
    }
    RecordBytes& LeafPort() { return PortHead(0).W(0); }
    // A symbol's record up to its port count: no labels.
    RecordBytes& SymbolHead(DWORD nPorts) { return New("CODSymbolComponent", 2).D(0xFFFFFFFF).D(2).D(0).D(nPorts); }
    const Bytes& Out() const { return m_out.bytes; }

private:
    ByteBuilder m_out;
    std::map<std::string, DWORD> m_classes;
    DWORD m_nNext = 1;
};

// Plain components nested `depth` deep, each claiming kClaimed children: a small child first, then the
// next level; the innermost's other children are null references, up to the end of the bytes.
Bytes NestedChildren(int depth)
{
    RecordBytes r;
    for (int i = 0; i < depth; ++i)
        r.New("CODComponent", 2).ComponentHead(kClaimed).LeafComponent();
    return r.Nulls(kClaimed - 1).Out();
}

// Symbols nested through their ports: each claims kClaimed ports, a small one first, then one whose
// child is the next level.
Bytes NestedPorts(int depth)
{
    RecordBytes r;
    for (int i = 0; i < depth; ++i)
        r.SymbolHead(kClaimed).LeafPort().PortHead(1);
    return r.SymbolHead(kClaimed).LeafPort().Nulls(kClaimed - 1).Out();
}

// Symbols nested through their connections: each claims kClaimed connections, an empty one first, then
// one whose first port's child is the next level.
Bytes NestedConnections(int depth)
{
    RecordBytes r;
    auto symbol = [&r] { r.SymbolHead(0).LeafPort().D(kClaimed).New("CODConnection", 0).W(0).W(0).D(0); };
    for (int i = 0; i < depth; ++i) {
        symbol();
        r.New("CODConnection", 0).PortHead(1);
    }
    symbol();
    return r.Nulls(kClaimed - 1).Out();
}

// A component claiming kClaimed properties, every one a null reference.
Bytes NullProperties()
{
    RecordBytes r;
    r.New("CODComponent", 2).ComponentStart().D(kClaimed).Nulls(kClaimed).D(0).W(0);
    return r.Out();
}

} // namespace

TEST(ClaimedLists, TakeMemoryInProportionToTheBytesRead)
{
    ODRegisterDiagramClasses();
    struct Row {
        const char* name;
        Bytes bytes;
    };
    const Row rows[] = {
        { "components nested 990 deep, each claiming half a million children", NestedChildren(990) },
        { "the same one level deep", NestedChildren(1) },
        { "symbols nested 990 deep through their ports, each claiming half a million", NestedPorts(990) },
        { "symbols nested 990 deep through their connections, each claiming half a million",
            NestedConnections(990) },
        { "a component claiming half a million properties, all null", NullProperties() },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AllocationCounter counter;
        CMemFile file(const_cast<BYTE*>(row.bytes.data()), UINT(row.bytes.size()));
        try {
            CArchive ar(&file, CArchive::load);
            delete ar.ReadObject(nullptr);
            ar.Close();
        } catch (CArchiveException&) {
            // Most of them end before their claims are kept; the memory is what counts.
        }
        EXPECT_LE(counter.BytesAsked(), row.bytes.size() * 2)
            << counter.BytesAsked() << " bytes asked for " << row.bytes.size() << " bytes read";
    }
}
