#pragma once
// Little-endian numbers in byte vectors, for tests that spell out file and archive formats byte by
// byte: the one writer and the one reader of the tests.
#include "platform/base/WinTypes.h"
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

// Writes the value's low `size` bytes at `at`, least significant first, growing the vector as needed.
inline void SetLittleEndian(Bytes& bytes, size_t at, uint64_t value, int size)
{
    if (bytes.size() < at + size_t(size))
        bytes.resize(at + size_t(size));
    for (int i = 0; i < size; ++i)
        bytes[at + size_t(i)] = BYTE(value >> (8 * i));
}

// The number held in `size` bytes at p, least significant first.
inline uint64_t GetLittleEndian(const BYTE* p, int size)
{
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

inline void PutU16(Bytes& bytes, WORD w) { SetLittleEndian(bytes, bytes.size(), w, 2); }
inline void PutU32(Bytes& bytes, DWORD d) { SetLittleEndian(bytes, bytes.size(), d, 4); }
inline void SetU16(Bytes& bytes, size_t at, WORD w) { SetLittleEndian(bytes, at, w, 2); }
inline void SetU32(Bytes& bytes, size_t at, DWORD d) { SetLittleEndian(bytes, at, d, 4); }
inline DWORD GetU32(const BYTE* p) { return DWORD(GetLittleEndian(p, 4)); }

// Builds expected bytes: ByteBuilder().B(0xFF).W(0xFFFF).D(1).S("name")
struct ByteBuilder {
    Bytes bytes;
    ByteBuilder& B(BYTE b)
    {
        bytes.push_back(b);
        return *this;
    }
    ByteBuilder& W(WORD w)
    {
        PutU16(bytes, w);
        return *this;
    }
    ByteBuilder& D(DWORD d)
    {
        PutU32(bytes, d);
        return *this;
    }
    // A float as its IEEE bits.
    ByteBuilder& F(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return D(bits);
    }
    ByteBuilder& S(const std::string& s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // An archive's new-class tag with its schema and name.
    ByteBuilder& NewClass(const std::string& name, WORD schema) { return W(0xFFFF).W(schema).W(WORD(name.size())).S(name); }
    operator Bytes() const { return bytes; }
};
