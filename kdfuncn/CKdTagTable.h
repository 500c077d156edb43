#pragma once
#include <string>
#include <string_view>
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
        size_t firstUse = 0; // of an underscore tag: where in the text its first event lies
    };

    CKdTagTable();

    int Count() const { return static_cast<int>(m_types.size()); }
    // The tag type with this id (1 to Count), or nullptr.
    const TagType* Get(int id) const;
    // The id of the tag type for a tag in an individual or family record, or 0 when it is no event.
    int Find(std::string_view tag, Use use) const;
    // A new type for an underscore tag that Find does not know, first used at that place in the text.
    int AddCustom(std::string_view tag, size_t firstUse);
    // The id of the partnership of a couple whose family has no marriage record.
    int Partnership() const { return m_partnership; }

private:
    // The slot of a tag: the one that holds its id, or the free one where it belongs.
    size_t SlotOf(std::string_view tag) const;
    void Index(int id);

    std::vector<TagType> m_types;
    std::vector<int> m_slots; // tag -> id, 0 free; a power of two in size, never more than half full
    int m_partnership = 0;
};
