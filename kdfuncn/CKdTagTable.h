#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The tag types of a database: one per GEDCOM event or attribute tag, numbered from 1 in table order.
// The groups: 1 attributes, 2 other events of a person, 3 church ordinances, 4 birth, 5 death,
// 6 marriage (and the partnership of a couple without a marriage record), 7 other events of a couple.
// Underscore tags with a date or place get a type of their own in group 2, after the built-in ones.
class CKdTagTable {
public:
    enum Use { Individual = 1, Family = 2 };
    struct TagType {
        std::string tag;
        int group = 0;
        std::string label, abbreviation;
        int use = 0;
    };

    CKdTagTable();

    int Count() const { return static_cast<int>(m_types.size()); }
    // The tag type with this id (1 to Count), or nullptr.
    const TagType* Get(int id) const;
    // The id of the tag type for a tag in an individual or family record, or 0 when it is no event.
    int Find(std::string_view tag, Use use) const;
    // The id for an underscore tag, made on first use.
    int FindOrAddCustom(std::string_view tag);
    // The id of the partnership of a couple whose family has no marriage record.
    int Partnership() const { return m_partnership; }

private:
    // Looked up with the tag views of the file, without making a string of each.
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view tag) const { return std::hash<std::string_view>()(tag); }
    };

    std::vector<TagType> m_types;
    std::unordered_map<std::string, int, TagHash, std::equal_to<>> m_byTag;   // tag -> id
    int m_partnership = 0;
};
