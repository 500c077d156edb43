#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

// Splits a GEDCOM place (jurisdictions from the smallest to the largest, separated by commas) into
// the library's ten place parts. With the header's PLAC FORM naming every jurisdiction of a place,
// the names decide; otherwise the first part is the city and the last the country, a third part
// from the end the county and a fourth the state... see kdfuncn/README.md.
class CGedcomPlace {
public:
    enum Part { Addressee, Detail, City, County, State, Country, Postal, Phone, LatLon, Temple, PartCount };
    using Parts = std::array<std::string, PartCount>;

    // The part each jurisdiction of a PLAC FORM fills, or an empty list when one is not understood.
    static std::vector<int> ParseForm(std::string_view form);
    // Fills parts Detail to Country from the place text; the other parts are left as they are.
    static void Split(std::string_view place, const std::vector<int>& form, Parts& parts);
    static const char* PartName(int part);
};
