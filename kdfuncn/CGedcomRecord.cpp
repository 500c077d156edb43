/*
 * Finds children in a flat list of nodes, where the tree exists only as level numbers in file
 * order. Child walks the direct children through NextAtLevel, and ChildValue builds on Child.
 */
#include "kdfuncn/CGedcomRecord.h"

namespace {

// Tags are short and mostly differ in their first letter, which spares most comparisons a call.
bool SameTag(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}

} // namespace

size_t CGedcomRecord::NextAtLevel(size_t parent, size_t from) const
{
    const int level = m_nodes[parent].level + 1;
    for (size_t j = from; j < m_count; ++j) {
        // A node at the parent's level or above closes its subtree; deeper nodes are grandchildren
        // and are stepped over.
        if (m_nodes[j].level < level)
            return npos;
        if (m_nodes[j].level == level)
            return j;
    }
    return npos;
}

size_t CGedcomRecord::Child(size_t i, std::string_view tag) const
{
    for (size_t c = FirstChild(i); c != npos; c = NextChild(i, c))
        if (SameTag(m_nodes[c].tag, tag))
            return c;
    return npos;
}

std::string_view CGedcomRecord::ChildValue(size_t i, std::string_view tag) const
{
    const size_t c = Child(i, tag);
    return c == npos ? std::string_view() : m_nodes[c].Value();
}
