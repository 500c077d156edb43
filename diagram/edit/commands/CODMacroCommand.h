#pragma once
// Runs a list of commands as one undoable step. It owns its commands; their components are its own
// too (each once).
#include "diagram/edit/commands/CODCommand.h"

class CODMacroCommand : public CODCommand {
public:
    static constexpr UINT kTypeId = 19;

    explicit CODMacroCommand(CODModel* pModel) : CODCommand(pModel) { }
    ~CODMacroCommand() override { RemoveAllCommands(); }
    UINT GetTypeID() const override { return kTypeId; }
    void GetDescription(CString& strDesc) const override;
    // Every command in list order. When one fails, those already run are taken back (last first) and
    // the macro fails: it is all or nothing.
    BOOL Execute() override;
    // Every command, last to first.
    BOOL Unexecute() override;

    virtual void AddCommand(CODCommand* pCommand);
    virtual void AddCommands(const CCArray_T<CODCommand*, CODCommand*>& commands);
    virtual void RemoveAllCommands();
    // A position outside the list raises CInvalidArgException.
    virtual CODCommand* GetCommandAt(int nIndex) const;
    virtual CODCommand*& GetCommandRef(int nIndex);
    CCArray_T<CODCommand*, CODCommand*>& GetCommands() { return m_commands; }

private:
    CCArray_T<CODCommand*, CODCommand*> m_commands;
};
