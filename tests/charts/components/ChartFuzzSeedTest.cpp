// The chart records fuzz target's seeds are archives written by the chart classes themselves, each after
// a byte that chooses the class the target requires. This test keeps them equal to what the classes
// write; run it with KEL_WRITE_FUZZ_SEEDS=1 to write them again after a change of a record.
#include "charts/boxes/CIndiBox.h"
#include "charts/components/ArrowEndpoint.h"
#include "charts/components/CCurveText.h"
#include "charts/components/CDoubleLineComp.h"
#include "charts/symbols/CBasicPort.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODStringProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/gdi/Printers.h"
#include "tests/support/ArchiveBytes.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "tests/support/TestFolders.h"
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The target's first byte: the index of the required class in its table.
enum Required : BYTE { AnyObject = 0, Component = 1, Model = 6 };

// The model's components numbered 1, 2, ... in tree order: fixed identifiers, since the model draws new
// ones at random.
void NumberInTreeOrder(CODModel& model, CODComponent* pComp, DWORD& id)
{
    for (int i = 0; i < pComp->GetChildCount(); ++i) {
        CODComponent* pChild = pComp->GetChild(i);
        model.Register(id++, pChild);
        NumberInTreeOrder(model, pChild, id);
    }
}

void NumberInTreeOrder(CODModel& model)
{
    DWORD id = 1;
    NumberInTreeOrder(model, &model, id);
}

Bytes Seed(Required required, const CObject* pOb)
{
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << pOb; });
    bytes.insert(bytes.begin(), required);
    return bytes;
}

ArrowEndpoint* Arrow(int nLength, int nWidth)
{
    auto* pArrow = new ArrowEndpoint;
    pArrow->SetLength(nLength);
    pArrow->SetWidth(nWidth);
    return pArrow;
}

std::vector<std::pair<std::string, Bytes>> Seeds()
{
    std::vector<std::pair<std::string, Bytes>> seeds;
    // A turned and moved curved text of a name with a two-byte character, in a font of its own.
    auto* pText = new CCurveText;
    pText->SetText("Bj\xC3\xB6rn Eriksson");
    pText->CreateInRect(0, 0, 120, 120, nullptr);
    CODFontProperties font;
    font.SetFaceName("Arial");
    font.SetPointSize(9);
    pText->SetProperty(&font);
    pText->Rotate(-300, 60, 60, 1, 1);
    pText->Translate(15, 25);
    seeds.push_back({ "curve-text", Seed(Component, pText) });
    seeds.push_back({ "curve-text-as-any-object", Seed(AnyObject, pText) });

    // A double line with a bend, a width of its own and arrows at both ends.
    auto* pDouble = new CDoubleLineComp;
    const POINT path[] = { { 0, 0 }, { 80, 0 }, { 80, 60 } };
    pDouble->Create(path, 3);
    CODLineProperties line;
    line.SetLogicalWidth(3);
    pDouble->SetProperty(&line);
    pDouble->SetTailEndpoint(Arrow(12, 6));
    pDouble->SetHeadEndpoint(Arrow(20, 10));
    seeds.push_back({ "double-line-with-arrows", Seed(Component, pDouble) });

    ArrowEndpoint arrow;
    arrow.SetPoints(CPoint(5, 5), CPoint(40, -10));
    seeds.push_back({ "arrow", Seed(AnyObject, &arrow) });

    // Both in a model, as a chart file holds them.
    CODModel model;
    model.AppendChild(pText);
    model.AppendChild(pDouble);
    // Fixed identifiers: the model draws new ones at random.
    model.Register(101, pText);
    model.Register(102, pDouble);
    seeds.push_back({ "model", Seed(Model, &model) });

    // A person box with a blank line left out, its person data and a minimum height, as a builder
    // leaves it.
    CIndiBox::ResetSettings();
    auto* pBox = new CIndiBox;
    const CString lines[] = { "Anna Berg", "", "b. 1900 at Ely" };
    pBox->SetLines(3, lines);
    for (auto [nId, nValue] : { std::pair { INDI_PROP_PERSON_ID, 12 }, std::pair { INDI_PROP_GENERATION, 2 } }) {
        CODIntProperty prop(nId, nValue);
        pBox->AddProperty(&prop);
    }
    pBox->SetMinBoxHeight(40);
    seeds.push_back({ "person-box", Seed(Component, pBox) });

    // The box joined to a connection point by a link, in a chart of their own.
    CODModel chart;
    chart.AppendChild(pBox);
    auto* pJoin = new CBasicPort;
    pJoin->BuildSymbol(FALSE);
    pJoin->CenterOn(260, 20);
    chart.AppendChild(pJoin);
    auto* pLink = new CODLinkComponent;
    pLink->CreateFromPorts(pBox->GetPortAt(1), pJoin->GetCenterPort());
    chart.AppendChild(pLink);
    NumberInTreeOrder(chart);
    seeds.push_back({ "person-box-chart", Seed(Model, &chart) });

    // A damaged chart: a connection point whose tab index is a text. Loading it used to end the program
    // on a conversion exception when the model numbered the child.
    CODModel damaged;
    auto* pPoint = new CBasicPort;
    pPoint->BuildSymbol(FALSE);
    damaged.AppendChild(pPoint);
    pPoint->RemoveProperty(OD_PROP_TABINDEX);
    CODStringProperty text(OD_PROP_TABINDEX, "first");
    pPoint->AddProperty(&text);
    NumberInTreeOrder(damaged);
    seeds.push_back({ "model-child-tab-index-of-another-kind", Seed(Model, &damaged) });
    return seeds;
}

// No printers, as in the fuzz target: the model's page settings are the same on every machine.
class CNoPrinters : public CPrinterCatalog {
public:
    CNoPrinters() { AfxSetPrinterCatalog(this); }
    ~CNoPrinters() override { AfxSetPrinterCatalog(nullptr); }
    QStringList GetPrinterNames() const override { return {}; }
    QString GetDefaultPrinterName() const override { return {}; }
};

} // namespace

TEST(ChartFuzzSeeds, MatchWhatTheChartClassesWrite)
{
    // The source tree as the build names it: __FILE__ is relative when the compiler cache builds.
    std::filesystem::path root = ProjectFile("");
    std::filesystem::path folder = root / "fuzz" / "corpus" / "ChartRecords";
    bool write = std::getenv("KEL_WRITE_FUZZ_SEEDS") != nullptr;
    CNoPrinters noPrinters;
    if (write)
        std::filesystem::create_directories(folder);
    for (auto& [name, bytes] : Seeds()) {
        SCOPED_TRACE(name);
        std::filesystem::path path = folder / (name + ".bin");
        if (write) {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        Bytes stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, bytes);
    }
}
