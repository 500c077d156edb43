#pragma once
// The property sheets' dialog templates and strings, registered on first use.
#include "platform/base/WinTypes.h"

void ODRegisterSheetResources();
// The id, with the resources registered (for constructors that load a caption).
inline UINT ODSheetString(UINT nId)
{
    ODRegisterSheetResources();
    return nId;
}
