/*
 * Turns comma-separated place text into named parts in two steps. ParseForm first translates a
 * form such as "City, County, Country" into a list of part kinds, and Split then uses that list
 * for each place whose piece count matches it, or falls back on position. Both cut text with the
 * same comma splitter, so piece i of a place lines up with kind i of the form. Split appends to
 * the caller's parts and never clears them.
 */
#include "kdfuncn/CGedcomPlace.h"
#include "kdfuncn/GedcomText.h"

namespace {

// Gives at least one piece, even for empty text, and keeps empty pieces: "Paris,,France" yields
// three, so later pieces hold their position.
std::vector<std::string_view> SplitAtCommas(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const size_t length = comma == std::string_view::npos ? std::string_view::npos : comma - start;
        parts.push_back(TrimValue(text.substr(start, length)));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return parts;
}

bool AnyOf(const std::string& word, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (word == name)
            return true;
    return false;
}

// Values sent to one part are joined with ", " and empty ones leave no stray separator.
void Add(std::string& part, std::string_view value)
{
    if (value.empty())
        return;
    if (!part.empty())
        part += ", ";
    part += value;
}

} // namespace

const char* CGedcomPlace::PartName(int part)
{
    // The order must follow enum Part, whose value is the index; part must lie below PartCount.
    static const char* const names[PartCount] = { "{Addressee}", "{Detail}", "{City}", "{County}", "{State}",
        "{Country}", "{Postal}", "{Phone}", "{LatLon}", "{Temple}" };
    return names[part];
}

std::vector<int> CGedcomPlace::ParseForm(std::string_view form)
{
    std::vector<int> kinds;
    for (std::string_view name : SplitAtCommas(form)) {
        std::string word;
        // Case and separators are dropped before comparing, so "Postal Code" and "postal-code"
        // both become "postalcode".
        for (char c : name)
            if (c != ' ' && c != '-' && c != '_')
                word += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if (AnyOf(word, { "city", "town", "village", "parish", "municipality", "commune", "place", "hamlet",
                            "locality", "ville" }))
            kinds.push_back(City);
        else if (AnyOf(word, { "county", "district", "shire", "departement", "département", "arrondissement" }))
            kinds.push_back(County);
        else if (AnyOf(word, { "state", "province", "region", "région", "land" }))
            kinds.push_back(State);
        else if (AnyOf(word, { "country", "nation", "pays" }))
            kinds.push_back(Country);
        else if (AnyOf(word, { "postalcode", "postcode", "zip", "zipcode", "postal", "codepostal" }))
            kinds.push_back(Postal);
        else if (AnyOf(word, { "address", "street", "detail", "subdivision", "lieudit", "building", "farm" }))
            kinds.push_back(Detail);
        else
            return {};
    }
    // One kind per piece, in form order. A single unknown or empty name has already given up the
    // whole form, since a partial list would shift the later pieces.
    return kinds;
}

void CGedcomPlace::Split(std::string_view place, const std::vector<int>& form, Parts& parts)
{
    place = TrimValue(place);
    if (place.empty())
        return;
    const std::vector<std::string_view> pieces = SplitAtCommas(place);
    const size_t n = pieces.size();
    // An empty form never matches, as n is at least 1 here. Two pieces of the same kind are joined
    // in that part.
    if (form.size() == n) {
        for (size_t i = 0; i < n; ++i)
            Add(parts[form[i]], pieces[i]);
        return;
    }
    // Without a form: city first and country last; what lies between fills county, then state; more
    // than four parts put the leading ones into the detail.
    const size_t extra = n > 4 ? n - 4 : 0;
    for (size_t i = 0; i < extra; ++i)
        Add(parts[Detail], pieces[i]);
    // For "A, B, C, D, E", extra is 1: A goes to the detail, B to the city, E to the country, C to
    // the county and D to the state.
    Add(parts[City], pieces[extra]);
    if (n >= 2)
        Add(parts[Country], pieces[n - 1]);
    if (n >= 3)
        Add(parts[County], pieces[extra + 1]);
    if (n >= 4)
        Add(parts[State], pieces[extra + 2]);
}
