// Opens arbitrary bytes as a chart file the way the program does: the document reads the model's records,
// the marker and the properties block; the chart's components (their pictures among them) are drawn.
// A chart that opened is saved again and must open again with the same properties block, since files the
// program writes always open in it. Anything but a refused file (a crash, a leak, a hang, a huge
// allocation) is a finding.
#include "app/document/CKelDoc.h"
#include "app/document/KelClassRegistry.h"
#include "diagram/components/pictures/CODImageCache.h"
#include "diagram/properties/CODPropertyCache.h"
#include "fuzz/FuzzDrawing.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"
#include <cstdint>
#include <vector>

namespace {

// Reads the bytes into the document as the chart window's open does; FALSE when the file is refused.
bool Open(CKelDoc& doc, const BYTE* data, size_t size)
{
    doc.DeleteContents();
    try {
        CMemFile file(const_cast<BYTE*>(data), UINT(size));
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
    } catch (CException&) {
        doc.DeleteContents();
        return false;
    }
    return true;
}

std::vector<BYTE> Save(CKelDoc& doc)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
    ar.Close();
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CNoPrinters noPrinters;
    static const bool registered = (RegisterKelClasses(), AfxSetPrinterCatalog(&noPrinters), true);
    (void)registered;
    // Caches of this input's own, so that no input's outcome depends on the ones before.
    CODPropertyCache cache;
    CODImageCache images;
    CKelDoc doc;
    if (!Open(doc, data, size))
        return 0;
    doc.GetModel().Draw(&Raster());
    // The block is stored as built from the members; what the file held may be anything.
    std::vector<BYTE> saved;
    try {
        saved = Save(doc);
    } catch (CArchiveException&) {
        return 0; // a loaded picture that cannot be stored again (an empty one) refuses the save
    }
    CString block = doc.GetPropertiesBlock();
    CKelDoc again;
    if (!Open(again, saved.data(), saved.size()) || again.GetPropertiesBlock() != block)
        __builtin_trap();
    return 0;
}
