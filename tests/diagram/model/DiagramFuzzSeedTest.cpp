// The diagram fuzz target's seeds are archives written by the diagram classes themselves, each after a
// byte that chooses the class the target requires. This test keeps them equal to what the classes
// write; run it with KEL_WRITE_FUZZ_SEEDS=1 to write them again after a change of a record.
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/page/CODPageSettings.h"
#include "diagram/components/pictures/CODDib.h"
#include "diagram/components/shapes/CODClosedCurveComponent.h"
#include "diagram/components/shapes/CODEllipseComponent.h"
#include "diagram/components/shapes/CODEndpoint.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODPointComponent.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODComponent.h"
#include "diagram/model/CODComponentPosition.h"
#include "diagram/model/CODModel.h"
#include "diagram/model/ODClassRegistry.h"
#include "diagram/properties/CODDWordProperty.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/CODStringProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/gdi/Printers.h"
#include "tests/diagram/properties/PropertyTestSupport.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include "tests/support/TestFolders.h"
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace {

// The target's first byte: the index of the required class in its table.
enum Required : BYTE {
    // These numbers are the first byte of seed files already stored and have to match the target's
    // table, so renumbering one would make its seeds ask for another class.
    AnyObject = 0,
    Component = 1,
    Property = 2,
    Position = 3,
    Transform = 4,
    Picture = 5,
    Model = 6,
    PageSetup = 7
};

// The byte goes in front only after the archive is complete, so it is no part of the archive: a
// reader has to take it off before loading the object.
Bytes Seed(Required required, const CObject* pOb)
{
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << pOb; });
    bytes.insert(bytes.begin(), required);
    return bytes;
}

// Each of the six pixels is given a colour worked out from its place: the one at x = 2, y = 1 gets
// RGB(160, 120, 40).
std::shared_ptr<CODDib> SmallPicture(WORD bitCount)
{
    auto picture = std::make_shared<CODDib>();
    picture->Create(3, 2, bitCount);
    for (DWORD y = 0; y < 2; ++y)
        for (DWORD x = 0; x < 3; ++x)
            picture->SetPixel(x, y, RGB(80 * x, 120 * y, 40));
    return picture;
}

// Builds objects from constants, stores each one and keeps its name, which becomes the file name,
// beside the bytes. Identifiers and printer data that could differ by run or machine are fixed by
// hand, since the test compares byte for byte. The blocks keep their objects apart; only fill is
// used beyond its own seed.
std::vector<std::pair<std::string, Bytes>> Seeds()
{
    std::vector<std::pair<std::string, Bytes>> seeds;
    CODFillProperties fill;
    fill.SetStyle(CODFillProperties::StylePattern);
    fill.SetPatternPicture(SmallPicture(24));
    seeds.push_back({ "fill-with-picture", Seed(Property, &fill) });

    {
        // A group holding a moved child; the line object is shared by both, the fill only the child's.
        CODComponent root;
        root.SetName("group");
        CODLineProperties line;
        line.SetColor(RGB(200, 10, 10));
        root.SetProperty(&line);
        // The root carries the line and the fill, the child the line and a font, so the line is
        // met at two depths of one tree.
        root.SetProperty(&fill);
        auto* child = new CODComponent;
        child->SetName("child");
        child->SetProperty(&line);
        CODFontProperties font;
        font.SetFaceName("Sans");
        child->SetProperty(&font);
        child->Translate(30, 40);
        root.AppendChild(child);
        seeds.push_back({ "component-tree", Seed(Component, &root) });
        seeds.push_back({ "component-as-any-object", Seed(AnyObject, &root) });
    }
    {
        // One object of every other property class, so the fuzzer knows each class name.
        CODComponent comp;
        // The negative values, and the one with its top bit set, make the seed cover numbers whose
        // sign matters.
        CODIntProperty number(7001, -3);
        CODDWordProperty word(7002, 0xDEADBEEF);
        CODOrientationProperties orientation;
        orientation.SetControlPoint(2);
        orientation.SetHorzSpacing(-4);
        CODLineOrientation along;
        along.SetPercentAlong(25);
        CODProperty bare(7003);
        for (const CODProperty* pProp :
            std::initializer_list<const CODProperty*> { &number, &word, &orientation, &along, &bare })
            comp.SetProperty(pProp);
        seeds.push_back({ "component-property-classes", Seed(AnyObject, &comp) });
    }
    {
        CODComponentPosition position;
        position.SetBounds(CRect(1, 2, 30, 40));
        CODTransform transform;
        transform.Rotate(90);
        position.SetTransform(&transform);
        const POINT points[] = { { 1, 2 }, { 30, 2 }, { 30, 40 } };
        position.SetPoints(points, 3);
        seeds.push_back({ "position-with-points", Seed(Position, &position) });
    }
    {
        CODTransform transform;
        transform.ScaleAt(2.0f, 0.5f, 10.0f, 10.0f);
        transform.Translate(-5, 7);
        seeds.push_back({ "transform", Seed(Transform, &transform) });
    }
    // The temporary shared pointer lives until the end of the whole statement, so the picture
    // outlasts its storing.
    seeds.push_back({ "picture-8bit", Seed(Picture, SmallPicture(8).get()) });
    {
        CODPointComponent points;
        const POINT vertices[] = { { 0, 0 }, { 40, -5 }, { 25, 30 } };
        points.SetVertices(vertices, 3);
        points.Rotate(300, 0, 0, 40, 35);
        seeds.push_back({ "point-component", Seed(Component, &points) });
        CODEndpoint end;
        end.SetPoints(CPoint(3, 4), CPoint(-7, 8));
        seeds.push_back({ "endpoint", Seed(AnyObject, &end) });
    }
    {
        // Settings with a printer and its private bytes, fixed here rather than taken from this machine.
        PAGESETUPDLG psd {};
        psd.hDevNames = MakeDevNames("CUPS", "Office", "");
        // GHND gives movable, zeroed memory: it has to be locked before it is written, and the
        // fields left unset and the 4 driver bytes behind the structure are zero on each run. The
        // 4 has to agree with dmDriverExtra below, which says how many private bytes follow the
        // structure.
        psd.hDevMode = GlobalAlloc(GHND, sizeof(DEVMODEA) + 4);
        auto* pDevMode = static_cast<DEVMODEA*>(GlobalLock(psd.hDevMode));
        pDevMode->dmSize = sizeof(DEVMODEA);
        pDevMode->dmDriverExtra = 4;
        pDevMode->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
        pDevMode->dmOrientation = DMORIENT_LANDSCAPE;
        pDevMode->dmPaperSize = DMPAPER_A4;
        GlobalUnlock(psd.hDevMode);
        // In this unit the paper is 297 by 210 mm, A4 on its side as in the device mode above,
        // with margins of 10 mm. The minimum margins are zero from the initialiser.
        psd.Flags = PSD_INHUNDREDTHSOFMILLIMETERS | PSD_MARGINS | PSD_MINMARGINS;
        psd.ptPaperSize = POINT { 29700, 21000 };
        psd.rtMargin = RECT { 1000, 1000, 1000, 1000 };
        CODModel model;
        model.SetPageSetup(psd);
        // The handles are freed before the settings are stored, so the record can come only from
        // what the model holds by then.
        GlobalFree(psd.hDevNames);
        GlobalFree(psd.hDevMode);
        // Stored before the model gets its children; the same model, with this page setup, then
        // becomes the seed "model".
        seeds.push_back({ "page-settings", Seed(PageSetup, &model.GetPageSettings()) });

        // Two components and a background, with fixed identifiers.
        auto* pFirst = new CODPointComponent;
        const POINT vertices[] = { { 10, 10 }, { 60, 10 }, { 60, 40 } };
        pFirst->SetVertices(vertices, 3);
        model.AppendChild(pFirst);
        model.AppendChild(new CODComponent);
        // Random identifiers would make the seed differ from its file on the next run.
        model.Register(101, pFirst);
        model.Register(102, model.GetChild(1));
        model.SetBackgroundComponent(new CODComponent, FALSE);
        seeds.push_back({ "model", Seed(Model, &model) });
    }
    {
        // An orthogonal line with a padding and decorations at both ends, a rectangle and a polygon.
        CODLineComponent line;
        line.SetOrthogonal(1);
        line.SetIntValue(OD_PROP_PAD_LEFT, 8);
        // The ends differ in both x and y, so a line of only level and upright pieces cannot join
        // them without a bend.
        const POINT ends[] = { { 0, 0 }, { 120, 70 } };
        line.Create(ends, 2);
        line.SetTailEndpoint(new CODEndpoint);
        line.SetHeadEndpoint(new CODEndpoint);
        seeds.push_back({ "line-with-endpoints", Seed(Component, &line) });
        CODRectComponent rect;
        rect.Create(5, 5, 50, 30);
        seeds.push_back({ "rectangle", Seed(Component, &rect) });
        CODPolygonComponent polygon;
        const POINT corners[] = { { 0, 0 }, { 30, 5 }, { 20, 40 }, { -5, 25 } };
        polygon.Create(corners, 4);
        seeds.push_back({ "polygon", Seed(AnyObject, &polygon) });
    }
    {
        // A closed curve (its record holds the curve's) and a turned ellipse.
        CODClosedCurveComponent closed;
        // Three points follow the start for each of two pieces: (0, 0) to (80, 0) with control
        // points at y = -30, then back with them at y = 30. The last point repeats the first,
        // which closes the curve.
        const POINT curve[] = { { 0, 0 }, { 20, -30 }, { 60, -30 }, { 80, 0 }, { 60, 30 }, { 20, 30 }, { 0, 0 } };
        closed.Create(curve, 7);
        seeds.push_back({ "closed-curve", Seed(Component, &closed) });
        CODEllipseComponent ellipse;
        ellipse.Create(0, 0, 90, 40);
        ellipse.Rotate(450, 45, 20, 90, 40);
        seeds.push_back({ "ellipse", Seed(Component, &ellipse) });
    }
    {
        // A turned, wrapped text of two lines.
        CODTextComponent text;
        text.SetIntValue(OD_PROP_MULTILINE, 1);
        text.SetIntValue(OD_PROP_WORDBREAK, 1);
        // The letter outside ASCII is written as its two UTF-8 bytes, so the text does not depend
        // on how the source is read; the next letter is no hex digit, so the escape ends there.
        // The \r\n starts the second line.
        text.SetText("J\xC3\xB6rgen och\r\nAnna");
        text.CreateInRect(CRect(0, 0, 80, 40), nullptr);
        text.Rotate(-450, 40, 20, 1, 1);
        seeds.push_back({ "text", Seed(Component, &text) });
    }
    {
        // A chart: two boxes (one with a side port and a label) joined by a straight and an orthogonal
        // link, with fixed identifiers.
        CODModel model;
        CODSymbolComponent* boxes[2];
        for (int i = 0; i < 2; ++i) {
            boxes[i] = new CODSymbolComponent;
            auto* pRect = new CODRectComponent;
            // The boxes span x = 0 to 40 and x = 100 to 140, which leaves the links a gap to
            // cross.
            pRect->Create(100 * i, 10, 100 * i + 40, 30);
            CODComponentSet drawing;
            drawing.Add(pRect);
            boxes[i]->CreateFromSet(&drawing);
            model.AppendChild(boxes[i]);
        }
        auto* pSide = new CODCirclePort;
        boxes[0]->AddPort(pSide);
        // (40, 20) is the middle of the first box's right edge, the side that faces the other box.
        pSide->Create(40, 20, 1);
        boxes[0]->AddLabel("Anna", 6, nullptr);
        auto* pStraight = new CODLinkComponent;
        // Links take their ends from ports, so both boxes and the side port have to exist first.
        pStraight->CreateFromPorts(boxes[0]->GetCenterPort(), boxes[1]->GetCenterPort());
        model.AppendChild(pStraight);
        auto* pOrthogonal = new CODLinkComponent;
        pOrthogonal->CreateOrthogonal(pSide, boxes[1]->GetCenterPort());
        model.AppendChild(pOrthogonal);
        DWORD dwId = 201;
        // Numbers a component before its children, and all that lies beneath it before its next
        // sibling. It is a std::function because the lambda calls itself through the captured
        // name. It runs once the chart is complete: a part added later would get no number here.
        std::function<void(CODComponent*)> number = [&](CODComponent* pComp) {
            for (int i = 0; i < pComp->GetChildCount(); ++i) {
                model.Register(dwId++, pComp->GetChild(i));
                number(pComp->GetChild(i));
            }
        };
        number(&model);
        seeds.push_back({ "chart-with-links", Seed(Model, &model) });
    }
    {
        CODStringProperty text(7000, "Åsa");
        seeds.push_back({ "string-property", Seed(Property, &text) });
    }
    return seeds;
}

} // namespace

TEST(DiagramFuzzSeeds, MatchWhatTheDiagramClassesWrite)
{
    ODRegisterDiagramClasses();
    // The source tree as the build names it: __FILE__ is relative when the compiler cache builds.
    std::filesystem::path root = ProjectFile("");
    std::filesystem::path folder = root / "fuzz" / "corpus" / "DiagramRecords";
    // Only the presence of the variable counts: a value of 0 switches writing on as well.
    bool write = std::getenv("KEL_WRITE_FUZZ_SEEDS") != nullptr;
    for (auto& [name, bytes] : Seeds()) {
        SCOPED_TRACE(name);
        std::filesystem::path path = folder / (name + ".bin");
        if (write) {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
            // Nothing is compared in this mode, so it takes another run without the variable to
            // check the files.
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses keep this from being read as the declaration of a function.
        Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that is absent reads as empty, while a seed has at least its first byte, so that
        // fails here too. EXPECT lets the loop go on to the other seeds, and the trace names the
        // one that differs.
        EXPECT_EQ(stored, bytes);
    }
}
