#pragma once
// A generated database of one large family, for runs that lay out thousands of boxes in one row.
#include <string>

// A couple and their n children, each child born on a day of its own.
inline std::string LargeFamilyGedcom(int n)
{
    std::string ged = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
                      "0 @I1@ INDI\n1 NAME Adam /Large/\n1 SEX M\n1 FAMS @F1@\n"
                      "0 @I2@ INDI\n1 NAME Eve /Large/\n1 SEX F\n1 FAMS @F1@\n";
    std::string family = "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n";
    for (int i = 3; i < n + 3; ++i) {
        const std::string id = std::to_string(i);
        ged += "0 @I" + id + "@ INDI\n1 NAME Child" + id + " /Large/\n1 SEX " + (i % 2 ? "M" : "F")
            + "\n1 BIRT\n2 DATE " + std::to_string(1 + i % 28) + " JAN " + std::to_string(1800 + i % 100)
            + "\n1 FAMC @F1@\n";
        family += "1 CHIL @I" + id + "@\n";
    }
    return ged + family + "0 TRLR\n";
}
