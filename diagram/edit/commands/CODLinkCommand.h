#pragma once
// Adds a link between two ports: the link given, or one it makes from its vertices on the first run.
// Undo removes the link again.
#include "diagram/components/shapes/CODEndpoint.h"
#include "diagram/edit/commands/CODCommand.h"
#include <memory>
#include <vector>

class CODPortComponent;

class CODLinkCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 12;

    explicit CODLinkCommand(CODModel* pModel) : CODCommand(pModel) { }
    ~CODLinkCommand() override;
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    BOOL Execute() override;
    CODCommand* CreateInverseCommand() const override;
    // The components, then the owners of both ports.
    void GetComponents(CArray<CODComponent*, CODComponent*>& comps) const override;

    void SetVertices(const POINT* pPoints, int nCount);
    void SetVertices(const CArray<CPoint, CPoint>& points);
    // Each holds a reference on its port.
    void SetSourcePort(CODPortComponent* pPort);
    void SetTargetPort(CODPortComponent* pPort);
    // The command owns the decorations; the link made gets copies.
    void SetTailEndpoint(CODEndpoint* pEndpoint);
    void SetHeadEndpoint(CODEndpoint* pEndpoint);
    virtual void CreateLink();

private:
    std::vector<POINT> m_vertices;
    CODPortComponent* m_pSource = nullptr;
    CODPortComponent* m_pTarget = nullptr;
    std::unique_ptr<CODEndpoint> m_pTail;
    std::unique_ptr<CODEndpoint> m_pHead;
};
