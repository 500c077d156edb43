#pragma once
// Runs a list of commands as one undoable step. It owns its commands; their components are its own
// too (each once).
#include "diagram/edit/commands/CODCommand.h"
#include <unordered_set>

class CODMacroCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 19;

    explicit CODMacroCommand(CODModel* pModel) : CODCommand(pModel) { }
    ~CODMacroCommand() override { RemoveAllCommands(); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    // Every command in list order. One that answers FALSE has changed nothing (a move the canvas's edge
    // stops altogether): it is passed over and the rest still run. FALSE only when none of them
    // changed anything, so that the macro is no step to undo.
    BOOL Execute() override;
    // The commands the last run carried out, last to first.
    BOOL Unexecute() override;

    virtual void AddCommand(CODCommand* pCommand);
    virtual void AddCommands(const CCArray_T<CODCommand*, CODCommand*>& commands);
    virtual void RemoveAllCommands();
    // Deletes the command at a list position (one outside the list raises CInvalidArgException).
    void RemoveCommandAt(int nIndex);
    // A position outside the list raises CInvalidArgException.
    virtual CODCommand* GetCommandAt(int nIndex) const;
    virtual CODCommand*& GetCommandRef(int nIndex);
    CCArray_T<CODCommand*, CODCommand*>& GetCommands() { return m_commands; }

private:
    CCArray_T<CODCommand*, CODCommand*> m_commands;
    std::unordered_set<CODCommand*> m_ran; // the commands the last run carried out
};
