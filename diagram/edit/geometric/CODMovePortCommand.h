#pragma once
// Moves a link's end port and connects it to the port it was dropped on. Undo moves it back, takes
// away the connection the run made and joins it again to the ports it was connected to before.
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/base/SmartPtr.h"
#include <vector>

class CODConnection;
class CODPortComponent;
class CODSymbolComponent;

class CODMovePortCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 21;

    explicit CODMovePortCommand(CODModel* pModel) : CODCommand(pModel) { SetCode(kRepaintBounds); }
    ~CODMovePortCommand() override;
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    // FALSE (not logged, the model untouched) without exactly one owned port, or when the owner does
    // not move it.
    BOOL Execute() override;
    BOOL Unexecute() override;
    // The owners of the port and of the target port.
    void GetComponents(CArray<CODComponent*, CODComponent*>& comps) const override;

    // The command holds a reference on the target.
    void SetTargetPort(CODPortComponent* pPort);
    CODPortComponent* GetTargetPort() const { return m_pTarget; }

    int m_nDx = 0;
    int m_nDy = 0;

private:
    CODPortComponent* GetPort() const;
    void ReleaseFarPorts();

    CODPortComponent* m_pTarget = nullptr;
    std::vector<CODPortComponent*> m_farPorts; // each referenced
    CODConnection* m_pMade = nullptr;          // the connection to the target that the run made
};
