#pragma once
// Turns every component about its own centre; undo turns each back about the centre it had.
#include "diagram/edit/commands/CODCommand.h"
#include <map>
#include <tuple>
#include <utility>

class CODRotateCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 2;

    explicit CODRotateCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    BOOL Unexecute() override;
    void GetComponents(CArray<CODComponent*, CODComponent*>& comps) const override;

    // Kept only when both are positive.
    void SetAspectRatio(int nWidth, int nHeight);

    int m_nAngle = 0; // tenths of a degree

private:
    int m_nAspectX = 1;
    int m_nAspectY = 1;
    std::map<CODComponent*, std::pair<float, float>> m_centres;
};
