// A model file whose background takes part in links is refused with the reason, and nothing of it is
// used after it was freed: were such a file read, its boxes would be moved, one deleted and brought
// back, all moved again and the model saved, which the sanitizer build would report. Sound neighbours
// load. The diagram record target replays the files.
#include "diagram/edit/commands/CODDeleteCommand.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/diagram/model/JoinedBackgrounds.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TestFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// The model's record as the chart document writes it, and the model as an object, as the diagram
// record target reads it after the byte that asks for a model.
struct Stored {
    Bytes record;
    Bytes object;
};

Stored Store(const DamagedHolding& background)
{
    CODModel model;
    const std::function<void()> untie = background.put(model);
    NumberInTreeOrder(model);
    Stored stored { StoreBytes([&](CArchive& ar) { model.Serialize(ar); }),
        StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&model); }) };
    stored.object.insert(stored.object.begin(), BYTE(6));
    untie();
    return stored;
}

void MoveEveryBox(CODModel& model)
{
    for (int i = 0; i < model.GetChildCount(); ++i) {
        CSetOf one { model.GetChild(i) };
        model.MoveComponents(&one, 7, 3);
    }
}

// What the chart window lets a person do, then its save.
void EditAndSave(CODModel& model)
{
    MoveEveryBox(model);
    auto* pDelete = new CODDeleteCommand(&model);
    pDelete->AddComponent(model.GetChild(0));
    model.Do(pDelete);
    model.Undo();
    MoveEveryBox(model);
    StoreBytes([&](CArchive& ar) { model.Serialize(ar); });
}

} // namespace

TEST(JoinedBackground, IsRefusedWithTheReasonAndNeverUsedAfterItIsFreed)
{
    for (const DamagedHolding& background : JoinedBackgrounds()) {
        SCOPED_TRACE(background.name);
        CODModel model;
        try {
            LoadBytes(Store(background).record, [&](CArchive& ar) { model.Serialize(ar); });
            ADD_FAILURE() << "read";
            EditAndSave(model);
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::genericException);
        }
        EXPECT_STREQ(model.GetLoadProblem(), kJoinedBackgroundReason);
        EXPECT_EQ(model.GetBackgroundComponent(), nullptr);
    }
}

// The same link between the boxes in the chart, with a box joined to nothing as the background, is a
// chart like any other.
TEST(JoinedBackground, SoundNeighboursLoadAndEdit)
{
    CODModel written;
    CODSymbolComponent* pFirst = AppendBox(written, CRect(200, 10, 250, 40));
    CODSymbolComponent* pSecond = AppendBox(written, CRect(300, 10, 350, 40));
    AddLink(written, AddPortAt(pFirst, CPoint(250, 25)), AddPortAt(pSecond, CPoint(300, 25)));
    CODSymbolComponent* pBackground = MakeBox(CRect(0, 0, 400, 300));
    AddPortAt(pBackground, CPoint(0, 0));
    written.SetBackgroundComponent(pBackground, FALSE);
    CODModel model;
    LoadBytes(StoreBytes([&](CArchive& ar) { written.Serialize(ar); }), [&](CArchive& ar) { model.Serialize(ar); });
    EXPECT_TRUE(model.GetLoadProblem().IsEmpty());
    ASSERT_NE(model.GetBackgroundComponent(), nullptr);
    EditAndSave(model);
}

// Run with KEL_WRITE_FUZZ_SEEDS=1 to write them again after a change of a record.
TEST(JoinedBackground, IsInTheFuzzCorpus)
{
    const bool write = std::getenv("KEL_WRITE_FUZZ_SEEDS") != nullptr;
    for (const DamagedHolding& background : JoinedBackgrounds()) {
        SCOPED_TRACE(background.name);
        const std::filesystem::path path
            = ProjectFile("fuzz/corpus/DiagramRecords/regress-" + std::string(background.name) + ".bin");
        const Bytes bytes = Store(background).object;
        if (write) {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), bytes);
    }
}
