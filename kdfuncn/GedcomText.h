#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A GEDCOM value without the blanks and the line breaks (from joined CONT lines) around it.
inline std::string_view TrimValue(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The record a pointer value like @F12@ names, or an empty text when the value is no pointer.
inline std::string_view PointerValue(std::string_view value)
{
    value = TrimValue(value);
    if (value.size() > 2 && value.front() == '@' && value.back() == '@')
        return value.substr(1, value.size() - 2);
    return {};
}

// The text with ASCII capitals made small, for values compared without case.
inline std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

// A hash of a short text (a tag, a record reference) for the tables that look them up: a byte at a
// time, an exclusive or and a multiply (FNV-1a), then the bits mixed so that the low ones serve too.
inline uint32_t HashText(std::string_view text)
{
    uint32_t h = 2166136261u;
    for (const char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    return h ^ (h >> 15);
}
