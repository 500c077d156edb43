#pragma once
// The generated GEDCOM database the open benchmarks read: a family tree of couples, each with two
// children who marry into the next couples. Every person has a name with its parts, a sourced birth, a
// death, an occupation with a two-line note, and family links.
#include <ostream>

inline void WriteGeneratedGedcom(std::ostream& out, int individuals)
{
    static const char* const months[]
        = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC" };
    static const char* const places[] = { "Ely, Cambridgeshire, England", "Leeds, Yorkshire, England",
        "Boston, Suffolk, Massachusetts, USA", "Toronto, Ontario, Canada" };
    out << "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
    for (int i = 1; i <= individuals; ++i) {
        const int year = 1500 + i / 200;
        out << "0 @I" << i << "@ INDI\n1 NAME Given" << i % 977 << " Middle /Surname" << i % 1499 << "/\n";
        out << "2 GIVN Given" << i % 977 << " Middle\n2 SURN Surname" << i % 1499 << "\n";
        out << "1 SEX " << (i % 2 ? 'M' : 'F') << "\n1 BIRT\n2 DATE " << 1 + i % 28 << ' ' << months[i % 12] << ' '
            << year << "\n2 PLAC " << places[i % 4] << "\n2 SOUR @S1@\n3 QUAY 2\n";
        out << "1 DEAT\n2 DATE ABT " << year + 60 << "\n2 PLAC " << places[(i + 1) % 4] << "\n";
        out << "1 OCCU Farmer\n2 NOTE Worked the land\n3 CONT for many years.\n";
        const int couple = (i - 1) / 2 + 1;
        out << "1 FAMS @F" << couple << "@\n";
        if (couple > 2)
            out << "1 FAMC @F" << couple / 2 << "@\n";
    }
    for (int f = 1; f <= individuals / 2; ++f) {
        out << "0 @F" << f << "@ FAM\n1 HUSB @I" << 2 * f - 1 << "@\n1 WIFE @I" << 2 * f << "@\n";
        for (int c = 4 * f - 1; c <= 4 * f && c <= individuals; ++c)
            if (c > 4)
                out << "1 CHIL @I" << c << "@\n";
        out << "1 MARR\n2 DATE " << 1520 + f / 100 << "\n2 PLAC " << places[f % 4] << "\n";
    }
    out << "0 @S1@ SOUR\n1 TITL Registers\n0 TRLR\n";
}
