/*
 * Keeps the registered dialog templates in one map keyed by id, which Register fills and both Find
 * overloads read.
 */
#include "platform/ui/dialogs/CDialogTemplates.h"

#include <map>

namespace {

std::map<UINT, DialogTemplate>& Templates()
{
    // Built on first use, so templates can be registered from static initialisers in other files
    // whatever their order.
    static std::map<UINT, DialogTemplate> templates;
    return templates;
}

} // namespace

BOOL CDialogTemplates::Register(const DialogTemplate& dialog)
{
    auto [it, added] = Templates().emplace(dialog.id, dialog);
    // An existing entry is left as it is; repeating the same item array and count still succeeds.
    return added || (it->second.items == dialog.items && it->second.itemCount == dialog.itemCount);
}

const DialogTemplate* CDialogTemplates::Find(UINT id)
{
    auto it = Templates().find(id);
    return it == Templates().end() ? nullptr : &it->second;
}

const DialogTemplate* CDialogTemplates::Find(LPCTSTR name)
{
    return name && IS_INTRESOURCE(name) ? Find(UINT(UINT_PTR(name))) : nullptr;
}
