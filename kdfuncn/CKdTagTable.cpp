/*
 * Keeps the tag types in one vector, where an id is the position plus one, and finds them by tag
 * through a hash table of ids. The constructor fills both from the fixed rows below, and AddCustom
 * extends both later. A type must be in the vector before it is indexed, because the slots hold
 * only ids and the tags are read back from the vector. Types are never removed, so an id keeps its
 * meaning.
 */
#include "kdfuncn/CKdTagTable.h"

#include "kdfuncn/GedcomText.h"

namespace {

struct BuiltIn {
    const char* tag;
    int group;
    const char* label;
    const char* abbreviation;
    int use;
};

constexpr int I = CKdTagTable::Individual;
constexpr int F = CKdTagTable::Family;

// The row order sets the ids, BIRT 1, CHR 2, up to MARR 7, so inserting or moving a row renumbers
// those after it.
const BuiltIn kBuiltIns[] = {
    { "BIRT", 4, "Birth", "b.", I },
    { "CHR", 4, "Christening", "chr.", I },
    { "BAPM", 4, "Baptism", "bap.", I },
    { "DEAT", 5, "Death", "d.", I },
    { "BURI", 5, "Burial", "bur.", I },
    { "CREM", 5, "Cremation", "crem.", I },
    { "MARR", 6, "Marriage", "m.", F },
    { "", 6, "Partnership", "p.", 0 },
    { "ENGA", 7, "Engagement", "eng.", F },
    { "MARB", 7, "Marriage banns", "banns", F },
    { "MARC", 7, "Marriage contract", "m.c.", F },
    { "MARL", 7, "Marriage licence", "m.l.", F },
    { "MARS", 7, "Marriage settlement", "m.s.", F },
    { "DIV", 7, "Divorce", "div.", F },
    { "DIVF", 7, "Divorce filed", "div.f.", F },
    { "ANUL", 7, "Annulment", "ann.", F },
    { "ADOP", 2, "Adoption", "adop.", I },
    { "BARM", 2, "Bar mitzvah", "barm.", I },
    { "BASM", 2, "Bas mitzvah", "basm.", I },
    { "BLES", 2, "Blessing", "bles.", I },
    { "CHRA", 2, "Adult christening", "chra.", I },
    { "CONF", 2, "Confirmation", "conf.", I },
    { "FCOM", 2, "First communion", "fcom.", I },
    { "ORDN", 2, "Ordination", "ord.", I },
    { "NATU", 2, "Naturalization", "nat.", I },
    { "EMIG", 2, "Emigration", "emig.", I },
    { "IMMI", 2, "Immigration", "imm.", I },
    { "CENS", 2, "Census", "cens.", I | F },
    { "PROB", 2, "Probate", "prob.", I },
    { "WILL", 2, "Will", "will", I },
    { "GRAD", 2, "Graduation", "grad.", I },
    { "RETI", 2, "Retirement", "ret.", I },
    { "EVEN", 2, "Event", "ev.", I | F },
    { "CAST", 1, "Caste", "caste", I },
    { "DSCR", 1, "Description", "descr.", I },
    { "EDUC", 1, "Education", "educ.", I },
    { "IDNO", 1, "Identity number", "id.", I },
    { "NATI", 1, "Nationality", "nati.", I },
    { "NCHI", 1, "Number of children", "chil.", I | F },
    { "NMR", 1, "Number of marriages", "marr.", I },
    { "OCCU", 1, "Occupation", "occ.", I },
    { "PROP", 1, "Property", "prop.", I },
    { "RELI", 1, "Religion", "rel.", I },
    { "RESI", 1, "Residence", "res.", I | F },
    { "SSN", 1, "Social security number", "ssn.", I },
    { "TITL", 1, "Title", "title", I },
    { "FACT", 1, "Fact", "fact", I },
    { "BAPL", 3, "LDS baptism", "bapl.", I },
    { "CONL", 3, "LDS confirmation", "conl.", I },
    { "ENDL", 3, "LDS endowment", "endl.", I },
    { "SLGC", 3, "LDS child sealing", "slgc.", I },
    { "SLGS", 3, "LDS spouse sealing", "slgs.", F },
};

} // namespace

CKdTagTable::CKdTagTable()
    : m_slots(128, 0)
{
    for (const BuiltIn& b : kBuiltIns) {
        m_types.push_back({ b.tag, b.group, b.label, b.abbreviation, b.use });
        // A row without a tag gets an id but no slot, so Find cannot return it.
        if (b.tag[0] == '\0')
            m_partnership = Count();
        else
            Index(Count());
    }
}

size_t CKdTagTable::SlotOf(std::string_view tag) const
{
    const size_t mask = m_slots.size() - 1;
    // Probing goes on to the next slot, from the last back to 0, and ends because at least half
    // the slots are free.
    size_t slot = HashText(tag) & mask;
    while (m_slots[slot] != 0 && m_types[m_slots[slot] - 1].tag != tag)
        slot = (slot + 1) & mask;
    return slot;
}

void CKdTagTable::Index(int id)
{
    // With 128 slots, id 64 still fits and id 65 doubles them to 256; the mask changes with the
    // size, so the earlier ids are all placed again.
    if (static_cast<size_t>(id) * 2 > m_slots.size()) {
        m_slots.assign(m_slots.size() * 2, 0);
        for (int known = 1; known < id; ++known)
            if (known != m_partnership)
                m_slots[SlotOf(m_types[known - 1].tag)] = known;
    }
    m_slots[SlotOf(m_types[id - 1].tag)] = id;
}

const CKdTagTable::TagType* CKdTagTable::Get(int id) const
{
    if (id < 1 || id > Count())
        return nullptr;
    return &m_types[id - 1];
}

int CKdTagTable::Find(std::string_view tag, Use use) const
{
    const int id = m_slots[SlotOf(tag)];
    // A tag known only for the other kind of record also gives 0, as DIV does for an individual.
    if (id == 0 || !(m_types[id - 1].use & use))
        return 0;
    return id;
}

// Adding to the vector may move its elements, so a pointer from Get must not be kept across this
// call.
int CKdTagTable::AddCustom(std::string_view tag, size_t firstUse)
{
    m_types.push_back({ std::string(tag), 2, std::string(tag), std::string(tag), Individual | Family, firstUse });
    Index(Count());
    return Count();
}
