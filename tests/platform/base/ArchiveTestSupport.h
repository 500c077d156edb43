#pragma once
// Helpers of the archive tests: spelling out expected archives byte by byte.
#include "fuzz/ArchiveTestClasses.h"
#include "tests/support/ArchiveBytes.h"
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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
