#pragma once
// Scales components about a handle of each one's bounds; undo puts back the positions they had before
// the run (an inverse scale would drift through rounding, and cannot undo a factor of 0), and redo the
// positions the first run made: a component may scale by more than the factors (a person box by the
// handle it was dragged with), which need not be what holds when the scale is done again.
// Components that lay on the canvas stay on it: where the scale takes them past an edge, the first run
// moves them back as a move would; where they no longer fit on it at all, the run is refused and
// nothing changes.
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/edit/geometric/CODSavedPositions.h"

class CODScaleCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 3;

    explicit CODScaleCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    // FALSE, nothing changed, when components that lay on the canvas would no longer fit on it.
    BOOL Execute() override;
    BOOL Unexecute() override;

    float m_fSx = 1.0f;
    float m_fSy = 1.0f;
    int m_nHandle = 8;

private:
    bool LiesOnCanvas() const;
    // Moves the components back onto the canvas; FALSE when they cannot fit on it.
    BOOL KeepOnCanvas();

    CODSavedPositions m_positions;
    CODSavedPositions m_scaled; // what the first run made, taken by the first undo
    bool m_bDone = false;
    bool m_bScaledTaken = false;
};
