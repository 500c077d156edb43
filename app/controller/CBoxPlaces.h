#pragma once
// Where person boxes stood before an edit of their texts or properties (their parts and ports, their
// labels, the links that meet them), kept with the edit's command for its undo. A box laid out again
// after the undo would get its old size back, but the links its ports drag along would be routed anew
// from where they are, not put back where they were.
#include "diagram/base/SmartPtr.h"
#include "diagram/edit/commands/CMvcCommand.h"
#include "diagram/edit/geometric/CODSavedPositions.h"

#include <functional>
#include <memory>
#include <vector>

class CIndiBox;
class MvcTransactionModel;

class CBoxPlaces {
public:
    // Runs the edit with the boxes' places taken before it. When the edit logged one command in the
    // history, the places are kept for that command. Places kept for commands the history no longer
    // holds are let go.
    void AroundEdit(
        const MvcTransactionModel& history, const std::vector<CIndiBox*>& boxes, const std::function<void()>& edit);
    // Puts back the places kept for the command, just undone; FALSE when none are kept for it.
    BOOL PutBack(CMvcCommand* pCommand);

private:
    void ForgetGone(const MvcTransactionModel& history);

    struct Kept {
        SmartPtr<CMvcCommand> pCommand; // held, so that no other command takes its address
        std::unique_ptr<CODSavedPositions> pPlaces;
    };
    std::vector<Kept> m_kept;
};
