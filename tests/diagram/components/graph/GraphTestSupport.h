#pragma once
// Fixtures of the graph tests: boxes (symbols drawn as one rectangle) with optional side ports in a
// model, links between their ports, and a command that runs and takes back any change, so that the
// model's history can undo what a test did.
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/model/CODModel.h"
#include "tests/diagram/geometry/GeometryPrinters.h"
#include <functional>
#include <vector>

// A symbol whose drawing is the rectangle, in model coordinates; named "Box".
CODSymbolComponent* MakeBox(const CRect& rc);
// A box made and appended to the model.
CODSymbolComponent* AppendBox(CODModel& model, const CRect& rc);
// A round port of radius 1 at the point (model coordinates), added to the symbol.
CODCirclePort* AddPortAt(CODSymbolComponent* pSymbol, const CPoint& pt);
// A link made between the two ports (straight or orthogonal) and appended to the model.
CODLinkComponent* AddLink(CODModel& model, CODPortComponent* pTail, CODPortComponent* pHead, bool bOrthogonal = false);
// The link's vertices in model coordinates.
std::vector<CPoint> LinkPoints(CODLinkComponent* pLink);
// A set of the components.
struct CSetOf : CODComponentSet {
    CSetOf(std::initializer_list<CODComponent*> comps)
    {
        for (CODComponent* pComp : comps)
            Add(pComp);
    }
};
// The symbol's connections (own list).
inline int ConnectionCount(CODSymbolComponent* pSymbol) { return pSymbol->GetOwnConnections().GetCount(); }

// Runs the first function and takes the change back with the second.
class CLambdaCommand : public CODCommand {
public:
    CLambdaCommand(CODModel* pModel, std::function<void()> run, std::function<void()> undo)
        : CODCommand(pModel)
        , m_run(std::move(run))
        , m_undo(std::move(undo))
    {
    }
    UINT GetTypeID() const override { return 1000; }
    void GetDescription(CString& strDesc) const override { strDesc = "Test Command"; }
    BOOL Execute() override
    {
        m_run();
        return TRUE;
    }
    BOOL Unexecute() override
    {
        m_undo();
        return TRUE;
    }

private:
    std::function<void()> m_run;
    std::function<void()> m_undo;
};
