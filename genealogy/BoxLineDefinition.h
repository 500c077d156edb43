#pragma once
// One box-line definition of the [database] section: which event a line of a person box shows, and
// how (a letter for plain definitions, a sequence of item codes for extended ones, or literal text).
#include "platform/base/CString.h"

class BoxLineDefinition {
public:
    static constexpr int maxItems = 10;

    int m_nGroup = 0; // tag type group of the event, used when m_nTagType is 0
    int m_nTagType = 0; // tag type id of the event; 0 to match by group
    int m_nItemCount = 0; // plain definitions keep their letter in item 0 with a count of 0
    CString m_sItems[maxItems];

    // An event matches when it has the definition's tag type, or, without one, its group.
    bool Matches(int tagType, int group) const { return m_nTagType != 0 ? tagType == m_nTagType : group == m_nGroup; }
};

// One of the five lists P, M, S, B and D: up to ten definitions, numbered 1 to m_nCount in the file.
class BoxLineList {
public:
    static constexpr int maxDefinitions = 10;

    int m_nCount = 0;
    BoxLineDefinition m_definitions[maxDefinitions];
};
