/*
 * Turns a list of small families into a GEDCOM file and a command file that names it, both written
 * to a temporary folder when the fixture is constructed. Open then reads the database path back
 * from the parsed command file and opens the database at the start person. The fixture owns
 * folder, parser and database, so it has to outlive every pointer it hands out.
 */
#include "tests/charts/waterfall/DescendantFamily.h"

#include <map>

namespace {

std::string Ref(char kind, int n) { return "@" + std::string(1, kind) + std::to_string(n) + "@"; }

std::string Gedcom(const std::vector<FamilyRecord>& families, std::set<int> women)
{
    // Collected before any record is written, because a person's record lists all their families.
    // The map's keys also decide who exists: only people named in some family get a record, in
    // ascending number.
    std::map<int, std::string> links; // person → FAMS and FAMC lines
    for (size_t f = 0; f < families.size(); ++f) {
        const FamilyRecord& family = families[f];
        const std::string ref = Ref('F', int(f) + 1);
        for (int spouse : { family.husband, family.wife })
            if (spouse)
                links[spouse] += "1 FAMS " + ref + "\n";
        for (int child : family.children)
            links[child] += "1 FAMC " + ref + "\n";
        if (family.wife)
            women.insert(family.wife);
    }
    std::string text = "0 HEAD\n1 CHAR UTF-8\n";
    for (const auto& [person, lines] : links)
        text += "0 " + Ref('I', person) + " INDI\n1 NAME Person" + std::to_string(person) + " /Test/\n1 SEX "
            + (women.count(person) ? "F" : "M") + "\n1 BIRT\n2 DATE " + std::to_string(1800 + person) + "\n" + lines;
    for (size_t f = 0; f < families.size(); ++f) {
        const FamilyRecord& family = families[f];
        text += "0 " + Ref('F', int(f) + 1) + " FAM\n";
        if (family.husband)
            text += "1 HUSB " + Ref('I', family.husband) + "\n";
        if (family.wife)
            text += "1 WIFE " + Ref('I', family.wife) + "\n";
        for (int child : family.children)
            text += "1 CHIL " + Ref('I', child) + "\n";
    }
    return text + "0 TRLR\n";
}

} // namespace

FamilyRecord Children(int husband, int wife, int first, int count)
{
    FamilyRecord family { husband, wife, {} };
    for (int i = 0; i < count; ++i)
        family.children.push_back(first + i);
    return family;
}

DescendantFamily::DescendantFamily(const std::vector<FamilyRecord>& families, int startPerson,
    const std::string& sections, const std::string& databaseKeys, const std::set<int>& women)
    : m_startPerson(startPerson)
{
    std::string file = m_folder.Write("family.ged", Gedcom(families, women));
    // `databaseKeys` goes in before `sections`, so its lines still fall under [database].
    m_parser = std::make_unique<CCommandParser>(
        m_folder
            .Write("chart.klc",
                "[database]\nfile=" + file + "\nstartperson=" + std::to_string(startPerson) + "\n" + databaseKeys + "\n"
                    + sections + "\n")
            .c_str());
}

CDataBase* DescendantFamily::Open()
{
    // Each call replaces the database, so a pointer from an earlier call no longer holds.
    m_db = std::make_unique<CDataBase>(CDataBase::DatabasePath(*m_parser));
    if (!m_db->Open(m_startPerson))
        return nullptr;
    m_db->LoadSettings(*m_parser);
    if (!m_db->ReadIndividual(m_startPerson))
        return nullptr;
    return m_db.get();
}
