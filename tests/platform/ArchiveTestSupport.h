#pragma once
// Helpers of the archive tests: writing through a storing archive into bytes, reading bytes back,
// and spelling out expected archives byte by byte.
#include "fuzz/ArchiveTestClasses.h"
#include "platform/base/CMemFile.h"
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

inline Bytes StoreArchive(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

inline void LoadArchive(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// Builds expected bytes: B(0xFF).W(0xFFFF).D(1).S("name")
struct ByteBuilder {
    Bytes bytes;
    ByteBuilder& B(BYTE b)
    {
        bytes.push_back(b);
        return *this;
    }
    ByteBuilder& W(WORD w) { return B(BYTE(w)).B(BYTE(w >> 8)); }
    ByteBuilder& D(DWORD d) { return W(WORD(d)).W(WORD(d >> 16)); }
    ByteBuilder& S(const std::string& s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // A new-class tag with its schema and name.
    ByteBuilder& NewClass(const std::string& name, WORD schema)
    {
        return W(0xFFFF).W(schema).W(WORD(name.size())).S(name);
    }
    operator Bytes() const { return bytes; }
};
