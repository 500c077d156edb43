#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One line of a GEDCOM record after its CONC and CONT lines are joined into it.
struct CGedcomNode {
    int level = 0;               // relative to the record's level-0 line
    std::string_view xref;       // without the '@' signs; set on record lines only
    std::string_view tag;
    std::string_view raw;        // the value as the line holds it
    std::string joined; // the value with '@@' undone and CONC/CONT applied, when useJoined
    bool useJoined = false;

    std::string_view Value() const { return useJoined ? std::string_view(joined) : raw; }
};

// A level-0 record and its lines in file order. The node storage is kept between records so that
// reading a large file does not allocate per line.
class CGedcomRecord {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    size_t Count() const { return m_count; }
    const CGedcomNode& Node(size_t i) const { return m_nodes[i]; }
    CGedcomNode& Node(size_t i) { return m_nodes[i]; }
    const CGedcomNode& Root() const { return m_nodes[0]; }

    // The direct children of node i: iterate with FirstChild and NextChild; npos ends.
    size_t FirstChild(size_t i) const { return NextAtLevel(i, i + 1); }
    size_t NextChild(size_t parent, size_t child) const { return NextAtLevel(parent, child + 1); }
    // The first direct child of node i with the tag, or npos.
    size_t Child(size_t i, std::string_view tag) const;
    // The value of that child, or an empty text.
    std::string_view ChildValue(size_t i, std::string_view tag) const;

    void Clear() { m_count = 0; }
    // The next node, its value not joined; its other fields are the caller's to set.
    CGedcomNode& Append()
    {
        if (m_count == m_nodes.size())
            m_nodes.emplace_back();
        CGedcomNode& node = m_nodes[m_count++];
        node.useJoined = false;
        return node;
    }

private:
    size_t NextAtLevel(size_t parent, size_t from) const;

    std::vector<CGedcomNode> m_nodes;
    size_t m_count = 0;
};
