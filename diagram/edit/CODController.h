#pragma once
// The diagram's editing controller, as far as the viewport reads it: the selection, whose last member
// is the primary one, and the questions that decide which handles a selected component shows.
#include "diagram/base/CODComponentSet.h"
#include "diagram/view/mvc/MvcController.h"

class CODComponent;

class CODController : public MvcController {
    DECLARE_DYNAMIC(CODController)

public:
    CODController() = default;

    // The selection list itself (not counted): the viewport draws its handles and hit-tests it.
    CODComponentSet& GetSelection() { return m_selection; }
    // A line or an open curve: its handles are its vertices. (Links join them with the symbols.)
    virtual BOOL IsOpenLine(CODComponent* pComp) const;
    // An open line or a point component: its vertices are edited while Edit Vertices is on.
    virtual BOOL IsVertexComponent(CODComponent* pComp) const;
    BOOL GetEditVertices() const { return m_bEditVertices; }
    // Removes every member of the collection from the selection; answers how many went.
    int RemoveFromSelection(const CODComponentSet* pComps);
    // Empties the selection without repainting or telling anyone.
    void ClearSelection() { m_selection.RemoveAll(); }

protected:
    CODComponentSet m_selection;
    BOOL m_bEditVertices = FALSE;
};
