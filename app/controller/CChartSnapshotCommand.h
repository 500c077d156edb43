#pragma once
// An edit of a chart as one undoable step that undo takes back exactly. Its first run copies the
// model's top-level components (through an archive, so that their connections among themselves come
// along), puts the copies in the model in their place and lets the edit work on them. Undo puts the
// components that were there before back, untouched, with the canvas size and the background where
// they were; redo puts the edited copies back. So the commands before it in the history keep finding
// the components they hold, and after undo the model is the one it was.
#include "diagram/base/SmartPtr.h"
#include "diagram/components/graph/CODConnectionLists.h"
#include "diagram/edit/commands/CODCommand.h"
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
    CChartSnapshotCommand(CODModel* pModel, const CString& strDescription, Edit edit);

    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override { strDesc = m_strDescription; }
    // The first run copies and edits; FALSE, nothing changed, when the chart cannot be copied or the
    // edit answers FALSE. Later runs put the edited copies back.
    BOOL Execute() override;
    BOOL Unexecute() override;

    // The copy that stands for a component of the chart as it was before the first run (a top-level
    // component or one inside it), or null.
    CODComponent* GetCopy(CODComponent* pOriginal) const;

private:
    struct State {
        std::vector<SmartPtr<CODComponent>> components;
        CODConnectionLists connections; // their order: taking components out and back changes it
        CSize canvas;
        std::shared_ptr<CODComponentPosition> background;
    };
    State Take() const;
    void Put(const State& state);
    // The top-level components copied, each copy mapped from its original, all the way down.
    BOOL CopyComponents(std::vector<SmartPtr<CODComponent>>& copies);
    void MapCopies(CODComponent* pOriginal, CODComponent* pCopy);

    CString m_strDescription;
    Edit m_edit; // emptied after the first run
    State m_before;
    State m_after;
    std::unordered_map<CODComponent*, CODComponent*> m_copies;
};
