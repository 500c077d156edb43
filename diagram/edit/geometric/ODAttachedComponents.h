#pragma once
// What a move, scale or rotation of some components changes besides them: the views repaint it, and
// undo puts its places back.
#include "diagram/base/CODComponentSet.h"
#include "platform/base/CArray.h"

class CODComponent;

// Appends, each once and skipping what the array already holds: the members, then what is drawn
// attached to them and changes with them: the links joined to moved symbols (they re-route), the
// symbols that follow their connections (they move along) with all that is attached to those in turn,
// and, with bDependents, the dependents of all these (labels, contained components). The rest of a
// connected chart stays where it is and is not visited: the cost grows with the members and their
// links, not with the chart.
void ODAppendAttached(
    const CODComponentSet& members, CArray<CODComponent*, CODComponent*>& out, bool bDependents = true);
