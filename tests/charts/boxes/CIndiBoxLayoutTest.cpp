// The parts of a person box and their layout: text lines, the picture's size and side, the frame around
// or behind the box, the twelve ports on the outer edge, heights, scaling and the editing operations.
#include "charts/boxes/CIndiBox.h"
#include "charts/boxes/CIndiFrameDlg.h"
#include "charts/boxes/IndiBoxParts.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/model/CODBspTree.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODStringProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/emf/CEnhMetaFile.h"
#include "platform/emf/CMetaFileDC.h"
#include "platform/gdi/CBrush.h"
#include "platform/image/SECDib.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A frame picture file in a folder of the test's own.
class FrameFile {
public:
    // The file is complete only once CloseEnhanced has run. Deleting the returned handle frees the
    // metafile in memory and leaves the file on disk for the tests to load.
    FrameFile()
    {
        CMetaFileDC dc;
        // The frame is given in hundredths of a millimetre, so this is 20 x 10 mm, the same two to
        // one shape as the rectangle drawn.
        CRect frame(0, 0, 2000, 1000);
        dc.CreateEnhanced(nullptr, m_path.c_str(), &frame, "kel\0frame\0");
        CBrush grey(RGB(128, 128, 128));
        dc.SelectObject(&grey);
        dc.Rectangle(0, 0, 40, 20);
        DeleteEnhMetaFile(dc.CloseEnhanced());
    }
    CString Path() const { return m_path.c_str(); }

private:
    // Declared before the path, whose initializer asks this folder for a file name. The folder
    // lives as long as the object, so a test must keep the FrameFile while it loads frames.
    TempFolder m_folder;
    std::string m_path = m_folder.File("Frame.emf");
};

// The box has the default look, with a width of 175, unless the test changes it afterwards and
// builds it again.
std::unique_ptr<CIndiBox> BoxOf(std::vector<CString> lines)
{
    auto box = std::make_unique<CIndiBox>();
    box->SetLines(int(lines.size()), lines.data());
    return box;
}

CRect Local(CODComponent* pPart) { return IndiBoxParts::LocalBox(pPart); }

std::vector<CODTextComponent*> TextParts(CIndiBox& box)
{
    std::vector<CODTextComponent*> texts;
    for (int i = 0; i < box.GetChildCount(); ++i) {
        if (auto* pText = dynamic_cast<CODTextComponent*>(box.GetChild(i)))
            texts.push_back(pText);
    }
    return texts;
}

CODImageComponent* Picture(int cx, int cy)
{
    SECDib dib;
    dib.Create(cx, cy, 24);
    auto* pImage = new CODImageComponent;
    pImage->LoadFromImage(&dib, FALSE, 0);
    return pImage;
}

int IntProp(CIndiBox& box, int nId)
{
    auto* pProp = dynamic_cast<CODIntValueProperty*>(box.FindProperty(nId));
    // A missing property gives -1, below every value the tests expect.
    return pProp ? pProp->GetInt() : -1;
}

// Sets the frame's properties without naming a frame file, so a test can check the arithmetic of
// heights and scaling without a picture. Both widths get the same value.
void SetFrameProperties(CIndiBox& box, int nWidth, const char* location, BOOL bFixed)
{
    for (int nId : { INDI_PROP_FRAME_WIDTH_V, INDI_PROP_FRAME_WIDTH_H }) {
        CODIntProperty width(nId, nWidth);
        box.SetProperty(&width);
    }
    CODStringProperty where(INDI_PROP_FRAME_LOCATION, location);
    box.SetProperty(&where);
    CODBoolProperty fixed(INDI_PROP_FRAME_WIDTH_FIXED, bFixed);
    box.SetProperty(&fixed);
}

class IndiBoxLayout : public ::testing::Test {
protected:
    // The settings are shared by all boxes of the process. Resetting them gives each test the
    // defaults, on which expected numbers such as the width of 175 depend.
    void SetUp() override { CIndiBox::ResetSettings(); }
};

} // namespace

TEST_F(IndiBoxLayout, LinesStackInTheMainBoxAndBlankLinesAreLeftOut)
{
    auto box = BoxOf({ "Anna Berg", "", "d. 1950" });
    std::vector<CODTextComponent*> texts = TextParts(*box);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(box->GetLineCountField(), 2);
    EXPECT_EQ(box->GetLineCount(), 2);
    EXPECT_EQ(box->GetType(), "Anna Berg");
    // The type is the line's number in brackets and the text padded on the left to 20 characters:
    // 9 letters of Anna Berg get 11 spaces.
    EXPECT_EQ(texts[0]->GetType(), "[1]           Anna Berg");
    // The number is the place in the given list, not among the lines shown, so the third line
    // stays [3] after the blank second one is dropped.
    EXPECT_EQ(texts[1]->GetType(), "[3]             d. 1950");
    // One under the other from the top, inside the main box, which is as high as the lines.
    const CRect main = Local(box->GetMainBox());
    EXPECT_EQ(Local(texts[0]).TopLeft(), CPoint(1, 0));
    EXPECT_EQ(Local(texts[1]).top, Local(texts[0]).bottom);
    EXPECT_EQ(main.bottom, Local(texts[1]).bottom);
    EXPECT_EQ(main.Width(), 175);
}

TEST_F(IndiBoxLayout, ALineOfTwentyBytesOrMoreIsTypedWithoutPadding)
{
    // The two names lie on either side of the limit: 24 characters get no padding, 19 get a single
    // space.
    auto box = BoxOf({ "Maximilian von Hohenberg", "Anna Maria Berg-Ulm" });
    std::vector<CODTextComponent*> texts = TextParts(*box);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->GetType(), "[1]Maximilian von Hohenberg");
    EXPECT_EQ(texts[1]->GetType(), "[2] Anna Maria Berg-Ulm");
}

TEST_F(IndiBoxLayout, TextWidthLeavesRoomForTheOutline)
{
    CIndiBox box;
    box.Look().m_nLineWidth = 2;
    const CString lines[] = { "Anna Berg" };
    box.SetLines(1, lines);
    ASSERT_EQ(TextParts(box).size(), 1u);
    // The default width is 175, so an outline of 2 leaves the text 3 units less than the box.
    EXPECT_EQ(Local(TextParts(box)[0]).Width(), 172);
    // Lines start below half the outline.
    EXPECT_EQ(Local(TextParts(box)[0]).top, 1);
}

TEST_F(IndiBoxLayout, PictureIsShrunkToItsAreaOnItsSide)
{
    struct Row {
        const char* name;
        CString location;
        CSize size;
        CRect expected;
    };
    // One factor serves both directions and is never above 1. A picture of 100 x 50 in an area of
    // 40 becomes 40 x 20, one of 50 x 100 becomes 20 x 40, and 20 x 10 is not enlarged. On the
    // right, the picture ends 2 units before the edge at 175.
    const Row rows[] = {
        { "wide picture on the left", "LEFT", { 100, 50 }, { 2, 2, 42, 22 } },
        { "small picture keeps its size", "LEFT", { 20, 10 }, { 2, 2, 22, 12 } },
        { "tall picture on the right", "RIGHT", { 50, 100 }, { 175 - 20 - 2, 2, 175 - 2, 42 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto box = BoxOf({ "Anna Berg" });
        box->Look().m_sPictureLocation = row.location;
        box->Look().m_nPictureWidth = box->Look().m_nPictureHeight = 40;
        box->SetPicture(Picture(row.size.cx, row.size.cy));
        // SetPicture only gives the box its picture here; the size and place are checked after the
        // contents have been built again.
        box->BuildContents();
        ASSERT_NE(box->GetPicture(), nullptr);
        EXPECT_EQ(Local(box->GetPicture()), row.expected);
        // Laying out reads the side back from the picture's position, so the place chosen for it
        // must give the same side again.
        EXPECT_EQ(box->Look().m_sPictureLocation, row.location);
        // The main box is at least as high as the picture with its margin.
        EXPECT_GE(Local(box->GetMainBox()).Height(), row.expected.Height() + 3);
        // A box with a picture is not turned.
        CODEditProperties edit;
        ASSERT_TRUE(box->GetProperty(OD_PROP_EDIT, edit));
        EXPECT_FALSE(edit.GetCanRotate());
    }
}

TEST_F(IndiBoxLayout, PictureSideIsReadFromWhereThePictureLies)
{
    // These are the two sides of the limit: a left edge at 5 still counts as the left side, and at
    // 6 the picture belongs to the right.
    for (int x : { 5, 6 }) {
        SCOPED_TRACE(x);
        auto box = BoxOf({ "Anna Berg" });
        box->Look().m_sPictureLocation = "LEFT";
        box->Look().m_nPictureWidth = box->Look().m_nPictureHeight = 40;
        box->SetPicture(Picture(40, 40));
        box->BuildContents();
        // Moves the picture behind the box's back, as an edit would. The setting changes only when
        // LayOut looks at the new position.
        box->GetPicture()->MoveTo(x, 2);
        box->LayOut();
        EXPECT_EQ(box->Look().m_sPictureLocation, x == 5 ? "LEFT" : "RIGHT");
    }
}

TEST_F(IndiBoxLayout, FrameLiesAroundOrBehindTheBoxAndThePortsOnItsOuterEdge)
{
    FrameFile file;
    struct Row {
        const char* name;
        CString location;
        CRect frame;
        std::vector<std::pair<int, CPoint>> ports;
    };
    // The main box is 100 x 60 and the frame 4 wide. Across, the ports lie on the outer edge of
    // box and frame together; along an edge they are placed by the main box alone. So port 0 of
    // the shadow row stands at y = 30, half of 60, and not at 32, and port 4 at 15, a quarter of
    // 60.
    const Row rows[] = {
        { "around", "CENTER", { -4, -4, 104, 64 },
            { { 0, { -4, 30 } }, { 1, { 104, 30 } }, { 2, { 50, -4 } }, { 3, { 50, 64 } }, { 4, { -4, 15 } },
                { 7, { 104, 45 } }, { 9, { 75, -4 } }, { 10, { 25, 64 } } } },
        { "behind", "SHADOW", { 4, 4, 104, 64 },
            { { 0, { 0, 30 } }, { 1, { 104, 30 } }, { 2, { 50, 0 } }, { 3, { 50, 64 } } } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CIndiBox box;
        box.Look().m_nWidth = 100;
        box.Look().m_sFrameFile = file.Path();
        box.Look().m_sFrameLocation = row.location;
        box.Look().m_nFrameWidthV = box.Look().m_nFrameWidthH = 4;
        box.Look().m_bFrameWidthFixed = TRUE;
        const CString lines[] = { "Anna Berg" };
        box.SetLines(1, lines);
        // The minimum height makes the box exactly 60 high whatever the font measures, as long as
        // its one line is lower than that.
        box.SetMinBoxHeight(60);
        ASSERT_NE(box.GetFrame(), nullptr);
        // The frame comes before the main box among the children, so code that takes child 0 for
        // the main box holds only for boxes without a frame.
        EXPECT_EQ(box.GetChild(0), box.GetFrame());
        EXPECT_EQ(box.GetFrame()->GetType(), "Frame");
        EXPECT_EQ(Local(box.GetMainBox()), CRect(0, 0, 100, 60));
        EXPECT_EQ(Local(box.GetFrame()), row.frame);
        for (auto& [port, at] : row.ports)
            EXPECT_EQ(box.GetPortAt(port)->GetLocation(), at) << "port " << port;
        // The frame's settings travel as properties.
        EXPECT_EQ(IntProp(box, INDI_PROP_FRAME_WIDTH_V), 4);
        EXPECT_EQ(IntProp(box, INDI_PROP_FRAME_WIDTH_H), 4);
        // Moved, the box keeps its parts and ports together.
        box.Translate(300, 200);
        box.LayOut();
        // The second entry of each row is port 1, so index and port number agree here. For both
        // rows it must land at (404, 230).
        EXPECT_EQ(box.GetPortAt(1)->GetLocation(), row.ports[1].second + CPoint(300, 200));
    }
}

TEST_F(IndiBoxLayout, MissingOrForeignFrameFilesGiveNoFrame)
{
    FrameFile file;
    TempFolder folder;
    const std::string text = folder.Write("frame.txt", "not a metafile");
    const std::string fake = folder.Write("Broken.emf", "not a metafile either");
    struct Row {
        const char* name;
        CString path;
        bool loads;
    };
    // The failing rows stop at different points: the extension, a file that is not there, and
    // contents that are no metafile under a proper name.
    const Row rows[] = {
        { "a metafile", file.Path(), true },
        { "not an .emf name", text.c_str(), false },
        { "missing", (folder.Path() + "/Missing.emf").c_str(), false },
        { "missing in a folder", "frames\\Missing.emf", false },
        { "not a sound metafile", fake.c_str(), false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The caller owns the part that LoadFrame returns, and null stands for no frame.
        std::unique_ptr<CODMetafileComponent> frame(CIndiBox::LoadFrame(row.path));
        EXPECT_EQ(frame != nullptr, row.loads);
    }
    CString backslashed = file.Path();
    // Paths may come with Windows separators, and the same file must be found through them on
    // every platform.
    backslashed.Replace('/', '\\');
    std::unique_ptr<CODMetafileComponent> frame(CIndiBox::LoadFrame(backslashed));
    EXPECT_NE(frame, nullptr);
}

TEST_F(IndiBoxLayout, OuterHeightLeavesRoomForTheFrame)
{
    struct Row {
        const char* name;
        const char* location; // null: no frame properties
        int minHeight;
    };
    // A frame around the box takes its width of 5 at top and bottom, 100 - 10 = 90. A shadow
    // sticks out at the bottom only, 100 - 5 = 95.
    const Row rows[] = { { "around", "CENTER", 90 }, { "behind", "SHADOW", 95 }, { "no frame", nullptr, 100 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto box = BoxOf({ "Anna Berg" });
        if (row.location)
            SetFrameProperties(*box, 5, row.location, TRUE);
        box->SetOuterHeight(100);
        EXPECT_EQ(box->Look().m_nMinBoxHeight, row.minHeight);
        EXPECT_EQ(IntProp(*box, INDI_PROP_MIN_BOX_HEIGHT), row.minHeight);
        // The single line is lower than any of these heights, so the minimum alone decides how
        // high the main box gets.
        EXPECT_EQ(Local(box->GetMainBox()).Height(), row.minHeight);
    }
}

TEST_F(IndiBoxLayout, ScalingWidensTheBoxAndScalesItsOwnSizesOnce)
{
    auto box = BoxOf({ "Anna Berg", "b. 1900" });
    SetFrameProperties(*box, 3, "SHADOW", TRUE);
    box->SetMinBoxHeight(30);
    const CRect before = Local(box->GetMainBox());
    // A factor of 1 must leave everything as it was, including the sizes kept as properties.
    box->Scale(1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(Local(box->GetMainBox()), before);
    EXPECT_EQ(IntProp(*box, INDI_PROP_FRAME_WIDTH_H), 3);

    box->Scale(2.0f, 2.0f, 0.0f, 0.0f);
    // The width doubles from 175 to 350, the minimum height from 30 to 60 and both frame widths
    // from 3 to 6. A second pass over the same sizes would give 12 for the frame.
    EXPECT_EQ(Local(box->GetMainBox()).Width(), 350);
    EXPECT_EQ(IntProp(*box, INDI_PROP_MIN_BOX_HEIGHT), 60);
    EXPECT_EQ(IntProp(*box, INDI_PROP_FRAME_WIDTH_V), 6);
    EXPECT_EQ(IntProp(*box, INDI_PROP_FRAME_WIDTH_H), 6);
    // The fonts do not grow: the lines wrap in the wider room.
    EXPECT_EQ(Local(box->GetMainBox()).Height(), 60);
    // The ports went with the edges, each one's region with it: the box builds them with its own.
    ASSERT_EQ(box->GetPortCount(), 12);
    EXPECT_EQ(box->GetPortAt(1)->GetLocation().x, Local(box->GetMainBox()).right);
    for (int i = 0; i < box->GetPortCount(); ++i)
        EXPECT_EQ(box->GetPortAt(i)->GetBounds().CenterPoint(), box->GetPortAt(i)->GetLocation()) << "port " << i;

    // A factor that would leave no width changes nothing at all.
    box->Scale(0.001f, 0.001f, 0.0f, 0.0f);
    EXPECT_EQ(Local(box->GetMainBox()).Width(), 350);
    EXPECT_EQ(IntProp(*box, INDI_PROP_MIN_BOX_HEIGHT), 60);

    // While a handle resize runs, the box scales as a plain symbol.
    box->SetResizing(TRUE);
    box->Scale(2.0f, 2.0f, 0.0f, 0.0f);
    EXPECT_EQ(Local(box->GetMainBox()).Width(), 350);
    EXPECT_EQ(IntProp(*box, INDI_PROP_MIN_BOX_HEIGHT), 60);
    // The flag stays on the box until it is cleared, and its own sizes are left alone by Scale for
    // that long.
    box->SetResizing(FALSE);
}

TEST_F(IndiBoxLayout, FrameThatFollowsTheBoxScalesItsWidthAcrossOnce)
{
    auto box = BoxOf({ "Anna Berg" });
    // With the fixed flag off, the frame's widths follow the size of the box, so both the scaling
    // and the new layout have a reason to change them.
    SetFrameProperties(*box, 3, "SHADOW", FALSE);
    // Once, not twice: a uniform factor leaves the frame as wide across as it scaled it.
    box->Scale(2.0f, 2.0f, 0.0f, 0.0f);
    EXPECT_EQ(IntProp(*box, INDI_PROP_FRAME_WIDTH_H), 6);
    // Only across: the horizontal width follows the factor.
    box->Scale(0.5f, 1.0f, 0.0f, 0.0f);
    // Half of the 350 left by the first call. The frame's width across goes from 6 back to 3 with
    // it.
    EXPECT_EQ(Local(box->GetMainBox()).Width(), 175);
    EXPECT_EQ(IntProp(*box, INDI_PROP_FRAME_WIDTH_H), 3);
    // And down: the vertical width follows the box's height.
    box->SetMinBoxHeight(Local(box->GetMainBox()).Height() * 4);
    // Only growth is checked, because the height of the box depends on the font's measures and
    // gives no fixed number.
    EXPECT_GT(IntProp(*box, INDI_PROP_FRAME_WIDTH_V), 6);
}

TEST_F(IndiBoxLayout, ARelaidBoxHoldsTheRegionOfItsPartsAndTheModelFindsItWhereItGrew)
{
    CODModel model;
    auto* pBox = new CIndiBox;
    const CString lines[] = { "Anna Berg", "b. 1900" };
    pBox->SetLines(2, lines);
    // The box must be in a model before it grows, since the point is to see the model's search
    // tree follow the change.
    model.AppendChild(pBox);
    const CRect before = pBox->GetBounds();
    pBox->SetMinBoxHeight(3 * before.Height());
    const CRect after = pBox->GetBounds();
    // Makes sure that the point searched below lies well under the old lower edge, where an entry
    // with the old bounds would not be found.
    ASSERT_GT(after.Height(), 2 * before.Height());
    pBox->ComputeRegion();
    // Computing the region again must give the same bounds. A difference would mean that the box
    // had kept a region not made from its present parts.
    EXPECT_EQ(pBox->GetBounds(), after) << "the region is the one rebuilt from the parts";
    CODComponentSet found;
    model.GetBspTree()->GetComponentsAtPoint(&found, after.CenterPoint().x, after.bottom - 2, 0);
    EXPECT_NE(found.IndexOf(pBox), -1);
}

TEST_F(IndiBoxLayout, LinesAreInsertedAndDeletedAtTheEnd)
{
    auto box = BoxOf({ "Anna Berg" });
    const int nHeight = Local(box->GetMainBox()).Height();
    box->DeleteLastLine();
    // The last remaining line cannot be deleted; the call leaves the box as it is.
    EXPECT_EQ(box->GetLineCount(), 1);
    box->InsertLine();
    ASSERT_EQ(box->GetLineCount(), 2);
    CODTextComponent* pNew = TextParts(*box)[1];
    EXPECT_EQ(pNew->GetText(), "New_Line");
    // An inserted line has this plain type, without the bracketed number that SetLines gives.
    EXPECT_EQ(pNew->GetType(), "New Line");
    EXPECT_GT(Local(box->GetMainBox()).Height(), nHeight);
    EXPECT_EQ(box->GetLineAtPoint(Local(pNew).CenterPoint().x, Local(pNew).CenterPoint().y), pNew);
    box->DeleteLastLine();
    EXPECT_EQ(box->GetLineCount(), 1);
    // Deleting the line gives back exactly the height from before, so inserting and deleting leave
    // no extra space.
    EXPECT_EQ(Local(box->GetMainBox()).Height(), nHeight);
}

TEST_F(IndiBoxLayout, FrameDialogChoicesChangeTheFrame)
{
    FrameFile file;
    CIndiBox box;
    box.Look().m_sFrameFile = file.Path();
    box.Look().m_sFrameLocation = "SHADOW";
    box.Look().m_nFrameWidthV = box.Look().m_nFrameWidthH = 4;
    const CString lines[] = { "Anna Berg" };
    box.SetLines(1, lines);
    ASSERT_NE(box.GetFrame(), nullptr);

    CIndiFrameDlg dialog;
    dialog.m_nChoice = CIndiFrameDlg::choiceOtherFile;
    dialog.m_sFile = file.Path();
    dialog.m_nWidth = 6;
    // ApplyTo changes the choice on the box and LayOut follows it, so the frame is checked only
    // after both calls.
    dialog.ApplyTo(box);
    box.LayOut();
    ASSERT_NE(box.GetFrame(), nullptr);
    const CRect main = Local(box.GetMainBox());
    // Choosing another file also turns the shadow into a frame around the box: 6 units stand out
    // on all four sides, where a shadow would leave the top and left edges free.
    EXPECT_EQ(Local(box.GetFrame()), CRect(main.left - 6, main.top - 6, main.right + 6, main.bottom + 6));

    dialog.m_nChoice = CIndiFrameDlg::choiceNone;
    dialog.ApplyTo(box);
    box.LayOut();
    EXPECT_EQ(box.GetFrame(), nullptr);
    // The main box and the one text line remain, so the frame is gone from the children as well.
    EXPECT_EQ(box.GetChildCount(), 2);
}

TEST_F(IndiBoxLayout, PicturesAreDumpedAsJpegFilesNamedForThePerson)
{
    TempFolder folder;
    auto box = BoxOf({ "Anna Berg" });
    box->Look().m_sPictureLocation = "LEFT";
    box->Look().m_nPictureWidth = box->Look().m_nPictureHeight = 40;
    box->SetPicture(Picture(30, 20));
    box->BuildContents();
    // The file name is made from this property, so it has to be on the box before saving: person
    // 12 gives aaaPic12.jpg.
    CODIntProperty person(INDI_PROP_PERSON_ID, 12);
    box->AddProperty(&person);
    const CIndiBox::SavedPicture saved = box->SaveImagesAsJpeg(folder.Path().c_str());
    EXPECT_EQ(saved.path, CString(folder.File("aaaPic12.jpg").c_str()));
    EXPECT_TRUE(saved.problem.IsEmpty()) << saved.problem.GetString();
    const std::string bytes = TempFolder::Read(folder.File("aaaPic12.jpg"));
    ASSERT_GT(bytes.size(), 2u);
    // A JPEG file begins with the bytes FF D8, which tells it from a picture saved in another
    // format under the same name.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
}
