// Choosing a tool: each tool command ends the gesture under way and arms the tool's ready state with
// its cursor; the commands are enabled and ticked by the state.
#include "diagram/edit/CODController.h"
#include "diagram/model/CODModel.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/WinUser.h"

namespace {

enum Rule { kDesign, kDesignWritable, kRotateFamily };

struct Tool {
    UINT nID;
    int nState;      // the ready state the command arms
    int nFirstTick;  // the states in which the command is ticked
    int nLastTick;
    UINT nCursor;    // 0: the arrow
    Rule rule;
};

const Tool g_tools[] = {
    { 44525, CODController::kSelectReady, 0, 2, 0, kDesign },
    { 44532, CODController::kRotateReady, 3, 5, 0, kRotateFamily },
    { 44524, CODController::kRectReady, 10, 12, CODController::kCursorDraw, kDesignWritable },
    { 44518, CODController::kLineReady, 13, 15, CODController::kCursorDraw, kDesignWritable },
    { 44522, CODController::kPolylineReady, 16, 18, CODController::kCursorDraw, kDesignWritable },
    { 44521, CODController::kPolygonReady, 19, 21, CODController::kCursorDraw, kDesignWritable },
    { 44520, CODController::kPolycurveReady, 22, 24, CODController::kCursorDraw, kDesignWritable },
    { 44514, CODController::kClosedCurveReady, 25, 27, CODController::kCursorDraw, kDesignWritable },
    { 44516, CODController::kEllipseReady, 28, 30, CODController::kCursorDraw, kDesignWritable },
    { 44526, CODController::kPlaceText, 31, 31, CODController::kCursorText, kDesignWritable },
    { 44523, CODController::kPlacePort, 33, 33, CODController::kCursorPort, kDesignWritable },
    { 44553, CODController::kZoomReady, 43, 45, CODController::kCursorZoom, kDesign },
    { 44545, CODController::kPanReady, 46, 48, CODController::kCursorPan, kDesign },
};

const Tool* FindTool(UINT nID)
{
    for (const Tool& tool : g_tools) {
        if (tool.nID == nID)
            return &tool;
    }
    return nullptr;
}

} // namespace

void CODController::OnSelectTool() { OnToolCommand(44525); }

void CODController::OnFreeRotateTool() { OnToolCommand(44532); }

void CODController::OnToolCommand(UINT nID)
{
    const Tool* pTool = FindTool(nID);
    if (!pTool)
        return;
    SetState(pTool->nState);
    if (pTool->nCursor)
        SetResourceCursor(pTool->nCursor);
    else
        SetStandardCursor(IDC_ARROW);
}

void CODController::OnUpdateToolCommand(CCmdUI* pCmdUI)
{
    const Tool* pTool = FindTool(pCmdUI->m_nID);
    if (!pTool)
        return;
    CODModel* pModel = GetODModel();
    BOOL bEnable = pModel && pModel->IsDesignMode();
    if (pTool->rule == kDesignWritable)
        bEnable = bEnable && !IsReadOnly(pModel);
    else if (pTool->rule == kRotateFamily)
        bEnable = bEnable && GetSelection().GetCount() > 0;
    pCmdUI->Enable(bEnable);
    // The polyline family's first-point states do not tick their tool.
    const BOOL bPressedFirst = m_nState == kPolylinePressed || m_nState == kPolygonPressed;
    pCmdUI->SetCheck(m_nState >= pTool->nFirstTick && m_nState <= pTool->nLastTick && !bPressedFirst);
}

void CODController::CancelTool()
{
    switch (m_nState) {
    case kPlaceText:
    case kPlacePort:
        SetState(kSelectReady);
        SetStandardCursor(IDC_ARROW);
        break;
    default: break;
    }
}
