#pragma once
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
