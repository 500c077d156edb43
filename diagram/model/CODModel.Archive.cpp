// The model's archive record and the update commands it sends its views.
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/edit/commands/CODUpdateCommand.h"
#include "diagram/model/CODComponentPosition.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODDWordProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {
constexpr DWORD kModelSchema = 3;
}

void CODModel::SendUpdate(const CODComponentSet* pComps, int nCode)
{
    // On the heap and held for the broadcast: an observer may keep the hint by taking a reference.
    auto* pUpdate = new CODUpdateCommand(this);
    pUpdate->AddRef();
    pUpdate->SetCode(nCode);
    pUpdate->AddComponents(pComps);
    UpdateAllObservers(nullptr, pUpdate);
    pUpdate->Release();
}

void CODModel::SendComponentUpdate(CODComponent* pComp, int nCode)
{
    CODComponentSet comps;
    comps.Add(pComp);
    SendUpdate(&comps, nCode);
}

namespace {

std::unordered_map<const CODComponent*, int>& PassingTurns()
{
    // Never destroyed: components destroyed at the program's end, after the statics, still end theirs.
    static auto* turns = new std::unordered_map<const CODComponent*, int>;
    return *turns;
}

} // namespace

void CODModel::SetPassingTurn(const CODComponent* pComp, int nAngle)
{
    if (nAngle == 0)
        PassingTurns().erase(pComp);
    else
        PassingTurns()[pComp] = nAngle;
}

// For the length of a store: the passing turns of the tree's components taken back, and the
// components put back exactly where they stood afterwards, also when the store fails.
class CODModel::CPassingTurnsTakenBack {
public:
    explicit CPassingTurnsTakenBack(CODComponent* pRoot)
    {
        if (!PassingTurns().empty())
            Visit(pRoot);
    }
    ~CPassingTurnsTakenBack()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            it->first->RestorePosition(it->second.get());
    }
    CPassingTurnsTakenBack(const CPassingTurnsTakenBack&) = delete;
    CPassingTurnsTakenBack& operator=(const CPassingTurnsTakenBack&) = delete;

private:
    void Visit(CODComponent* pComp)
    {
        for (int i = 0; i < pComp->GetChildCount(); ++i) {
            CODComponent* pChild = pComp->GetChild(i);
            auto it = PassingTurns().find(pChild);
            if (it != PassingTurns().end()) {
                m_saved.emplace_back(pChild, std::unique_ptr<CODComponentPosition>(pChild->SavePosition()));
                float cx, cy;
                pChild->GetBoundsHandleF(8, &cx, &cy);
                pChild->Rotate(it->second, cx, cy, 1, 1);
            }
            Visit(pChild);
        }
    }

    std::vector<std::pair<CODComponent*, std::unique_ptr<CODComponentPosition>>> m_saved;
};

void CODModel::VisitEdges(const std::function<bool(const char* what, LONG edge)>& visit)
{
    const char* what = "Its canvas";
    std::vector<CODComponent*> pending { this };
    if (m_pBackground)
        pending.push_back(m_pBackground);
    while (!pending.empty()) {
        CODComponent* pComp = pending.back();
        pending.pop_back();
        const CRect rc = pComp->GetBounds();
        for (LONG edge : { rc.left, rc.top, rc.right, rc.bottom })
            if (!visit(what, edge))
                return;
        what = "A component of it";
        for (int i = 0; i < pComp->GetChildCount(); ++i)
            pending.push_back(pComp->GetChild(i));
    }
}

LONG CODModel::GetFarthestEdge()
{
    LONG farthest = 0;
    VisitEdges([&farthest](const char*, LONG edge) {
        if (std::llabs(edge) > std::llabs(farthest))
            farthest = edge;
        return true;
    });
    return farthest;
}

CString CODModel::FarReach()
{
    CString problem;
    if (m_nLargestLoaded <= 0)
        return problem;
    VisitEdges([this, &problem](const char* what, LONG edge) {
        if (edge >= -m_nLargestLoaded && edge <= m_nLargestLoaded)
            return true;
        problem.Format("%s reaches to %d, beyond %d, the farthest any chart reaches: the file is damaged.", what,
            int(edge), edge < 0 ? -m_nLargestLoaded : m_nLargestLoaded);
        return false;
    });
    return problem;
}

namespace {

// The symbols of a tree, its root among them, at any depth.
std::vector<CODSymbolComponent*> SymbolsOf(CODComponent* pRoot)
{
    std::vector<CODSymbolComponent*> symbols;
    std::vector<CODComponent*> pending { pRoot };
    while (!pending.empty()) {
        CODComponent* pComp = pending.back();
        pending.pop_back();
        if (CODSymbolComponent* pSymbol = CODSymbolComponent::AsSymbol(pComp))
            symbols.push_back(pSymbol);
        for (int i = 0; i < pComp->GetChildCount(); ++i)
            pending.push_back(pComp->GetChild(i));
    }
    return symbols;
}

} // namespace

bool CODModel::IsBackgroundJoined()
{
    if (!m_pBackground)
        return false;
    std::unordered_set<const CODSymbolComponent*> own;
    for (CODSymbolComponent* pSymbol : SymbolsOf(m_pBackground)) {
        if (pSymbol->GetOwnConnections().GetCount() > 0)
            return true;
        own.insert(pSymbol);
    }
    if (own.empty())
        return false;
    for (CODSymbolComponent* pSymbol : SymbolsOf(this)) {
        const CODConnectionArray& connections = pSymbol->GetOwnConnections();
        for (int i = 0; i < connections.GetCount(); ++i) {
            for (const CODPortComponent* pPort : { connections.GetAt(i)->GetFirstPort(), connections.GetAt(i)->GetSecondPort() })
                if (pPort && own.count(pPort->GetOwner()))
                    return true;
        }
    }
    return false;
}

void CODModel::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CPassingTurnsTakenBack untouched(this);
        CODComponent::Serialize(ar);
        ar << kModelSchema;
        m_pageSettings.Serialize(ar);
        ar << static_cast<const CObject*>(m_pBackground);
        SetModified(FALSE);
        return;
    }

    m_strLoadProblem.Empty();
    m_ids.Clear();
    DropBackground();
    CODComponent::Serialize(ar);
    DWORD dwSchema;
    ar >> dwSchema;
    m_pageSettings.Serialize(ar);
    if (dwSchema < 3) {
        DWORD color;
        ar >> color;
        AppendProperty(new CODDWordProperty(OD_PROP_BACKGROUND_COLOR, color));
    }
    // Deleted by the model alone: neither a component read before nor a later reference to it.
    m_pBackground = static_cast<CODComponent*>(ar.ReadOwnedObject(RUNTIME_CLASS(CODComponent)));
    // The model holds its background through a plain pointer, counted by nobody: the chart's edits would
    // move, re-route and let go of one joined to its links (a link re-routed by a move is held and let
    // go, which frees it). The program writes only a picture or a rectangle there.
    if (IsBackgroundJoined()) {
        m_strLoadProblem = "Its background is joined to links, which a background never is: the file is damaged.";
        DropBackground();
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    if (!(m_strLoadProblem = FarReach()).IsEmpty())
        AfxThrowArchiveException(CArchiveException::genericException);
    UpdateRegion(FALSE);
    // The components' transforms, applied now, can carry a small rectangle just as far.
    if (!(m_strLoadProblem = FarReach()).IsEmpty())
        AfxThrowArchiveException(CArchiveException::genericException);
    // The index keeps the bounds of its last reset: a canvas read from a file (of any size and shape)
    // is never cut into index nodes; components beyond the bounds are filed along its border.
    m_bspTree.AddComponents(GetChildren());
    SendUpdate(nullptr, CODCommand::kCanvasChanged);
    SetModified(FALSE);
}
