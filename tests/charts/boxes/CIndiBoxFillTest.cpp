// Person boxes filled for chart slots from real GEDCOM files through the database library: the lines
// of the slot's kind, the person data kept as properties, made-up partners and generation colours.
#include "charts/boxes/CIndiBox.h"
#include "charts/boxes/IndiBoxParts.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/properties/CODIntValueProperty.h"
#include "diagram/properties/CODStringProperty.h"
#include "genealogy/CGeneItem.h"
#include "platform/image/SECJpeg.h"
#include "tests/genealogy/DataBaseFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFolders.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A database on a GEDCOM file of the shared test data, opened as a chart build opens it.
class SharedDataBase {
public:
    // The result of opening is only stored, because a fatal test assertion cannot be used in a
    // constructor. Each test asserts Opened() itself before it fills a box.
    SharedDataBase(const std::string& relative, const std::string& settings, int startPerson)
        : m_file(settings, SharedDataFile(relative), startPerson)
        , m_db(CDataBase::DatabasePath(m_file.Parser()))
    {
        m_opened = m_db.Open(startPerson);
        m_db.LoadSettings(m_file.Parser());
        m_db.ClearMemoLimit();
        m_db.ReadIndividual(startPerson);
    }
    CDataBase& operator*() { return m_db; }
    bool Opened() const { return m_opened; }

private:
    // Declared before the database, since members are built in this order and the database path is
    // taken from this file's parser.
    CommandFile m_file;
    CDataBase m_db;
    bool m_opened = false;
};

std::vector<CString> LineTexts(CIndiBox& box)
{
    std::vector<CString> texts;
    for (int i = 0; i < box.GetChildCount(); ++i) {
        // The children also include parts that are not text, such as the main box, and the cast
        // skips them. The texts keep the order of the children.
        if (auto* pText = dynamic_cast<CODTextComponent*>(box.GetChild(i)))
            texts.push_back(pText->GetText());
    }
    return texts;
}

int IntProp(CIndiBox& box, int nId)
{
    auto* pProp = dynamic_cast<CODIntValueProperty*>(box.FindProperty(nId));
    // A missing property gives -999, which no test here expects, so it cannot pass for a real
    // value such as 0, -2 or the made-up person -5.
    return pProp ? pProp->GetInt() : -999;
}

const std::string kSample = "gedcom/gedcom-org-555/555SAMPLE.GED";

} // namespace

TEST(IndiBoxFill, SlotsOfARealFileGetTheirPersonsLinesAndData)
{
    SKIP_WITHOUT_SHARED_DATA("gedcom");
    struct Row {
        const char* name;
        int person;
        char kind;
        int generation, sign;
        std::vector<CString> lines;
    };
    // The name comes first without a setting of its own. The P row then has one detail line from
    // LP1, the S rows up to two from LS1 and LS2. Mary Ann Wilson shows only her birth, so a
    // detail without data leaves no line.
    const Row rows[] = {
        { "start person of an ancestor chart", 3, 'P', 1, 1, { "Joe Williams", "b. 1861" } },
        { "a parent", 1, 'S', 2, 1, { "Robert Eugene Williams", "b. 1822", "d. 1905" } },
        { "a descendant chart counts down", 2, 'S', 2, -1, { "Mary Ann Wilson", "b. 1828" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SharedDataBase db(kSample, "DateFormat=21\nLP1=4 0 D\nLS1=4 0 D\nLS2=5 0 D\n", row.person);
        ASSERT_TRUE(db.Opened());
        // The box settings are shared by all boxes, so without this a row would start from what an
        // earlier row or test left behind.
        CIndiBox::ResetSettings();
        CIndiBox box;
        // The 7 is the slot's sequence number and comes back below as INDI_PROP_SEQUENCE.
        CGeneItem slot(row.generation, 1, 7, row.person, 0, row.kind, nullptr, 0, 0);
        // The parents' numbers are set on the slot by hand, so finding 11 and 12 in the box shows
        // that they come from the slot and not from the GEDCOM file.
        slot.m_nFatherId = 11;
        slot.m_nMotherId = 12;
        ASSERT_TRUE(box.FillFromDatabase(&slot, &*db, row.sign));
        EXPECT_EQ(LineTexts(box), row.lines);
        EXPECT_EQ(box.GetType(), row.lines[0]);
        EXPECT_EQ(IntProp(box, INDI_PROP_PERSON_ID), row.person);
        // The sign gives the direction of the chart: generation 2 with sign -1 is kept as -2.
        EXPECT_EQ(IntProp(box, INDI_PROP_GENERATION), row.generation * row.sign);
        EXPECT_EQ(IntProp(box, INDI_PROP_SEQUENCE), 7);
        EXPECT_EQ(IntProp(box, INDI_PROP_FATHER_ID), 11);
        EXPECT_EQ(IntProp(box, INDI_PROP_MOTHER_ID), 12);
        EXPECT_EQ(IntProp(box, INDI_PROP_MIN_BOX_HEIGHT), 0);
        ASSERT_NE(box.FindProperty(INDI_PROP_REFERENCE), nullptr);
        EXPECT_EQ(box.GetPortCount(), CIndiBox::portCount);
        // A second fill keeps the person data of the first.
        CGeneItem other(5, 1, 9, row.person, 0, row.kind, nullptr, 0, 0);
        box.FillFromDatabase(&other, &*db, row.sign);
        // The second slot carries sequence 9, so a fill that replaced the properties would show
        // here.
        EXPECT_EQ(IntProp(box, INDI_PROP_SEQUENCE), 7);
    }
}

TEST(IndiBoxFill, TenDetailLinesAreCutToTheTenLinesOfABox)
{
    SKIP_WITHOUT_SHARED_DATA("gedcom");
    std::string settings = "DateFormat=21\n";
    // Ten detail settings and the name make eleven candidates for ten lines. All ten ask for the
    // same detail, so the cut shows in the count alone.
    for (int i = 1; i <= 10; ++i)
        settings += "LS" + std::to_string(i) + "=4 0 D\n";
    SharedDataBase db(kSample, settings, 1);
    ASSERT_TRUE(db.Opened());
    CIndiBox::ResetSettings();
    CIndiBox box;
    CGeneItem slot(1, 1, 1, 1, 0, 'S', nullptr, 0, 0);
    box.FillFromDatabase(&slot, &*db, 1);
    EXPECT_EQ(box.GetLineCountField(), CIndiBox::maxLines);
    std::vector<CString> lines = LineTexts(box);
    ASSERT_EQ(lines.size(), size_t(CIndiBox::maxLines));
    EXPECT_EQ(lines[0], "Robert Eugene Williams");
    // Index 0 is the name, so index 9 is the ninth detail, and the tenth has found no place.
    EXPECT_EQ(lines[9], "b. 1822");
}

TEST(IndiBoxFill, MadeUpPartnerShowsTheNameAndABlankLine)
{
    ExampleDataBase db("DateFormat=21\nLS1=4 0 D\n", 1);
    ASSERT_TRUE(db.Opened());
    CIndiBox::ResetSettings();
    CIndiBox box;
    // The negative person number is what marks the slot as a made-up partner. It is kept unchanged
    // as the person property.
    CGeneItem slot(2, 3, 1, -5, 0, 'S', nullptr, 0, 0);
    box.FillFromDatabase(&slot, &*db, 1);
    EXPECT_EQ(box.GetLineCountField(), 2);
    EXPECT_EQ(LineTexts(box).size(), 2u);
    // The blank line holds one space. An empty text would be left out, as the layout tests show
    // for SetLines.
    EXPECT_EQ(LineTexts(box)[1], " ");
    EXPECT_EQ(IntProp(box, INDI_PROP_PERSON_ID), -5);
}

TEST(IndiBoxFill, GenerationColoursColourTheBox)
{
    // Two fill colours are given but only one font colour, so generation 2 gets its own green fill
    // and still the blue text of generation 1.
    ExampleDataBase db("AccentBoxFillColorByGeneration=TRUE\nBoxFillColorGen1=255 0 0\nBoxFillColorGen2=0 255 0\n"
                       "AccentBoxFontColorByGeneration=TRUE\nBoxFontColorGen1=0 0 255\n",
        1);
    ASSERT_TRUE(db.Opened());
    CIndiBox::ResetSettings();
    for (int generation : { 1, 2 }) {
        SCOPED_TRACE(generation);
        CIndiBox box;
        CGeneItem slot(generation, 1, 1, 1, 0, 'S', nullptr, 0, 0);
        box.FillFromDatabase(&slot, &*db, 1);
        EXPECT_EQ(box.Look().m_crDefaultFillColor, generation == 1 ? RGB(255, 0, 0) : RGB(0, 255, 0));
        // Child 0 is the main box, so child 1 is the first text line when the box has no frame.
        auto* pText = dynamic_cast<CODTextComponent*>(box.GetChild(1));
        ASSERT_NE(pText, nullptr);
        auto* pFont = dynamic_cast<CODFontProperties*>(pText->FindProperty(30));
        ASSERT_NE(pFont, nullptr);
        EXPECT_EQ(pFont->GetColor(), RGB(0, 0, 255));
    }
}

// A box's picture was decoded whole, whatever the box showed of it: a camera photo cost seconds and
// hundreds of megabytes for a picture of 60 x 40. It is read for the box's picture area and stands
// where the whole photo would: one of 2400 x 1600 pixels in an area of 60 x 60 shows as 60 x 40 at
// (2, 2), from a picture of 240 x 160 pixels.
TEST(IndiBoxFill, APhotoIsReadForThePictureAreaAndStandsWhereTheWholePhotoWould)
{
    TempFolder folder;
    SECJpeg photo;
    ASSERT_TRUE(photo.Create(2400, 1600, 24));
    // A colour ramp in both directions, so the photo is no flat area. The products are divided
    // last and stay below 255: x = 2399 gives 611745 / 2400 = 254.
    for (DWORD y = 0; y < 1600; ++y)
        for (DWORD x = 0; x < 2400; ++x)
            photo.SetPixel(x, y, RGB(x * 255 / 2400, y * 255 / 1600, 100));
    ASSERT_TRUE(photo.SaveImage(folder.File("photo.jpg").c_str()));
    // The record names the photo without a folder, and both files are written to the same
    // temporary folder, where the name is resolved.
    const std::string ged = folder.Write(
        "photo.ged", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Photo/\n1 OBJE\n2 FILE photo.jpg\n0 TRLR\n");
    CommandFile file("", ged, 1);
    CDataBase db(CDataBase::DatabasePath(file.Parser()));
    ASSERT_TRUE(db.Open(1));
    db.LoadSettings(file.Parser());
    ASSERT_TRUE(db.ReadIndividual(1));
    CIndiBox::ResetSettings();
    CIndiBox box;
    // The look is set on the box itself and before the fill, because the picture is read to suit
    // the area given here.
    box.Look().m_nWidth = 150;
    box.Look().m_sPictureLocation = "LEFT";
    box.Look().m_nPictureWidth = box.Look().m_nPictureHeight = 60;
    CGeneItem slot(1, 1, 1, 1, 0, 'S', nullptr, 0, 0);
    ASSERT_TRUE(box.FillFromDatabase(&slot, &db, 1));
    CODImageComponent* pImage = nullptr;
    for (int i = 0; i < box.GetChildCount() && !pImage; ++i)
        pImage = dynamic_cast<CODImageComponent*>(box.GetChild(i));
    ASSERT_NE(pImage, nullptr);
    // The width decides the scale: 60 / 2400 is 1/40, and 1600 / 40 gives a height of 40. From the
    // margin at (2, 2) the picture reaches (62, 42).
    EXPECT_EQ(IndiBoxParts::LocalBox(pImage), CRect(2, 2, 62, 42));
    const CODDib& picture = pImage->GetImageEntry()->GetPicture();
    // The decoded picture has four times the shown size each way, 4 x 60 by 4 x 40, and keeps the
    // photo's proportions.
    EXPECT_EQ(CSize(int(picture.GetWidth()), int(picture.GetHeight())), CSize(240, 160));
}
