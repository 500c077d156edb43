// Records crafted so that a reference read would make an object hold itself or one of its holders, or
// give it a second holder: refused as damaged wherever they are read (a model's record, the clipboard's
// components), with nothing freed twice or left over. The fuzz targets replay the same records.
#include "tests/diagram/model/DamagedHoldings.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/edit/CODController.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "diagram/model/CODModel.h"
#include "platform/base/CMemFile.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TestFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// The diagram record targets' first byte: a model required, or the clipboard's component archive.
constexpr BYTE kModelChoice = 6;
constexpr BYTE kComponentArchiveChoice = 10;

struct Stored {
    Bytes model; // the model as an object
    Bytes components; // its components and background as the clipboard writes them
};

Stored Store(const DamagedHolding& holding)
{
    CODModel model;
    std::function<void()> untie = holding.put(model);
    NumberInTreeOrder(model);
    Stored stored;
    stored.model = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&model); });
    CODComponentSet comps;
    for (int i = 0; i < model.GetChildCount(); ++i)
        comps.Add(model.GetChild(i));
    if (CODComponent* pBackground = model.GetBackgroundComponent())
        comps.Add(pBackground);
    CODController controller;
    stored.components = StoreBytes([&](CArchive& ar) { controller.WriteComponents(ar, comps); });
    untie();
    return stored;
}

// The cause of the archive error reading the bytes raised; -1 when they were read.
int ModelCause(const Bytes& bytes)
{
    try {
        LoadBytes(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CODModel)); });
    } catch (CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

int ComponentsCause(const Bytes& bytes)
{
    CODComponentSet mainComps, extraComps;
    int cause = -1;
    try {
        LoadBytes(bytes, [&](CArchive& ar) { CODController::ReadComponents(ar, mainComps, extraComps); });
    } catch (CArchiveException& e) {
        cause = e.m_cause;
    }
    CODController::ReleaseMembers(mainComps);
    CODController::ReleaseMembers(extraComps);
    return cause;
}

} // namespace

TEST(DamagedHoldings, AreRefusedInAModelAndInTheClipboardsComponents)
{
    for (const DamagedHolding& holding : DamagedHoldings()) {
        SCOPED_TRACE(holding.name);
        const Stored stored = Store(holding);
        EXPECT_EQ(ModelCause(stored.model), CArchiveException::badIndex);
        EXPECT_EQ(ComponentsCause(stored.components), CArchiveException::badIndex);
    }
}

// Their sound neighbours load: a link between boxes that share nothing, and a box whose label was
// stacked below it (so the model's children name the label before the box lists it).
TEST(DamagedHoldings, SoundNeighboursLoad)
{
    CODModel model;
    auto [pFirst, pSecond] = TwoBoxes(model);
    AddLink(model, AddPortAt(pFirst, CPoint(60, 25)), pSecond->GetCenterPort());
    auto* pLabel = new CODLabelComponent;
    pLabel->SetText("below");
    pSecond->AppendLabel(pLabel);
    pLabel->AddRef();
    model.RemoveDirectChild(pLabel);
    model.InsertChild(pLabel, 0);
    pLabel->Release();
    ASSERT_EQ(model.GetChild(0), pLabel);
    EXPECT_EQ(ModelCause(StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&model); })), -1);
}

// The record targets replay each as a model and as the clipboard's components; the component-transfer
// target as pasted data. Run with KEL_WRITE_FUZZ_SEEDS=1 to write them again after a change of a record.
TEST(DamagedHoldings, AreInTheFuzzCorpora)
{
    const std::filesystem::path corpus = std::filesystem::path(ProjectFile("")) / "fuzz" / "corpus";
    const bool write = std::getenv("KEL_WRITE_FUZZ_SEEDS") != nullptr;
    for (const DamagedHolding& holding : DamagedHoldings()) {
        SCOPED_TRACE(holding.name);
        const Stored stored = Store(holding);
        auto prefixed = [](BYTE first, const Bytes& bytes) {
            Bytes input { first };
            input.insert(input.end(), bytes.begin(), bytes.end());
            return input;
        };
        const std::string name = std::string("regress-") + holding.name;
        const std::pair<std::string, Bytes> files[] = {
            { "DiagramRecords/" + name + ".bin", prefixed(kModelChoice, stored.model) },
            { "DiagramRecords/" + name + "-copied.bin", prefixed(kComponentArchiveChoice, stored.components) },
            { "ChartRecords/" + name + ".bin", prefixed(kModelChoice, stored.model) },
            { "ComponentTransfer/" + name + ".bin", prefixed(0, stored.components) }, // no start point
        };
        for (const auto& [file, bytes] : files) {
            const std::filesystem::path path = corpus / file;
            if (write) {
                std::ofstream(path, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
                continue;
            }
            std::ifstream in(path, std::ios::binary);
            EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), bytes) << file;
        }
    }
}
