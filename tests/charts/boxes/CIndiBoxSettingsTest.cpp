// The [Box] settings shared by the boxes of a chart build: keywords, fonts, the picture adjustments,
// reading once per build, and the title box of [Title].
#include "charts/boxes/CIndiBox.h"
#include "charts/boxes/IndiBoxParts.h"
#include "diagram/components/text/CODTextComponent.h"
#include "genealogy/CCommandParser.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/view/CODViewport.h"
#include "platform/gdi/CDC.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFolders.h"
#include <QImage>
#include <gtest/gtest.h>
#include <string>

namespace {

// A command file holding the given sections.
class ChartFile {
public:
    explicit ChartFile(const std::string& text)
        : m_parser(m_folder.Write("chart.klc", text).c_str())
    {
    }
    const CCommandParser& Parser() const { return m_parser; }

private:
    TempFolder m_folder;
    CCommandParser m_parser;
};

// The shared block after a fresh build read [Box].
IndiBoxSettings ReadBox(const std::string& keys)
{
    CIndiBox::ResetSettings();
    ChartFile file("[Box]\n" + keys);
    CIndiBox box(file.Parser());
    return box.Look();
}

} // namespace

TEST(IndiBoxSettings, KeywordsAreReadUpperCased)
{
    struct Row {
        const char* name;
        std::string keys;
        CString frameLocation;
        int textAlign;
        CString pictureLocation;
    };
    const Row rows[] = {
        { "nothing given", "Width=100\n", "NONE", 0, "NONE" },
        { "center frame", "FrameLocation=center\n", "CENTER", 0, "NONE" },
        { "empty frame location", "FrameLocation=\n", "NONE", 0, "NONE" },
        { "right aligned", "TextAlign=Right\n", "NONE", 2, "NONE" },
        { "centred, spelt the other way", "TextAlign=centre\n", "NONE", 0, "NONE" },
        { "centered", "TextAlign=Center\n", "NONE", 1, "NONE" },
        { "picture left", "PictureLocation=left\nHeight=40\n", "NONE", 0, "LEFT" },
        // A missing picture location is no picture, as an empty frame location is no frame.
        { "empty picture location", "PictureLocation=\n", "NONE", 0, "NONE" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IndiBoxSettings s = ReadBox(row.keys);
        EXPECT_EQ(s.m_sFrameLocation, row.frameLocation);
        EXPECT_EQ(s.m_nTextAlign, row.textAlign);
        EXPECT_EQ(s.m_sPictureLocation, row.pictureLocation);
    }
}

TEST(IndiBoxSettings, FontAttributesAndColours)
{
    struct Row {
        const char* name;
        std::string keys;
        int weight;
        BOOL italic;
    };
    const Row rows[] = {
        { "bold italic", "NameFontAttribute=bold italic\n", 700, TRUE },
        { "italic bold", "NameFontAttribute=Italic bold\n", 400, TRUE },
        { "bold", "NameFontAttribute=BOLD\n", 700, FALSE },
        { "none", "", 400, FALSE },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IndiBoxSettings s = ReadBox("NameFont=Times New Roman\nNameFontSize=12\n" + row.keys);
        EXPECT_EQ(s.m_nameFont.m_sFace, "Times New Roman");
        EXPECT_EQ(s.m_nameFont.m_nPointSize, 12);
        EXPECT_EQ(s.m_nameFont.m_nWeight, row.weight);
        EXPECT_EQ(s.m_nameFont.m_bItalic, row.italic);
    }
    // Faces and sizes left out keep the defaults, as colours do.
    IndiBoxSettings plain = ReadBox("");
    EXPECT_EQ(plain.m_nameFont.m_sFace, "Arial");
    EXPECT_EQ(plain.m_nameFont.m_nPointSize, 10);
    EXPECT_EQ(plain.m_detailFont.m_sFace, "Arial");
    EXPECT_EQ(plain.m_detailFont.m_nPointSize, 8);
    // A colour given is taken; one missing keeps the default, so text stays readable on the white fill.
    IndiBoxSettings s = ReadBox("NameFontColor=255 0 0\nlinecolor=0,0,255\n");
    EXPECT_EQ(s.m_nameFont.m_crColor, RGB(255, 0, 0));
    EXPECT_EQ(s.m_crLineColor, RGB(0, 0, 255));
    EXPECT_EQ(s.m_detailFont.m_crColor, RGB(0, 0, 0));
    EXPECT_EQ(s.m_crDefaultFillColor, RGB(255, 255, 255));
    // The box's fonts carry them: font 1 the name font, the others the detail font.
    ChartFile file("[Box]\nNameFontSize=12\nDetailFontSize=7\nDetailFontColor=0 128 0\n");
    CIndiBox::ResetSettings();
    CIndiBox box(file.Parser());
    EXPECT_EQ(box.GetFont(1).GetPointSize(), 12);
    for (int line : { 2, 10 }) {
        EXPECT_EQ(box.GetFont(line).GetPointSize(), 7);
        EXPECT_EQ(box.GetFont(line).GetColor(), RGB(0, 128, 0));
    }
    EXPECT_EQ(box.GetLineCountField(), 5);
    EXPECT_EQ(box.GetLineText(1), " ");
}

TEST(IndiBoxSettings, SizesFollowThePictureAndTheMinimumHeight)
{
    struct Row {
        const char* name;
        std::string keys;
        int width, height, pictureWidth, pictureHeight;
    };
    const Row rows[] = {
        { "picture from the height", "PictureLocation=LEFT\nHeight=40\nWidth=100\n", 100, 40, 40, 40 },
        { "picture higher than the box", "PictureLocation=LEFT\nPictureHeight=60\nHeight=40\nWidth=100\n", 100, 63,
            60, 60 },
        { "minimum height above it", "PictureLocation=LEFT\nPictureHeight=60\nHeight=40\nWidth=100\nMinBoxHeight=80\n",
            100, 80, 60, 60 },
        { "picture wider than the box", "PictureLocation=RIGHT\nPictureWidth=90\nPictureHeight=30\nWidth=50\n", 97,
            33, 90, 30 },
        // Left out, the width keeps its default: the reader's 0 made boxes 8 units wide.
        { "no width and no picture", "Height=20\n", 175, 20, 1, 1 },
        { "width 0 and no picture", "Width=0\nHeight=20\n", 8, 20, 1, 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IndiBoxSettings s = ReadBox(row.keys);
        EXPECT_EQ(s.m_nWidth, row.width);
        EXPECT_EQ(s.m_nHeight, row.height);
        EXPECT_EQ(s.m_nPictureWidth, row.pictureWidth);
        EXPECT_EQ(s.m_nPictureHeight, row.pictureHeight);
    }
}

TEST(IndiBoxSettings, BoxIsReadOncePerChartBuild)
{
    CIndiBox::ResetSettings();
    ChartFile file("[Box]\nWidth=120\n");
    CIndiBox first(file.Parser());
    // The file changes under the build (as the hourglass charts write into theirs).
    ASSERT_TRUE(file.Parser().WriteInt("Box", "Width", 200));
    CIndiBox second(file.Parser());
    EXPECT_EQ(second.Look().m_nWidth, 120);
    // A box made without a command file copies what this build read.
    CIndiBox researcher;
    EXPECT_EQ(researcher.Look().m_nWidth, 120);
    CIndiBox::ResetSettings();
    CIndiBox next(file.Parser());
    EXPECT_EQ(next.Look().m_nWidth, 200);
    CIndiBox::ResetSettings();
    EXPECT_EQ(CIndiBox::GetSettings().m_nWidth, 175);
}

TEST(IndiBoxTitle, IsBuiltFromTheTitleSection)
{
    CIndiBox::ResetSettings();
    {
        ChartFile file("[Title]\nFont=Arial\n");
        CIndiBox title;
        EXPECT_FALSE(title.CreateTitle(file.Parser()));
        EXPECT_EQ(title.GetChildCount(), 0);
    }
    ChartFile file("[Title]\nText=The Berg Family\nFont=Arial\nFontSize=1\nFontColor=0 0 0\n"
                     "FontAttribute=Bold\nLocationX=40\nLocationY=30\n");
    CIndiBox title;
    ASSERT_TRUE(title.CreateTitle(file.Parser()));
    EXPECT_EQ(title.GetType(), "sTitle");
    ASSERT_EQ(title.GetChildCount(), 2);
    EXPECT_EQ(title.GetChild(0)->GetType(), "MainBox");
    auto* pText = dynamic_cast<CODTextComponent*>(title.GetChild(1));
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetText(), "The Berg Family");
    auto* pFont = dynamic_cast<CODFontProperties*>(pText->FindProperty(30));
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(pFont->GetPointSize(), 2);
    EXPECT_EQ(pFont->GetWeight(), 700);
    EXPECT_EQ(IndiBoxParts::ModelBox(&title, IndiBoxParts::LocalBox(title.GetMainBox())).TopLeft(), CPoint(40, 30));
    EXPECT_EQ(title.GetPortCount(), CIndiBox::portCount);
}

// Box fonts of 20000 points and a title of 100000 made pictures of gigabytes: sizes are held to the
// 48 points the font pages offer. A title without a colour is drawn black, not in the near-white that
// stands for "not set".
TEST(IndiBoxTitle, FontSizesStayWithinWhatTheFontPagesOffer)
{
    IndiBoxSettings s = ReadBox("NameFontSize=20000\nDetailFontSize=2147483647\n");
    EXPECT_EQ(s.m_nameFont.m_nPointSize, 48);
    EXPECT_EQ(s.m_detailFont.m_nPointSize, 48);

    CIndiBox::ResetSettings();
    ChartFile file("[Title]\nText=The Berg Family\nFont=Arial\nFontSize=100000\n");
    CIndiBox title;
    ASSERT_TRUE(title.CreateTitle(file.Parser()));
    auto* pFont = dynamic_cast<CODFontProperties*>(title.GetChild(1)->FindProperty(30));
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(pFont->GetPointSize(), 48);
    EXPECT_EQ(pFont->GetColor(), RGB(0, 0, 0));
}

// The boxes the chart window inserts: sizes and colours as given, the viewport's default font on every
// line (and kept for later boxes), and the shadow frame the program ships drawn behind the box.
TEST(IndiBoxParameters, InsertedBoxesTakeTheViewportFontAndTheShippedShadow)
{
    struct Row {
        const char* name;
        std::string frameFile;
        CString location;
        int frameWidth;
        bool shadow;
    };
    const Row rows[] = {
        { "shadow box", BuiltFile("bin/ShadowFrame.emf"), "SHADOW", 10, true },
        { "plain box", "", "NONE", 0, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CIndiBox::ResetSettings();
        CODViewport viewport;
        CODPropertySet* pDefaults = viewport.GetDefaultProperties();
        for (int i = 0; i < pDefaults->GetCount(); ++i) {
            if (auto* pFont = dynamic_cast<CODFontProperties*>(pDefaults->GetAt(i))) {
                pFont->SetFaceName("Times New Roman");
                pFont->SetPointSize(12);
                pFont->SetColor(RGB(0, 0, 128));
                pFont->SetItalic(TRUE);
            }
        }
        CIndiBox box;
        ASSERT_TRUE(box.CreateFromParameters(
            &viewport, 170, 0, 5, RGB(0, 0, 0), 1, TRUE, RGB(255, 255, 255), row.frameFile.c_str(), 10));
        const IndiBoxSettings& look = box.Look();
        EXPECT_EQ(look.m_nWidth, 170);
        EXPECT_FALSE(look.m_bDeleteBlankLines);
        EXPECT_FALSE(look.m_bLineTransparent);
        EXPECT_FALSE(look.m_bFillTransparent);
        EXPECT_EQ(look.m_sFrameLocation, row.location);
        EXPECT_EQ(look.m_nFrameWidthH, row.frameWidth);
        EXPECT_EQ(look.m_pViewport, nullptr) << "the viewport is held only while the box is made";
        EXPECT_EQ(box.GetLineCountField(), 5);
        for (int line : { 1, 5, 10 }) {
            EXPECT_STREQ(box.GetFont(line).GetFaceName(), "Times New Roman");
            EXPECT_EQ(box.GetFont(line).GetPointSize(), 12);
            EXPECT_TRUE(box.GetFont(line).IsItalic());
        }
        CIndiBox later;
        EXPECT_STREQ(later.GetFont(1).GetFaceName(), "Times New Roman") << "the shared block keeps the font";
        ASSERT_EQ(box.GetFrame() != nullptr, row.shadow);

        // Drawn: the shadow shows grey along the right and bottom edges of the box, offset by its width.
        const CRect main = IndiBoxParts::ModelBox(&box, IndiBoxParts::LocalBox(box.GetMainBox()));
        ASSERT_GE(main.left, 0);
        ASSERT_GE(main.top, 0);
        QImage image(main.right + 40, main.bottom + 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc;
        dc.CreateForImage(&image);
        box.Draw(&dc);
        for (CPoint at : { CPoint(main.right + 5, main.CenterPoint().y), CPoint(main.CenterPoint().x, main.bottom + 5) }) {
            SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
            const int gray = qGray(image.pixel(at.x, at.y));
            if (row.shadow)
                EXPECT_NEAR(gray, 128, 16);
            else
                EXPECT_EQ(gray, 255);
        }
    }
    CIndiBox::ResetSettings();
}
