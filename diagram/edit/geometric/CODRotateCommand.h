#pragma once
// Turns every component about its own centre. Undo puts back the positions they had before the run:
// turning back by the opposite angle would leave rounding residue in the transforms.
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/edit/geometric/CODSavedPositions.h"

class CODRotateCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 2;

    explicit CODRotateCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;

    // Kept only when both are positive.
    void SetAspectRatio(int nWidth, int nHeight);

    int m_nAngle = 0; // tenths of a degree

private:
    int m_nAspectX = 1;
    int m_nAspectY = 1;
    CODSavedPositions m_positions;
};
