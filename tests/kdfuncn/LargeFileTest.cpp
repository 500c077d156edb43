// A file of several megabytes takes the library's large-block storage, which small files never reach.
#include "tests/kdfuncn/KdLibrary.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Couples with two children each, so that every person has names, events and relatives.
std::string GenerateFamilies(int families)
{
    std::string text = "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n";
    for (int f = 1; f <= families; ++f) {
        const int father = 4 * f - 3, mother = father + 1, son = father + 2, daughter = father + 3;
        const std::string year = std::to_string(1700 + f % 250);
        for (int id : { father, mother, son, daughter }) {
            const bool male = id == father || id == son;
            text += "0 @I" + std::to_string(id) + "@ INDI\n1 NAME Given" + std::to_string(id) + " /Surname"
                + std::to_string(f % 97) + "/\n1 SEX " + (male ? "M" : "F") + "\n1 BIRT\n2 DATE 12 MAR " + year
                + "\n2 PLAC Town" + std::to_string(id % 50) + ", County, Country\n1 NOTE A note that makes the"
                + " file a little larger, as real notes do.\n";
            text += (id == son || id == daughter) ? "1 FAMC @F" + std::to_string(f) + "@\n"
                                                  : "1 FAMS @F" + std::to_string(f) + "@\n";
        }
        text += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + std::to_string(father) + "@\n1 WIFE @I"
            + std::to_string(mother) + "@\n1 CHIL @I" + std::to_string(son) + "@\n1 CHIL @I"
            + std::to_string(daughter) + "@\n1 MARR\n2 DATE " + year + "\n";
    }
    return text + "0 TRLR\n";
}

TEST(LargeFile, OpensAndWalksEveryPerson)
{
    ASSERT_LIBRARY();
    CKdLibrary& kd = CKdLibrary::Get();
    const int families = 5000;
    const std::string text = GenerateFamilies(families);
    ASSERT_GT(text.size(), 4u * 1024 * 1024);
    std::string message;
    ASSERT_EQ(kd.OpenText(text, &message), 0) << message;
    ASSERT_EQ(kd.Init(KD_BUFFER_SIZE).answer, 0);
    EXPECT_EQ(Field(kd.Indiv(0).data, 0), std::to_string(4 * families));

    for (int id : { 1, 4 * families / 2 + 3, 4 * families }) {
        SCOPED_TRACE(id);
        const KdAnswer person = kd.Indiv(id);
        ASSERT_EQ(person.answer, 0) << person.message;
        EXPECT_EQ(Piece(Field(kd.Name(1).data, 0), "{Given}"), "Given" + std::to_string(id));
        EXPECT_FALSE(kd.Walk(&CKdLibrary::Event, 1).empty());
    }
    const KdAnswer son = kd.Indiv(4 * families - 1);
    EXPECT_EQ(Field(son.data, 5), std::to_string(4 * families - 3));
    EXPECT_EQ(Field(son.data, 7), std::to_string(4 * families - 2));
    kd.Close();
}

} // namespace
