#pragma once
// An edit of a chart as one undoable step that undo takes back exactly.
// An edit that rebuilds (adds or takes away components or their parts) works on copies: its first run
// copies the model's top-level components (through an archive, so that their connections among
// themselves come along), puts the copies in the model in their place and lets the edit work on them.
// Undo puts the components that were there before back, untouched; redo puts the edited copies back. So
// the commands before it in the history keep finding the components they hold.
// An edit that only rearranges (moves, scales, sets properties, lays out again) works on the components
// in place, and undo puts back the places and property objects they had: copying a wall chart takes
// longer than the edit itself.
// Either way undo puts the canvas size and the background back where they were.
#include "diagram/base/SmartPtr.h"
#include "diagram/components/graph/CODConnectionLists.h"
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/edit/geometric/CODSavedPositions.h"
#include "diagram/model/CODComponentPosition.h"
#include "platform/base/CSize.h"
#include "platform/base/CString.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CChartSnapshotCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 1001;

    // The edit works on the copies (GetCopy finds them) and answers whether it changed the chart; one
    // that answers FALSE leaves the model as it was and the command fails.
    typedef std::function<BOOL(CChartSnapshotCommand&)> Edit;
    enum class Reach { kRebuilds, kRearranges };
    CChartSnapshotCommand(CODModel* pModel, const CString& strDescription, Edit edit, Reach reach = Reach::kRebuilds);

    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override { strDesc = m_strDescription; }
    // The first run copies and edits; FALSE, nothing changed, when the chart cannot be copied or the
    // edit answers FALSE. Later runs put the edited copies back.
    BOOL Execute() override;
    BOOL Unexecute() override;

    // The copy that stands for a component of the chart as it was before the first run (a top-level
    // component or one inside it), or null; an edit in place works on the component itself.
    CODComponent* GetCopy(CODComponent* pOriginal) const;

private:
    struct State {
        std::vector<SmartPtr<CODComponent>> components;
        CODConnectionLists connections; // their order: taking components out and back changes it
        CSize canvas;
        std::shared_ptr<CODComponentPosition> background;
    };
    State Take() const;
    State TakeFrame() const;
    void Put(const State& state);
    void PutFrame(const State& state);
    // The top-level components copied, each copy mapped from its original, all the way down.
    BOOL CopyComponents(std::vector<SmartPtr<CODComponent>>& copies);
    void MapCopies(CODComponent* pOriginal, CODComponent* pCopy);
    BOOL RunOnCopies(const Edit& edit);
    BOOL RunInPlace(const Edit& edit);

    CString m_strDescription;
    Edit m_edit; // emptied after the first run
    const Reach m_reach;
    State m_before;
    State m_after;
    // Held: a copy that the edit takes apart (a group ungrouped) is still asked for afterwards.
    std::unordered_map<CODComponent*, SmartPtr<CODComponent>> m_copies;
    // In place: the places before the run, and those it made (taken by the first undo).
    CODSavedPositions m_positions;
    CODSavedPositions m_rearranged;
    bool m_bRearrangedTaken = false;
};
