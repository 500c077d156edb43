/*
 * Runs the commands it owns in list order and remembers in m_ran which of them succeeded, so that
 * undo touches just those. Adding a command also copies its components into the macro's own set,
 * for code that asks the macro what it affects. Removing commands deletes them and clears their
 * entries in m_ran.
 */
#include "diagram/edit/commands/CODMacroCommand.h"
#include "platform/base/CException.h"

void CODMacroCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Macro Command: %d commands on %d components\n", m_commands.GetCount(),
        GetComponentArray().GetCount());
    for (int i = 0; i < m_commands.GetCount(); ++i) {
        CString strLine;
        m_commands.GetAt(i)->GetDescription(strLine);
        strDesc += "  " + strLine + "\n";
    }
}

BOOL CODMacroCommand::Execute()
{
    // Each run starts afresh. If the second of three commands answers FALSE, m_ran holds the first
    // and third, and undo takes back the third, then the first.
    m_ran.clear();
    for (int i = 0; i < m_commands.GetCount(); ++i) {
        if (m_commands.GetAt(i)->Execute())
            m_ran.insert(m_commands.GetAt(i));
    }
    return !m_ran.empty();
}

BOOL CODMacroCommand::Unexecute()
{
    // One passed over must not be taken back: a move's undo would move its component all the same.
    for (int i = m_commands.GetCount() - 1; i >= 0; --i) {
        if (m_ran.count(m_commands.GetAt(i)))
            m_commands.GetAt(i)->Unexecute();
    }
    return TRUE;
}

// The macro deletes the command later, so the caller must not, and a command may stand in the list
// only once. Null is ignored.
void CODMacroCommand::AddCommand(CODCommand* pCommand)
{
    if (!pCommand)
        return;
    m_commands.Add(pCommand);
    // Qualified: a derived macro's AddComponent may itself add commands.
    const CODComponentSet& comps = pCommand->GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i)
        CODCommand::AddComponent(comps.GetAt(i));
}

void CODMacroCommand::AddCommands(const CCArray_T<CODCommand*, CODCommand*>& commands)
{
    for (int i = 0; i < commands.GetCount(); ++i)
        AddCommand(commands.GetAt(i));
}

void CODMacroCommand::RemoveAllCommands()
{
    for (int i = 0; i < m_commands.GetCount(); ++i)
        delete m_commands.GetAt(i);
    m_commands.RemoveAll();
    m_ran.clear();
}

void CODMacroCommand::RemoveCommandAt(int nIndex)
{
    CODCommand* pCommand = GetCommandAt(nIndex);
    // Forgotten before it is deleted, as a later command could be allocated at the same address
    // and pass for one that ran.
    m_ran.erase(pCommand);
    delete pCommand;
    m_commands.RemoveAt(nIndex);
}

CODCommand* CODMacroCommand::GetCommandAt(int nIndex) const { return const_cast<CODMacroCommand*>(this)->GetCommandRef(nIndex); }

// The reference is to the list's own slot: whoever assigns another command to it takes over
// deleting the old one.
CODCommand*& CODMacroCommand::GetCommandRef(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_commands.GetCount())
        AfxThrowInvalidArgException();
    return m_commands.ElementAt(nIndex);
}
