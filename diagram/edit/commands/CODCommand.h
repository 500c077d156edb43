#pragma once
// A command on a diagram model: the components it affects (each referenced while the command lives),
// the repaint code the views read when it arrives as a notification hint, and undo either by saved
// state (Unexecute) or by an inverse command.
#include "diagram/base/CODComponentSet.h"
#include "diagram/edit/commands/CMvcCommand.h"
#include "platform/base/CArray.h"
#include <unordered_set>

class CODComponent;
class CODModel;

class CODCommand : public CMvcCommand {
public:
    // Update codes the views act on.
    enum { kRepaintAll = 0, kRepaintComponents = 1, kRepaintBounds = 2, kCanvasChanged = 3,
        kPageChanged = 4, kModelEmptied = 5 };

    explicit CODCommand(CODModel* pModel) : m_pModel(pModel) { }
    // Releases every component.
    ~CODCommand() override;

    // The message face for IID_IMessage; anything else null and FALSE.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    // Does nothing.
    BOOL Execute() override { return TRUE; }
    // Runs and deletes the inverse command when there is one; TRUE in every case.
    BOOL Unexecute() override;
    // A new command (the caller owns it) that undoes this one, or null.
    virtual CODCommand* CreateInverseCommand() const { return nullptr; }

    virtual int GetCode() const { return m_nCode; }
    virtual void SetCode(int nCode) { m_nCode = nCode; }
    // Appends the components (in the order added) to the caller's array.
    virtual void GetComponents(CArray<CODComponent*, CODComponent*>& comps) const;
    // A null component or one already present is ignored.
    virtual void AddComponent(CODComponent* pComp);
    virtual void AddComponents(const CODComponentSet* pComps);
    virtual void RemoveComponent(CODComponent* pComp);
    virtual void RemoveAllComponents();
    // The command's own array (not a copy).
    const CODComponentSet& GetComponentArray() const { return m_components; }
    CODModel* GetModel() const { return m_pModel; }

protected:
    // Tells the model's observers, with this command as the hint.
    void NotifyObservers();

private:
    CODModel* m_pModel; // not owned
    CODComponentSet m_components;
    // The same components, for the question whether one is there: a command over a whole chart is
    // filled with thousands.
    std::unordered_set<CODComponent*> m_members;
    int m_nCode = kRepaintComponents;
};
