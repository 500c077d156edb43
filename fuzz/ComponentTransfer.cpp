// Reads arbitrary bytes as the components the clipboard or a drag offers, the way pasting and dropping
// read them: the first byte says whether a drag's start point comes first, the rest is the data. What
// was read goes through the one clean-up both use and is inserted into a model as the insert command
// does, taken back and inserted again, moved and drawn. The classes are the chart layer's, which the
// program's charts are made of. Anything but refused data (a crash, a leak, a hang, a huge allocation)
// is a finding.
#include "charts/components/ChartClassRegistry.h"
#include "diagram/components/pictures/CODImageCache.h"
#include "diagram/edit/CODController.h"
#include "diagram/edit/commands/CODInsertCommand.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODPropertyCache.h"
#include "fuzz/FuzzDrawing.h"
#include "platform/base/CMemFile.h"
#include <cstdint>

namespace {

// As a paste or a drop: inserted in one command, undone and redone, then moved inside the model.
void Insert(CODComponentSet& comps)
{
    CODModel model;
    auto* pInsert = new CODInsertCommand(&model);
    pInsert->AddComponents(&comps);
    pInsert->SetAddAll(TRUE);
    const BOOL bDone = model.Do(pInsert); // the history owns it
    if (!bDone)
        delete pInsert;
    // The model and its history hold the components now.
    CODController::ReleaseMembers(comps);
    if (!bDone)
        return;
    model.Undo();
    model.Redo();
    CODComponentSet children;
    for (int i = 0; i < model.GetChildCount(); ++i)
        children.Add(model.GetChild(i));
    int dx = 13, dy = -7;
    if (model.ConstrainMoveOffset(&children, dx, dy, nullptr))
        model.MoveComponents(&children, dx, dy);
    model.Draw(&Raster());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CNoPrinters noPrinters;
    static const bool registered = (RegisterChartClasses(), AfxSetPrinterCatalog(&noPrinters), true);
    (void)registered;
    if (size == 0)
        return 0;
    // Caches of this input's own, so that no input's outcome depends on the ones before.
    CODPropertyCache cache;
    CODImageCache images;
    CMemFile file(const_cast<BYTE*>(data + 1), UINT(size - 1));
    CODComponentSet mainComps, extraComps;
    CPoint ptStart;
    CString strError;
    if (!CODController::ReadPrivateData(&file, data[0] & 1, ptStart, mainComps, extraComps, strError))
        return 0;
    CODController::DetachFromExtras(mainComps, extraComps);
    Insert(mainComps);
    return 0;
}
