// The chart window's own tools and commands, driven as a person drives them: commands through the main
// frame's routing, the mouse as real Qt events on the chart's view. Each change is one undoable step.
#include "charts/boxes/CIndiBox.h"
#include "charts/components/ArrowEndpoint.h"
#include "charts/components/CCurveText.h"
#include "charts/components/CDoubleLineComp.h"
#include "charts/symbols/CBasicPort.h"
#include "charts/symbols/CSymbol.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODOrthogonalLinkShape.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/sheets/CODCompPropSheet.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODIntValueProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/emf/CMetaFileDC.h"
#include "platform/image/SECDib.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "resources/KelResource.h"
#include "tests/app/ChartDriver.h"
#include "tests/support/ClaimedPictures.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TempFolder.h"

#include <QImage>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

BOOL IsVisible(CODComponent* pComp)
{
    auto* pVisible = dynamic_cast<CODIntValueProperty*>(pComp->FindProperty(OD_PROP_VISIBLE));
    return pVisible ? pVisible->GetInt() : TRUE;
}

// The home folder at the path while it lives.
class HomeAt {
public:
    explicit HomeAt(const std::string& path)
        : m_before(std::getenv("HOME") ? std::getenv("HOME") : "")
    {
        ::setenv("HOME", path.c_str(), 1);
    }
    ~HomeAt() { ::setenv("HOME", m_before.c_str(), 1); }
    HomeAt(const HomeAt&) = delete;
    HomeAt& operator=(const HomeAt&) = delete;

private:
    std::string m_before;
};

class ChartTools : public testing::Test {
protected:
    KelFixture fixture { "KelChartTools" };
    ChartDriver chart { fixture };
};

} // namespace

// Curved text, connection lines and double lines are dragged out; a click without a drag makes
// nothing (the line tools stay armed, the curved text gives up).
TEST_F(ChartTools, DrawingToolsMakeTheirShapesInOneStep)
{
    ASSERT_NE(chart.view, nullptr);
    struct Case {
        const char* name;
        UINT nTool;
        bool bKeptAfterClick;
        std::function<void(CODComponent*)> check;
    } cases[] = {
        { "curved text", ID_DRAW_CURVED_TEXT, false,
            [](CODComponent* pMade) {
                ASSERT_NE(dynamic_cast<CCurveText*>(pMade), nullptr);
                const CRect rc = pMade->GetBounds();
                EXPECT_NEAR(rc.Width(), rc.Height(), 2) << "the circle's box is square";
                EXPECT_NEAR(rc.Width(), 200, 4) << "as wide as the drag";
            } },
        { "double line", ID_DRAW_DOUBLE_LINE, true,
            [](CODComponent* pMade) {
                auto* pLine = dynamic_cast<CDoubleLineComp*>(pMade);
                ASSERT_NE(pLine, nullptr);
                ASSERT_EQ(pLine->GetVertexCount(), 2);
                EXPECT_EQ(pLine->GetVertex(0), CPoint(100, 100));
                EXPECT_EQ(pLine->GetVertex(1), CPoint(300, 180));
            } },
        { "connection line", ID_DRAW_CONNECTOR, true,
            [](CODComponent* pMade) {
                auto* pSymbol = dynamic_cast<CSymbol*>(pMade);
                ASSERT_NE(pSymbol, nullptr);
                EXPECT_EQ(pSymbol->GetType(), "Connection Line");
                ASSERT_EQ(pSymbol->GetPortCount(), 3 + 49);
                EXPECT_EQ(pSymbol->GetPortAt(0)->GetLocation(), CPoint(100, 100));
                EXPECT_EQ(pSymbol->GetPortAt(1)->GetLocation(), CPoint(300, 180));
                EXPECT_EQ(pSymbol->GetPortAt(2)->GetLocation(), CPoint(200, 140));
                for (int i = 0; i < pSymbol->GetPortCount(); ++i)
                    EXPECT_EQ(IsVisible(pSymbol->GetPortAt(i)), i < 3) << "port " << i;
                // It stays where it was drawn.
                const CRect rc = pSymbol->GetBounds();
                EXPECT_LE(std::abs(rc.left - 100), 2);
                EXPECT_LE(std::abs(rc.bottom - 180), 2);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CODModel& model = chart.Model();
        const int nBefore = model.GetChildCount(), nSteps = chart.UndoCount();
        chart.Command(c.nTool);
        EXPECT_EQ(chart.Query(c.nTool).nChecked, 1);
        chart.Click(chart.At(400, 400));
        EXPECT_EQ(model.GetChildCount(), nBefore) << "a click makes nothing";
        EXPECT_EQ(chart.Query(c.nTool).nChecked, c.bKeptAfterClick ? 1 : 0);
        chart.Command(c.nTool);
        chart.Drag({ chart.At(100, 100), chart.At(200, 150), chart.At(300, 180) });
        ASSERT_EQ(model.GetChildCount(), nBefore + 1);
        c.check(model.GetChild(nBefore));
        EXPECT_EQ(chart.UndoCount(), nSteps + 1);
        EXPECT_EQ(chart.Query(c.nTool).nChecked, 0) << "the tool ends with the shape made";
        chart.Command(ID_EDIT_UNDO);
        EXPECT_EQ(model.GetChildCount(), nBefore);
    }
}

// Each link tool joins two boxes in one step, with its own shape and arrows.
TEST_F(ChartTools, LinkToolsJoinTwoBoxesWithTheirShapeAndArrows)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    CIndiBox* pLeft = AddPersonBox(model, CPoint(100, 100), 1, "Anna");
    CIndiBox* pRight = AddPersonBox(model, CPoint(500, 300), 2, "Bert");
    struct Case {
        UINT nTool;
        bool bOrthogonal, bTailArrow, bHeadArrow;
    } cases[] = {
        { ID_OD_LINK, false, false, false },
        { ID_LINK_ORTHOGONAL, true, false, false },
        { ID_LINK_DIRECT, false, false, true },
        { ID_LINK_ORTHOGONAL_HEAD, true, false, true },
        { ID_LINK_DIRECT_BOTH, false, true, true },
        { ID_LINK_ORTHOGONAL_BOTH, true, true, true },
    };
    const CPoint from = pLeft->GetPortAt(3)->GetLocation(), to = pRight->GetPortAt(9)->GetLocation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nTool);
        const int nSteps = chart.UndoCount();
        chart.Command(c.nTool);
        EXPECT_EQ(chart.Query(c.nTool).nChecked, 1);
        chart.Click(chart.At(from.x, from.y));
        chart.Click(chart.At(to.x, to.y));
        ASSERT_EQ(chart.UndoCount(), nSteps + 1);
        auto* pLink = dynamic_cast<CODLinkComponent*>(model.GetChild(model.GetChildCount() - 1));
        ASSERT_NE(pLink, nullptr);
        EXPECT_EQ(pLink->GetTailConnectedPort(), pLeft->GetPortAt(3));
        EXPECT_EQ(pLink->GetHeadConnectedPort(), pRight->GetPortAt(9));
        CODLineComponent* pLine = pLink->GetLineComponent();
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(dynamic_cast<CODOrthogonalLinkShape*>(pLine) != nullptr, c.bOrthogonal);
        EXPECT_TRUE(!c.bOrthogonal || pLine->IsPathOrthogonal());
        int nPadding = 0;
        pLine->GetIntValue(OD_PROP_PAD_LEFT, nPadding);
        EXPECT_EQ(nPadding, c.bOrthogonal ? 35 : 0);
        EXPECT_EQ(dynamic_cast<ArrowEndpoint*>(pLink->GetTailEndpoint()) != nullptr, c.bTailArrow);
        EXPECT_EQ(dynamic_cast<ArrowEndpoint*>(pLink->GetHeadEndpoint()) != nullptr, c.bHeadArrow);
        EXPECT_EQ(chart.Query(c.nTool).nChecked, 0);
    }
}

// The insert commands make a box, a box with a shadow or a connection point that the next click
// places (centred on it); the command is ticked while it waits.
TEST_F(ChartTools, InsertedBoxesAndConnectionPointsArePlacedByTheNextClick)
{
    ASSERT_NE(chart.view, nullptr);
    struct Case {
        UINT nCommand;
        std::function<void(CODComponent*)> check;
    } cases[] = {
        { ID_INSERT_BOX,
            [](CODComponent* pMade) {
                auto* pBox = dynamic_cast<CIndiBox*>(pMade);
                ASSERT_NE(pBox, nullptr);
                EXPECT_EQ(pBox->GetType(), "Plain Box");
                EXPECT_EQ(pBox->GetLineCount(), 5);
                EXPECT_EQ(pBox->GetMainBox()->GetBounds().Width(), 170);
            } },
        { ID_INSERT_SHADOW_BOX,
            [](CODComponent* pMade) {
                ASSERT_NE(dynamic_cast<CIndiBox*>(pMade), nullptr);
                EXPECT_EQ(pMade->GetType(), "Shadow Box");
            } },
        { ID_INSERT_PORT,
            [](CODComponent* pMade) {
                auto* pPort = dynamic_cast<CBasicPort*>(pMade);
                ASSERT_NE(pPort, nullptr);
                EXPECT_TRUE(IsVisible(pPort->GetPortAt(0))) << "an inserted connection point shows its ports";
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        CODModel& model = chart.Model();
        const int nBefore = model.GetChildCount(), nSteps = chart.UndoCount();
        chart.Command(c.nCommand);
        EXPECT_EQ(chart.Query(c.nCommand).nChecked, 1);
        chart.Click(chart.At(400, 300));
        ASSERT_EQ(model.GetChildCount(), nBefore + 1);
        CODComponent* pMade = model.GetChild(nBefore);
        c.check(pMade);
        const CRect rc = pMade->GetBounds();
        EXPECT_LE(std::abs((rc.left + rc.right) / 2 - 400), 8);
        EXPECT_LE(std::abs((rc.top + rc.bottom) / 2 - 300), 8);
        EXPECT_EQ(chart.UndoCount(), nSteps + 1);
        EXPECT_EQ(chart.Query(c.nCommand).nChecked, 0);
    }
}

// A picture file of any type the program reads is placed by a click; a metafile stays a metafile
// whatever the case of its extension; a file that is no picture or metafile is named with why and arms
// nothing.
TEST_F(ChartTools, InsertedPicturesComeFromFilesOfAnyType)
{
    ASSERT_NE(chart.view, nullptr);
    TempFolder folder;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(folder.File("red.png")), "PNG"));
    ASSERT_TRUE(image.save(QString::fromStdString(folder.File("red.bmp")), "BMP"));
    {
        CMetaFileDC recorder;
        CRect frame(0, 0, 2000, 1000);
        recorder.CreateEnhanced(nullptr, folder.File("frame.EMF").c_str(), &frame, nullptr);
        recorder.Rectangle(0, 0, 50, 25);
        DeleteEnhMetaFile(recorder.CloseEnhanced());
    }
    folder.Write("notes.png", "not a picture");
    // A huge picture and a FIFO took all the memory or waited for ever; they are named with why.
    folder.Write("huge.png", PngClaiming(60000, 60000));
    ASSERT_EQ(::mkfifo(folder.File("pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.File("pipe.emf").c_str(), 0600), 0);
    struct Case {
        const char* file;
        const char* why; // null: placed
        bool bMetafile;
    } cases[] = {
        { "red.png", nullptr, false },
        { "red.bmp", nullptr, false },
        { "frame.EMF", nullptr, true },
        { "notes.png", "it is not a picture the program reads", false },
        { "huge.png", "it is a picture of 60000 x 60000 pixels: a picture may have at most 30000 pixels a side and "
                      "1073741824 bytes of pixels",
            false },
        { "pipe.png", "it is not a regular file", false },
        { "pipe.emf", "it is not a metafile the program reads", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CODModel& model = chart.Model();
        const int nBefore = model.GetChildCount();
        MessageCapture messages;
        {
            const std::string path = folder.File(c.file);
            ModalScript person([&](CWnd& target) {
                auto& dialog = dynamic_cast<CFileDialog&>(target);
                dialog.SetResult(path.c_str());
                dialog.EndDialog(IDOK);
            });
            chart.Command(ID_INSERT_IMAGE);
        }
        chart.Click(chart.At(300, 300));
        if (c.why) {
            const CString told = CString("Could not Load Image\n") + folder.File(c.file).c_str() + ": " + c.why + ".";
            EXPECT_EQ(messages.Texts(), std::vector<CString> { told });
            EXPECT_EQ(model.GetChildCount(), nBefore);
            continue;
        }
        EXPECT_TRUE(messages.Texts().empty());
        ASSERT_EQ(model.GetChildCount(), nBefore + 1);
        CODComponent* pMade = model.GetChild(nBefore);
        EXPECT_EQ(dynamic_cast<CODMetafileComponent*>(pMade) != nullptr, c.bMetafile);
        EXPECT_EQ(dynamic_cast<CODImageComponent*>(pMade) != nullptr, !c.bMetafile);
    }
}

// Save Box Pictures (Ctrl+Alt+Insert) writes each person box's picture to aaaPic<person id>.jpg in the
// home folder as every output is written, and tells which files were written and why the others were
// not: a pipe there is not waited on, and a write-protected file is not replaced. A pipe kept the window
// waiting for ever, and a failed picture was passed over in silence.
TEST_F(ChartTools, BoxPicturesAreWrittenAsOutputsAndTold)
{
    ASSERT_NE(chart.view, nullptr);
    TempFolder home;
    const HomeAt homeAt(home.Path());
    struct Row {
        const char* name;
        int id;
        std::function<void(const std::string& path)> put; // what is at the file's name before
        std::string told; // after the file's path in the message
        bool bWritten;
    };
    const Row rows[] = {
        { "an earlier picture", 1, [](const std::string& path) { std::ofstream(path) << "earlier"; }, "", true },
        { "a pipe", 2, [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
            ": It is not a file but a pipe, a device or a socket: only a file is replaced.", false },
        { "a write-protected file", 3,
            [](const std::string& path) {
                std::ofstream(path) << "protected";
                ::chmod(path.c_str(), 0444);
            },
            ": The file is write-protected: it is not replaced.", false },
    };
    for (const Row& row : rows) {
        CIndiBox* pBox = AddPersonBox(chart.Model(), CPoint(20, 20 + 100 * row.id), row.id, row.name);
        pBox->Look().m_sPictureLocation = "LEFT";
        pBox->Look().m_nPictureWidth = pBox->Look().m_nPictureHeight = 40;
        SECDib dib;
        dib.Create(30, 20, 24);
        auto* pPicture = new CODImageComponent;
        pPicture->LoadFromImage(&dib, FALSE, 0);
        pBox->SetPicture(pPicture);
        pBox->BuildContents();
        row.put(home.File("aaaPic" + std::to_string(row.id) + ".jpg"));
    }
    AddPersonBox(chart.Model(), CPoint(400, 20), 4, "no picture");
    // Should the command wait on the pipe, a reader lets it go on, and the wait is told.
    std::atomic<bool> bDone { false }, bWaited { false };
    std::thread watch([&] {
        for (int n = 0; n < 600 && !bDone; ++n)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (bDone)
            return;
        bWaited = true;
        const int reader = ::open(home.File("aaaPic2.jpg").c_str(), O_RDONLY | O_NONBLOCK);
        while (!bDone)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::close(reader);
    });
    MessageCapture messages;
    chart.Key(Qt::Key_Insert, Qt::ControlModifier | Qt::AltModifier);
    bDone = true;
    watch.join();

    EXPECT_FALSE(bWaited) << "the command waited on the pipe";
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string told = std::string(messages.Texts()[0].GetString()) + "\n";
    EXPECT_EQ(told.rfind("These box pictures could not be written:\n", 0), 0u) << told;
    EXPECT_EQ(told.find("aaaPic4"), std::string::npos) << "a box without a picture writes none";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = home.File("aaaPic" + std::to_string(row.id) + ".jpg");
        EXPECT_NE(told.find("\n" + path + row.told + "\n"), std::string::npos) << told;
        if (row.bWritten) {
            EXPECT_EQ(TempFolder::Read(path).rfind("\xFF\xD8\xFF", 0), 0u) << "a JPEG picture";
        }
    }
    EXPECT_TRUE(std::filesystem::is_fifo(home.File("aaaPic2.jpg")));
    EXPECT_EQ(TempFolder::Read(home.File("aaaPic3.jpg")), "protected");
    for (const auto& entry : std::filesystem::directory_iterator(home.Path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "no hidden file is left";
}

// Select Generation and Select Siblings && Spouse(s) take the value of the box selected last and add
// every top-level box with it (a group holding one as a whole); Select All takes everything; the
// reachable nodes follow the links.
TEST_F(ChartTools, SelectionCommandsFindBoxesByGenerationFamilyAndLinks)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    auto box = [&](int x, int y, int nGeneration, int nSequence) {
        CIndiBox* pBox = AddPersonBox(model, CPoint(x, y), x + y, "Person");
        CODIntProperty generation(INDI_PROP_GENERATION, nGeneration), sequence(INDI_PROP_SEQUENCE, nSequence);
        pBox->AddProperty(&generation);
        pBox->AddProperty(&sequence);
        return pBox;
    };
    CIndiBox* pA = box(50, 50, 1, 7);
    CIndiBox* pB = box(300, 50, 1, 8);
    CIndiBox* pC = box(50, 300, 2, 7);
    CIndiBox* pD = box(300, 300, 2, 9);
    auto* pLink = new CODLinkComponent;
    pLink->CreateFromPorts(pA->GetPortAt(3), pB->GetPortAt(9));
    model.AppendChild(pLink);
    auto selectOnly = [&](std::initializer_list<CODComponent*> comps) {
        chart.Click(chart.At(900, 700)); // on nothing: the selection empties
        for (CODComponent* pComp : comps) {
            const CRect rc = pComp->GetBounds();
            chart.Click(chart.At(rc.CenterPoint().x, rc.CenterPoint().y), Qt::ShiftModifier);
        }
    };
    struct Case {
        const char* name;
        std::initializer_list<CODComponent*> selected;
        UINT nCommand;
        std::vector<CODComponent*> expected;
    } cases[] = {
        { "generation of the box selected last", { pA, pD }, ID_SELECT_GENERATION, { pA, pD, pC } },
        { "siblings and spouses", { pC }, ID_SELECT_SIBLINGS, { pC, pA } },
        { "reachable through links", { pA }, ID_SELECT_REACHABLE, { pA, pB } },
        { "everything", {}, ID_SELECT_ALL, { pA, pB, pC, pD, pLink } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectOnly(c.selected);
        chart.Command(c.nCommand);
        std::vector<CODComponent*> selection = chart.Selection();
        std::sort(selection.begin(), selection.end());
        std::vector<CODComponent*> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selection, expected);
    }
    selectOnly({ pLink });
    EXPECT_FALSE(chart.Query(ID_SELECT_GENERATION).bEnabled) << "the last selected is no person box";
}

// Lines are added to and taken from the box selected, each as one step that undo takes back to the
// very bytes of the chart; a box of one line keeps it.
TEST_F(ChartTools, BoxLinesChangeInOneStepThatUndoTakesBackExactly)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    CIndiBox* pBox = AddPersonBox(model, CPoint(100, 100), 1, "Anna");
    CIndiBox* pOther = AddPersonBox(model, CPoint(400, 100), 2, "Bert");
    auto* pLink = new CODLinkComponent;
    pLink->CreateFromPorts(pBox->GetPortAt(3), pOther->GetPortAt(9));
    model.AppendChild(pLink);
    chart.Click(chart.At(pBox->GetBounds().CenterPoint().x, pBox->GetBounds().CenterPoint().y));
    EXPECT_FALSE(chart.Query(ID_BOX_DELETE_LINE).bEnabled) << "one line is the least";
    const Bytes before = StoredModel(model);
    chart.Command(ID_BOX_INSERT_LINE);
    ASSERT_EQ(chart.UndoCount(), 1);
    ASSERT_EQ(chart.Selection().size(), 1u) << "the box stays selected";
    auto* pEdited = dynamic_cast<CIndiBox*>(chart.Selection()[0]);
    ASSERT_NE(pEdited, nullptr);
    EXPECT_EQ(pEdited->GetLineCount(), 2);
    EXPECT_GT(pEdited->GetBounds().Height(), pBox->GetBounds().Height());
    EXPECT_TRUE(chart.Query(ID_BOX_DELETE_LINE).bEnabled);
    const Bytes grown = StoredModel(model);
    chart.Command(ID_BOX_DELETE_LINE);
    EXPECT_EQ(chart.UndoCount(), 2);
    EXPECT_EQ(dynamic_cast<CIndiBox*>(chart.Selection()[0])->GetLineCount(), 1);
    chart.Command(ID_EDIT_UNDO);
    EXPECT_EQ(StoredModel(model), grown);
    chart.Command(ID_EDIT_UNDO);
    EXPECT_EQ(StoredModel(model), before);
    ASSERT_EQ(model.GetChild(0), pBox) << "the box that was there comes back";
    EXPECT_EQ(pLink->GetTailConnectedPort(), pBox->GetPortAt(3));
}

// A double click on a line of a person box edits that line, not a new label over the box; the new
// text is one step, and the box fits it.
TEST_F(ChartTools, DoubleClickOnABoxLineEditsThatLine)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    CIndiBox* pBox = AddPersonBox(model, CPoint(100, 100), 1, "Anna");
    CODTextComponent* pLine
        = pBox->GetLineAtPoint(pBox->GetBounds().CenterPoint().x, pBox->GetBounds().CenterPoint().y);
    ASSERT_NE(pLine, nullptr);
    const Bytes before = StoredModel(model);
    const CPoint at = pLine->GetBounds().CenterPoint();
    chart.DoubleClick(chart.At(at.x, at.y));
    ASSERT_NE(pLine->GetEditControl(), nullptr) << "the line is edited";
    EXPECT_EQ(chart.controller->GetCurrentCursor(), LoadCursor(nullptr, IDC_IBEAM));
    EXPECT_EQ(pBox->GetLabelCount(), 0) << "no label was made";
    pLine->GetEditControl()->SetWindowText("Anna Maria Lindqvist-Berg");
    chart.Click(chart.At(900, 700));
    EXPECT_EQ(pLine->GetText(), "Anna Maria Lindqvist-Berg");
    EXPECT_EQ(chart.UndoCount(), 1);
    chart.Command(ID_EDIT_UNDO);
    EXPECT_EQ(pLine->GetText(), "Anna");
    EXPECT_EQ(StoredModel(model), before) << "the box is laid out again after undo";
}

// Rulers, ports and cut marks are switched by their commands, which are ticked while they are on.
TEST_F(ChartTools, RulersPortsAndCutMarksAreSwitchedAndTicked)
{
    ASSERT_NE(chart.view, nullptr);
    CIndiBox* pBox = AddPersonBox(chart.Model(), CPoint(100, 100), 1, "Anna");
    struct Case {
        UINT nCommand;
        std::function<bool()> isOn;
    } cases[] = {
        { ID_VIEW_RULERS, [&] { return chart.Viewport()->IsRulerVisible(CKelViewport::kHorizontal) != 0; } },
        { ID_VIEW_PORTS, [&] { return IsVisible(pBox->GetPortAt(0)) != 0; } },
        { ID_PRINT_CUT_MARKS, [&] { return chart.Viewport()->m_bCutMarks != 0; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        const bool bBefore = c.isOn();
        EXPECT_EQ(chart.Query(c.nCommand).nChecked, bBefore ? 1 : 0);
        chart.Command(c.nCommand);
        EXPECT_EQ(c.isOn(), !bBefore);
        EXPECT_EQ(chart.Query(c.nCommand).nChecked, bBefore ? 0 : 1);
        chart.Command(c.nCommand);
        EXPECT_EQ(c.isOn(), bBefore);
    }
    EXPECT_EQ(chart.Viewport()->IsRulerVisible(CKelViewport::kVertical),
        chart.Viewport()->IsRulerVisible(CKelViewport::kHorizontal))
        << "both rulers go together";
}

// A handle on the left edge grows a person box to the left, keeping its right edge, and a curved text
// stays a circle whichever handle is dragged; each resize is one step, and leaves nothing behind for
// the scales that follow.
TEST_F(ChartTools, ResizesKeepTheRulesOfBoxesAndCurvedTexts)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    CIndiBox* pBox = AddPersonBox(model, CPoint(300, 200), 1, "Anna");
    chart.Command(ID_DRAW_CURVED_TEXT);
    chart.Drag({ chart.At(500, 400), chart.At(550, 450), chart.At(600, 500) });
    CODComponent* pCircle = model.GetChild(model.GetChildCount() - 1);
    struct Case {
        const char* name;
        CODComponent* pComp;
        int nHandle;
        CSize drag;
        std::function<void(const CRect& before, const CRect& after)> check;
    } cases[] = {
        { "curved text from its right edge", pCircle, 3, CSize(50, 0),
            [](const CRect& before, const CRect& after) {
                EXPECT_GT(after.Width(), before.Width() + 40);
                EXPECT_NEAR(after.Width(), after.Height(), 2) << "still a circle";
            } },
        { "box from its left edge", pBox, 7, CSize(-60, 0),
            [](const CRect& before, const CRect& after) {
                EXPECT_NEAR(after.right, before.right, 1) << "the right edge stays";
                EXPECT_NEAR(after.left, before.left - 60, 2);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect before = c.pComp->GetBounds();
        chart.Click(chart.At(before.CenterPoint().x, before.CenterPoint().y));
        const CPoint handle = c.pComp->GetBoundsHandle(c.nHandle);
        const int nSteps = chart.UndoCount();
        chart.Drag({ chart.At(handle.x, handle.y), chart.At(handle.x + c.drag.cx / 2, handle.y + c.drag.cy / 2),
            chart.At(handle.x + c.drag.cx, handle.y + c.drag.cy) });
        EXPECT_EQ(chart.UndoCount(), nSteps + 1);
        c.check(before, c.pComp->GetBounds());
        EXPECT_FALSE(pBox->IsResizing()) << "the resize is over";
    }
    // The left handle is forgotten with the resize: a later Scale Chart takes the box by its left edge.
    const CRect before = pBox->GetBounds();
    chart.Command(ID_SCALE_UP);
    const CIndiBox* pScaled = nullptr; // found again: a chart with groups is scaled as a copy
    for (int i = 0; !pScaled && i < model.GetChildCount(); ++i)
        pScaled = dynamic_cast<const CIndiBox*>(model.GetChild(i));
    ASSERT_NE(pScaled, nullptr);
    EXPECT_NEAR(pScaled->GetBounds().left, before.left * 1.25, 1);
}

// The outline of a handle resize shows the person boxes scaled as plain symbols after its first step,
// also at the step where it takes in a box that the scale brings near the view: the view shows at each
// step what it shows when that box is not there.
TEST_F(ChartTools, AResizeOutlineStaysPlainWhenItTakesInMoreOfTheChart)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    // Room all round: a person box keeps its proportions, and the selection scaled about its middle
    // must fit in the chart.
    model.SetCanvasSize(CSize(12000, 6000));
    chart.Viewport()->ScrollTo(5000, 2500);
    const CRect rcView = chart.Viewport()->GetLogBounds();
    ASSERT_GE(rcView.left, 4000);
    ASSERT_GE(rcView.top, 2000);
    CIndiBox* pShown = AddPersonBox(model, CPoint(rcView.left + 100, rcView.top + 100), 1, "Anna");
    // Far enough to the left that the outline leaves it out at first; each box scales about its own top
    // left corner, and this one grows towards the view without reaching it.
    CIndiBox* pNear = AddPersonBox(model, CPoint(0, rcView.top + 100), 2, "Bert");
    AddPersonBox(model, CPoint(rcView.left + 100, rcView.top + 250), 3, "Cleo"); // two selected in each run
    const int w = pNear->GetBounds().Width(), W = rcView.Width();
    pNear->MoveTo(rcView.left - W - 3 * w / 2 - 20, rcView.top + 100);
    const float sx = 1.3f + (W / 2.0f + 20) / (1.5f * w);
    const CRect rcShown = pShown->GetBounds();
    ASSERT_LT(pNear->GetBounds().left + w * sx, rcView.left - W / 8) << "its outline stays out of the view";
    const CPoint handle = pShown->GetBoundsHandle(4);
    const int dx = int(rcShown.Width() * (sx - 1)), dy = rcShown.Height() / 2;
    // The first step, a pixel as a person's first move, lays the boxes out; the others scale them plainly.
    const std::vector<CPoint> path = { handle + CPoint(1, 0), handle + CPoint(dx / 4, dy / 4),
        handle + CPoint(dx / 2, dy / 2), handle + CPoint(dx, dy) };
    auto steps = [&] {
        chart.Command(ID_SELECT_ALL);
        std::vector<QImage> shown;
        chart.Press(chart.At(handle.x, handle.y));
        for (const CPoint& pt : path) {
            chart.MoveTo(chart.At(pt.x, pt.y));
            shown.push_back(chart.Shown());
        }
        chart.Release(chart.At(path.back().x, path.back().y));
        chart.Command(ID_EDIT_UNDO);
        return shown;
    };
    const std::vector<QImage> withNear = steps();
    EXPECT_EQ(pShown->GetBounds(), rcShown);
    chart.controller->ClearSelection();
    chart.controller->AddToSelection(pNear);
    chart.Command(ID_EDIT_CLEAR);
    ASSERT_EQ(model.GetChildCount(), 2);
    const std::vector<QImage> alone = steps();
    ASSERT_EQ(withNear.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i)
        EXPECT_TRUE(withNear[i] == alone[i]) << "step " << i + 1 << ": " << ImageDifference(withNear[i], alone[i]);
}

// Zoom to Fit shows the whole chart, Zoom to Selection the selection larger; the context menu of a
// person box offers its generation, family and lines.
TEST_F(ChartTools, ZoomAndContextMenuServeTheSelection)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    CIndiBox* pBox = AddPersonBox(model, CPoint(100, 100), 1, "Anna");
    AddPersonBox(model, CPoint(700, 600), 2, "Bert");
    chart.Command(ID_OD_ZOOM_FIT);
    const int nFit = chart.Viewport()->GetMagnification().cx;
    chart.Click(chart.At(pBox->GetBounds().CenterPoint().x, pBox->GetBounds().CenterPoint().y));
    chart.Command(ID_OD_ZOOM_SELECTION);
    EXPECT_GT(chart.Viewport()->GetMagnification().cx, nFit * 2);

    CMenu* pPopup = chart.controller->GetContextMenu();
    ASSERT_NE(pPopup, nullptr);
    std::vector<UINT> ids;
    for (int i = 0; i < pPopup->GetMenuItemCount(); ++i)
        ids.push_back(pPopup->GetMenuItemID(i));
    for (UINT nID : { ID_SELECT_GENERATION, ID_SELECT_SIBLINGS, ID_BOX_INSERT_LINE, ID_BOX_DELETE_LINE })
        EXPECT_NE(std::find(ids.begin(), ids.end(), nID), ids.end()) << nID;
    chart.Command(ID_OD_ZOOM_FIT);
    chart.Click(chart.At(400, 350)); // between the boxes: the selection empties
    pPopup = chart.controller->GetContextMenu();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetMenuItemID(0), UINT(ID_EDIT_PASTE)) << "the viewport's popup without a selection";
}

// Propertie&s (32834) opens the component property sheet over the selection, as the kit's
// Properties does; closed without a change it adds no step and changes nothing.
TEST_F(ChartTools, PropertiesOpensTheComponentSheetOverTheSelection)
{
    ASSERT_NE(chart.view, nullptr);
    CODModel& model = chart.Model();
    CIndiBox* pBox = AddPersonBox(model, CPoint(100, 100), 1, "Anna");
    EXPECT_FALSE(chart.Query(ID_PROPERTIES).bEnabled) << "nothing selected";
    chart.Click(chart.At(pBox->GetBounds().CenterPoint().x, pBox->GetBounds().CenterPoint().y));
    ASSERT_TRUE(chart.Query(ID_PROPERTIES).bEnabled);
    const Bytes before = StoredModel(model);
    bool bShown = false;
    ModalScript person([&](CWnd& target) {
        bShown = dynamic_cast<CODCompPropSheet*>(&target) != nullptr;
        target.SendMessage(WM_COMMAND, IDOK);
    });
    chart.Command(ID_PROPERTIES);
    EXPECT_TRUE(bShown);
    EXPECT_EQ(chart.UndoCount(), 0);
    EXPECT_EQ(StoredModel(model), before);
}
