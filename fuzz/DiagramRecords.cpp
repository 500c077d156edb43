// Reads one diagram object from arbitrary bytes, as a chart file or the clipboard would hand it over,
// then uses what loaded the way the program goes on to: copies it, shares its properties, computes its
// bounds, draws it and stores it again. The first byte chooses the class the reader requires; the rest
// is the archive. Anything but a CArchiveException (a crash, a leak, a hang, a huge allocation) is a finding,
// and so is a record that does not read back to the very bytes it was stored as. The classes it knows are
// those of RegisterRecordClasses: the diagram layer's here, the chart layer's too in fuzz_ChartRecords.
// Two more choices read pictures that are no objects of their own: an image entry's record and an icon file.
// One reads the component archive of the clipboard and drag and drop, as pasting reads it.
#include "diagram/base/CODException.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/page/CODMeasure.h"
#include "diagram/components/page/CODPageSettings.h"
#include "diagram/components/pictures/CODDib.h"
#include "diagram/components/pictures/CODImageCache.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/pictures/IconImages.h"
#include "diagram/edit/CODController.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODComponent.h"
#include "diagram/model/CODComponentPosition.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODProperty.h"
#include "diagram/properties/CODPropertyCache.h"
#include "diagram/properties/ODPropertyIds.h"
#include "fuzz/FuzzDrawing.h"
#include "fuzz/RecordClasses.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Printers.h"
#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Frees an object read at the top: property objects through their count, the rest directly.
struct ObjectDeleter {
    void operator()(CObject* pOb) const
    {
        if (pOb && pOb->IsKindOf(RUNTIME_CLASS(CODProperty)))
            SmartPtr<CODProperty> release(static_cast<CODProperty*>(pOb)); // count 0 -> 1 -> 0
        else
            delete pOb;
    }
};
using ObjectPtr = std::unique_ptr<CObject, ObjectDeleter>;

ObjectPtr Load(const BYTE* data, size_t size, const CRuntimeClass* pClass)
{
    CMemFile file(const_cast<BYTE*>(data), UINT(size));
    CArchive ar(&file, CArchive::load);
    return ObjectPtr(ar.ReadObject(pClass));
}

// The object's record as an archive of it alone; nothing when storing refuses it (an empty picture).
std::optional<Bytes> Store(const CObject* pOb)
{
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        ar << pOb;
        ar.Close();
    } catch (CArchiveException&) {
        return std::nullopt;
    }
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// A record stored without an object tag, as a class embeds a member's record.
template <class T>
Bytes StoreRecord(T& member)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    member.Serialize(ar);
    ar.Close();
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Loading a model hands its window components new tab indexes, as attaching them to any model does:
// the copy takes the first model's back before the two records are compared.
void KeepTabIndexes(const CObject* pFrom, CObject* pTo)
{
    auto* pSource = dynamic_cast<CODModel*>(const_cast<CObject*>(pFrom));
    auto* pTarget = dynamic_cast<CODModel*>(pTo);
    for (int i = 0; pSource && pTarget && i < pSource->GetChildCount() && i < pTarget->GetChildCount(); ++i) {
        int nIndex;
        try {
            if (pSource->GetChild(i)->GetIntValue(OD_PROP_TABINDEX, nIndex))
                pTarget->GetChild(i)->SetIntValue(OD_PROP_TABINDEX, nIndex);
        } catch (CODPropertyConversionException&) {
            // A property 400 of another kind was never renumbered.
        }
    }
}

// What was stored reads back, and stores again to the same bytes.
void CheckRoundTrip(const CObject* pOb, const CRuntimeClass* pClass)
{
    std::optional<Bytes> first = Store(pOb);
    if (!first)
        return;
    ObjectPtr again;
    try {
        again = Load(first->data(), first->size(), pClass);
    } catch (CArchiveException&) {
        __builtin_trap(); // the program cannot read what it wrote
    }
    KeepTabIndexes(pOb, again.get());
    std::optional<Bytes> second = Store(again.get());
    if (!second || *second != *first)
        __builtin_trap();
}

void Exercise(CODComponent& comp)
{
    comp.UpdateRegion(FALSE);
    comp.Draw(&Raster());
    // Combined without arithmetic: a loaded component's sizes may be anything.
    volatile LONG sink = comp.GetBounds().right ^ comp.GetExtent().bottom;
    std::unique_ptr<CODComponent> copy(comp.Clone());
    copy->ShareProperties();
    copy->UpdateRegion(FALSE);
    sink = sink ^ copy->GetBounds().top;
    Store(copy.get());
    std::unique_ptr<CODComponentPosition> position(comp.SavePosition());
    copy->RestorePosition(position.get());
    (void)sink;
    // An image is drawn once more with a transparent colour, through its mask.
    if (auto* pImage = dynamic_cast<CODImageComponent*>(&comp)) {
        pImage->SetTransparent(TRUE);
        pImage->SetTransparencyColor(RGB(0, 0, 0));
        comp.Draw(&Raster());
    }
}

void Exercise(CODProperty& prop)
{
    SmartPtr<CODProperty> copy(prop.Clone());
    if (!copy->IsEqual(&prop) || !prop.IsEqual(copy) || copy->GetHashKey() != prop.GetHashKey())
        __builtin_trap();
    SmartPtr<CODProperty> shared = CODPropertyCache::GetGlobal()->GetSharedProperty(&prop);
    if (!shared || !shared->IsEqual(&prop))
        __builtin_trap();
}

// A transform from a file maps and unmaps points, and reports its scale and turn.
void Exercise(const CODTransform& transform)
{
    POINT points[] = { { 0, 0 }, { -7, 13 }, { 1000000, -1000000 } };
    transform.TransformPoints(points, 3);
    transform.InverseTransformPoints(points, 3);
    float sx, sy;
    transform.GetScale(sx, sy);
    volatile int sink = transform.GetRotation() + transform.IsScaleNonUniform();
    (void)sink;
}

// A position from a file (an undo step) is put back on a component.
void Exercise(CODComponentPosition& position)
{
    CODComponent comp;
    comp.AppendChild(new CODComponent);
    position.ApplyTo(&comp);
    position.ApplyTo(comp.GetChild(0));
    comp.UpdateRegion(FALSE);
}

// A model from a file finds every top-level component by its id and in its index, moves and deletes
// its symbols, and converts its page units.
void Exercise(CODModel& model)
{
    for (int i = 0; i < model.GetChildCount(); ++i) {
        CODComponent* pChild = model.GetChild(i);
        if (model.FindComponent(pChild->GetId()) != pChild || !model.GetBspTree()->Contains(pChild))
            __builtin_trap();
    }
    CODComponentSet found;
    CRect rc = model.GetBounds();
    model.GetBspTree()->GetIntersectingComponents(&found, rc.left, rc.top, rc.right, rc.bottom);
    // Its symbols move one by one, so that their links re-route, and the first one is deleted, so
    // that its connections are let go at the far ends.
    CODComponentSet symbols;
    for (int i = 0; i < model.GetChildCount(); ++i) {
        if (dynamic_cast<CODSymbolComponent*>(model.GetChild(i)))
            symbols.Add(model.GetChild(i));
    }
    for (int i = 0; i < symbols.GetCount(); ++i) {
        CODComponentSet one;
        one.Add(symbols.GetAt(i));
        model.MoveComponents(&one, 3, -2);
    }
    if (symbols.GetCount() > 0)
        model.RemoveChildComponent(symbols.GetAt(0));
    model.ConvertPageUnits(OD_MILLIMETERS);
    model.ConvertPageUnits(OD_INCHES);
    CString name;
    model.MakeUniqueName("New Box", name);
}

// Page settings from a file: their paper is looked up, turned and converted; their printer, which no
// system here has, is never opened.
void Exercise(CODPageSettings& settings)
{
    DWORD dwUnit;
    SIZE size;
    HGLOBAL hDevMode = settings.GetDevMode();
    GetDevModePaperSize(hDevMode, dwUnit, size);
    GlobalFree(hDevMode);
    if (settings.CreatePrinterDC())
        __builtin_trap();
    settings.SetOrientation(DMORIENT_LANDSCAPE);
    settings.SetPaperCode(DMPAPER_A4);
    settings.ConvertUnits(PSD_INTHOUSANDTHSOFINCHES);
}

// An image entry's record, as an image component holds it.
void ReadEntryRecord(const BYTE* data, size_t size)
{
    SmartPtr<CODImageEntry> pEntry(new CODImageEntry);
    try {
        CMemFile file(const_cast<BYTE*>(data), UINT(size));
        CArchive ar(&file, CArchive::load);
        pEntry->Serialize(ar);
    } catch (CArchiveException&) {
        return;
    }
    Bytes first = StoreRecord(*pEntry);
    SmartPtr<CODImageEntry> pAgain(new CODImageEntry);
    try {
        CMemFile file(first.data(), UINT(first.size()));
        CArchive ar(&file, CArchive::load);
        pAgain->Serialize(ar);
    } catch (CArchiveException&) {
        __builtin_trap(); // the program cannot read what it wrote
    }
    if (StoreRecord(*pAgain) != first || !pAgain->HasSamePicture(*pEntry))
        __builtin_trap();
}

// An icon file, each of its first images drawn over a background as an image component does.
void ReadIcon(const BYTE* data, size_t size)
{
    int error = 0;
    std::unique_ptr<IconImageSet, void (*)(IconImageSet*)> set(ReadIconData(data, size, error), &FreeIconImages);
    for (int i = 0; set && i < set->count && i < 4; ++i) {
        SECDib dib;
        IconImageToDib(&dib, set.get(), i, RGB(255, 0, 255));
    }
}

// The clipboard's component archive: the components read are drawn, copied and stored as any loaded
// component is, then let go.
void ReadComponentArchive(const BYTE* data, size_t size)
{
    CODComponentSet mainComps, extraComps;
    try {
        CMemFile file(const_cast<BYTE*>(data), UINT(size));
        CArchive ar(&file, CArchive::load);
        CODController::ReadComponents(ar, mainComps, extraComps);
    } catch (CArchiveException&) {
    }
    for (CODComponentSet* pComps : { &mainComps, &extraComps }) {
        for (int i = 0; i < pComps->GetCount(); ++i)
            Exercise(*pComps->GetAt(i));
    }
    for (CODComponentSet* pComps : { &mainComps, &extraComps }) {
        for (int i = 0; i < pComps->GetCount(); ++i)
            pComps->GetAt(i)->Release();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CNoPrinters noPrinters;
    static const bool registered = (RegisterRecordClasses(), AfxSetPrinterCatalog(&noPrinters), true);
    (void)registered;
    if (size == 0)
        return 0;
    static const CRuntimeClass* const classes[]
        = { RUNTIME_CLASS(CObject), RUNTIME_CLASS(CODComponent), RUNTIME_CLASS(CODProperty),
              RUNTIME_CLASS(CODComponentPosition), RUNTIME_CLASS(CODTransform), RUNTIME_CLASS(CODDib),
              RUNTIME_CLASS(CODModel), RUNTIME_CLASS(CODPageSettings) };
    enum { entryRecord = std::size(classes), iconFile, componentArchive, choices };
    size_t choice = data[0] % choices;
    if (choice == entryRecord || choice == iconFile) {
        (choice == entryRecord ? ReadEntryRecord : ReadIcon)(data + 1, size - 1);
        return 0;
    }
    if (choice == componentArchive) {
        CODPropertyCache cache;
        CODImageCache images;
        ReadComponentArchive(data + 1, size - 1);
        return 0;
    }
    const CRuntimeClass* pClass = classes[choice];

    // Caches of this input's own: the global ones would keep every input's objects (and its outcome
    // would depend on the inputs before).
    CODPropertyCache cache;
    CODImageCache images;
    ObjectPtr pOb;
    try {
        pOb = Load(data + 1, size - 1, pClass);
    } catch (CArchiveException&) {
        return 0;
    }
    if (!pOb)
        return 0;
    if (pOb->IsKindOf(RUNTIME_CLASS(CODModel)))
        Exercise(*static_cast<CODModel*>(pOb.get()));
    else if (pOb->IsKindOf(RUNTIME_CLASS(CODPageSettings)))
        Exercise(*static_cast<CODPageSettings*>(pOb.get()));
    if (pOb->IsKindOf(RUNTIME_CLASS(CODComponent))) {
        Exercise(*static_cast<CODComponent*>(pOb.get()));
        ExerciseLayerComponent(*static_cast<CODComponent*>(pOb.get()));
    }
    else if (pOb->IsKindOf(RUNTIME_CLASS(CODProperty)))
        Exercise(*static_cast<CODProperty*>(pOb.get()));
    else if (pOb->IsKindOf(RUNTIME_CLASS(CODTransform)))
        Exercise(*static_cast<CODTransform*>(pOb.get()));
    else if (pOb->IsKindOf(RUNTIME_CLASS(CODComponentPosition)))
        Exercise(*static_cast<CODComponentPosition*>(pOb.get()));
    CheckRoundTrip(pOb.get(), pClass);
    return 0;
}
