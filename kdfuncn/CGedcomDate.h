#pragma once
#include <string>
#include <string_view>

// Turns a GEDCOM date into the library's date text: "YYYY/MM/DD" with zeros for unknown parts,
// "0000/00/00" for none, and a qualifier prefix for an inexact date: "Circa:" (ABT), "Say:" (EST, CAL),
// "Before:" (BEF, TO), "After:" (AFT, FROM), "Between:" (BET .. AND) and "From-To:" (FROM .. TO), the
// last two with the second date after a '-'. A date phrase, a date before Christ, a calendar other than
// the Gregorian and Julian ones, and any text that is no date become "Irreg:" and the text.
class CGedcomDate {
public:
    struct Result {
        std::string text;   // the date text described above
        std::string sort;   // "YYYY/MM/DD" of the first date; "0000/00/00" when there is none
        int year = 0;       // the year of the first date, 0 when there is none
    };

    static Result Convert(std::string_view gedcom);

private:
    struct Simple {
        int year = 0, month = 0, day = 0;
    };
    static bool ParseSimple(std::string_view text, Simple& date);
    static std::string Format(const Simple& date);
};
