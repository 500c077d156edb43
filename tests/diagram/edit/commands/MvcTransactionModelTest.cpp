/*
 * Exercises the undo and redo history with commands that write to a shared Journal instead of
 * changing a diagram. Their constructor and destructor count the commands alive, which shows when
 * the history frees one, and Execute and Unexecute append ids, which shows what ran and in what
 * order. Later tests move a real component through a CODModel and check its bounds, the spatial
 * index and the model's history slots. Commands hold the Journal by reference and still write to
 * it when destroyed, so it has to be declared before the history or model that owns them.
 */
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/edit/commands/MvcTransactionModel.h"
#include "diagram/model/CODModel.h"
#include "tests/diagram/model/ComponentTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Logs what runs; counts the commands alive.
struct Journal {
    std::vector<int> done, undone;
    int alive = 0;
};

class CTestCommand : public CODCommand {
public:
    CTestCommand(Journal& journal, int nId) : CODCommand(nullptr), m_journal(journal), m_nId(nId) { ++journal.alive; }
    ~CTestCommand() override { --m_journal.alive; }
    UINT GetTypeID() const override { return 500; }
    void GetDescription(CString& str) const override { str.Format("Test %d", m_nId); }
    BOOL Execute() override
    {
        // Fails before writing to the journal, so done lists successful runs only; Unexecute does
        // the same for undone.
        if (m_bFailExecute)
            return FALSE;
        m_journal.done.push_back(m_nId);
        return TRUE;
    }
    BOOL Unexecute() override
    {
        if (m_bFailUnexecute)
            return FALSE;
        m_journal.undone.push_back(m_nId);
        return TRUE;
    }
    int Id() const { return m_nId; }

    BOOL m_bFailExecute = FALSE;
    BOOL m_bFailUnexecute = FALSE;

private:
    Journal& m_journal;
    int m_nId;
};

// Null becomes -1, which matches no id used here, so a missing command fails the comparison
// instead of crashing the test. The cast is unchecked and fits only histories filled with
// CTestCommand.
int IdOf(CMvcCommand* p) { return p ? static_cast<CTestCommand*>(p)->Id() : -1; }

struct StackState {
    int undo, redo;
    bool operator==(const StackState&) const = default;
};

StackState StateOf(const MvcTransactionModel& history)
{
    return { history.GetUndoStack().GetElementCount(), history.GetRedoStack().GetElementCount() };
}

TEST(MvcTransactionModel, KeepsTheLast256AndDropsTheOldest)
{
    Journal journal;
    MvcTransactionModel history;
    for (int i = 1; i <= 256; ++i)
        history.Log(new CTestCommand(journal, i));
    EXPECT_EQ(journal.alive, 256);
    // The new command is built first, so alive reaches 257 for a moment and drops back to 256 when
    // id 1 makes room.
    history.Log(new CTestCommand(journal, 257));
    EXPECT_EQ(journal.alive, 256) << "the first was deleted at the 257th";
    EXPECT_EQ(StateOf(history), (StackState { 256, 0 }));

    // Ids 257 down to 2 make exactly 256 undos; the next call returns null because id 1 is gone.
    for (int i = 257; i >= 2; --i)
        EXPECT_EQ(IdOf(history.Undo()), i);
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(StateOf(history), (StackState { 0, 256 }));
    for (int i = 2; i <= 257; ++i)
        EXPECT_EQ(IdOf(history.Redo()), i);
    EXPECT_EQ(history.Redo(), nullptr);
    history.Reset();
    EXPECT_EQ(journal.alive, 0);
}

TEST(MvcTransactionModel, NewCommandDropsTheUndoneOnes)
{
    Journal journal;
    MvcTransactionModel history;
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(history.Do(new CTestCommand(journal, i)));
    history.Undo();
    history.Undo();
    EXPECT_EQ(journal.undone, (std::vector<int> { 3, 2 }));
    // After two undos, command 1 is on the undo stack and 3 and 2 are on the redo stack. Doing 4
    // deletes those two, so alive goes 3, 4, 2.
    history.Do(new CTestCommand(journal, 4));
    EXPECT_EQ(journal.alive, 2);
    EXPECT_EQ(history.Redo(), nullptr);
    EXPECT_EQ(StateOf(history), (StackState { 2, 0 }));
}

TEST(MvcTransactionModel, CommandsThatCannotBeUndoneArePassedOver)
{
    Journal journal;
    MvcTransactionModel history;
    history.Do(new CTestCommand(journal, 1));
    auto* pFixed = new CTestCommand(journal, 2);
    pFixed->SetUndoable(FALSE);
    history.Do(pFixed);
    // Undo goes past 2 without calling its Unexecute and takes back 1. Both commands still end up
    // on the redo stack, hence 0 and 2.
    EXPECT_EQ(IdOf(history.Undo()), 1);
    EXPECT_EQ(journal.undone, (std::vector<int> { 1 }));
    EXPECT_EQ(StateOf(history), (StackState { 0, 2 }));
    // Redo likewise runs 1 alone: 2 was never taken back, so running it again would apply it
    // twice.
    EXPECT_EQ(IdOf(history.Redo()), 1);
    EXPECT_EQ(journal.done, (std::vector<int> { 1, 2, 1 }));
}

TEST(MvcTransactionModel, FailuresLeaveTheHistoryAsItWas)
{
    Journal journal;
    MvcTransactionModel history;
    history.Do(new CTestCommand(journal, 1));
    // A local object fits here because a Do whose Execute fails does not store the command; the
    // history must not keep a pointer to it.
    CTestCommand failing(journal, 2);
    failing.m_bFailExecute = TRUE;
    EXPECT_FALSE(history.Do(&failing));
    EXPECT_EQ(StateOf(history), (StackState { 1, 0 }));

    auto* pStubborn = new CTestCommand(journal, 3);
    history.Do(pStubborn);
    pStubborn->m_bFailUnexecute = TRUE;
    // Null is also the answer when there is nothing to undo, so the stack sizes are what show that
    // the command was kept.
    EXPECT_EQ(history.Undo(), nullptr);
    EXPECT_EQ(StateOf(history), (StackState { 2, 0 })) << "a failed undo stays on the undo stack";

    pStubborn->m_bFailUnexecute = FALSE;
    ASSERT_EQ(IdOf(history.Undo()), 3);
    pStubborn->m_bFailExecute = TRUE;
    // With 3 undone, each stack holds one command. If the failed redo moved 3 to the undo stack,
    // the next undo would reverse something that had not run.
    EXPECT_EQ(history.Redo(), nullptr);
    EXPECT_EQ(StateOf(history), (StackState { 1, 1 })) << "a failed redo is not logged as done";
    EXPECT_EQ(IdOf(history.Undo()), 1) << "the next undo takes back what really ran";
}

TEST(MvcTransactionModel, ACommandHeldElsewhereOutlivesTheHistory)
{
    Journal journal;
    auto* pKept = new CTestCommand(journal, 1);
    // This reference stands for a second holder. The history gives up its own at the end of the
    // inner block, and alive stays 1 until Release drops this one.
    pKept->AddRef();
    {
        MvcTransactionModel history;
        history.Log(pKept);
    }
    EXPECT_EQ(journal.alive, 1);
    pKept->Release();
    EXPECT_EQ(journal.alive, 0);
}

TEST(CODCommand, ComponentsAreHeldOnceEach)
{
    CTestBox box;
    // The box is a local object, so the test keeps a reference of its own; the count then cannot
    // fall to zero when the command lets go.
    box.AddRef();
    {
        Journal journal;
        CTestCommand command(journal, 1);
        command.AddComponent(&box);
        command.AddComponent(&box);
        command.AddComponent(nullptr);
        EXPECT_EQ(command.GetComponentArray().GetCount(), 1);
        // AddRef returns the new count: the test's reference, the command's and this one. Holding
        // the box once per AddComponent call would give 4.
        EXPECT_EQ(box.AddRef(), 3u);
        box.Release();
        CArray<CODComponent*, CODComponent*> comps;
        command.GetComponents(comps);
        EXPECT_EQ(comps.GetSize(), 1);
        EXPECT_EQ(command.GetCode(), 1);
    }
    EXPECT_EQ(box.AddRef(), 2u) << "the command released its reference";
    box.Release();
}

// Moves a component and back.
class CShiftCommand : public CODCommand {
public:
    CShiftCommand(CODModel* pModel, CODComponent* pComp, int dx) : CODCommand(pModel), m_dx(dx)
    {
        AddComponent(pComp);
        SetCode(kRepaintBounds);
    }
    UINT GetTypeID() const override { return 1; }
    void GetDescription(CString& str) const override { str = "Shift"; }
    BOOL Execute() override { return Shift(m_dx); }
    BOOL Unexecute() override { return Shift(-m_dx); }

private:
    BOOL Shift(int dx)
    {
        // Needs a component from the constructor: AddComponent leaves out null, and then there
        // would be no element 0. The observers are told after the move, so they find the component
        // at its new place.
        GetComponentArray().GetAt(0)->Translate(dx, 0);
        GetModel()->UpdateAllObservers(nullptr, this);
        return TRUE;
    }
    int m_dx;
};

TEST(CODModelHistory, UndoAndRedoRestoreTheModel)
{
    CODModel model;
    auto* pBox = new CTestBox(CRect(0, 0, 10, 10));
    model.AppendChild(pBox);
    pBox->UpdateRegion(FALSE);
    EXPECT_FALSE(model.CanUndo());
    ASSERT_TRUE(model.Do(new CShiftCommand(&model, pBox, 50)));
    EXPECT_EQ(pBox->GetBounds().left, 50);
    EXPECT_TRUE(model.CanUndo());
    ASSERT_NE(model.Undo(), nullptr);
    EXPECT_EQ(pBox->GetBounds().left, 0);
    EXPECT_TRUE(model.CanRedo());
    ASSERT_NE(model.Redo(), nullptr);
    EXPECT_EQ(pBox->GetBounds().left, 50);
    CODComponentSet found;
    // The box spans 0 to 10 and was moved by 50, so it now covers x from 50 to 60 and the point
    // (55, 5) lies inside it.
    model.GetBspTree()->GetComponentsAtPoint(&found, 55, 5, 0);
    EXPECT_EQ(found.GetCount(), 1) << "the index follows the redone move";

    // A command keeps its component alive after the model let go of it.
    model.RemoveChildComponent(pBox);
    ASSERT_NE(model.Undo(), nullptr);
    EXPECT_EQ(pBox->GetBounds().left, 0);
    // This empties the history and with it the command's hold on the box, so pBox is not used
    // after this call.
    model.ResetModel();
    EXPECT_FALSE(model.CanUndo());
    EXPECT_FALSE(model.CanRedo());
}

TEST(CODModelHistory, EveryStoredCommandIsFoundAfterTheRingWraps)
{
    Journal journal;
    CODModel model;
    // Of 300 commands the last 256 remain, ids 45 to 300. Two undos then split them into 254 and
    // 2.
    for (int i = 1; i <= 300; ++i)
        model.Do(new CTestCommand(journal, i));
    model.Undo();
    model.Undo();
    int nUndo = 0, nRedo = 0;
    // Walks every slot index, so a command that the wrapped ring placed at an unexpected index is
    // still counted.
    for (int i = 0; i < model.GetHistorySize(); ++i) {
        nUndo += model.GetUndoCommand(i) != nullptr;
        nRedo += model.GetRedoCommand(i) != nullptr;
    }
    EXPECT_EQ(nUndo, 254);
    EXPECT_EQ(nRedo, 2);
    EXPECT_EQ(model.GetUndoCommand(-1), nullptr);
    EXPECT_EQ(model.GetUndoCommand(model.GetHistorySize()), nullptr);
}

} // namespace
