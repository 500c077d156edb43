// Reads objects of the archive's test classes from arbitrary bytes until the data ends or the archive
// raises; anything but a CArchiveException (a crash, a hang, a huge allocation) is a finding.
#define KEL_ARCHIVE_TEST_CLASSES_IMPLEMENT
#include "fuzz/ArchiveTestClasses.h"
#include "platform/base/CMemFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool registered = (RegisterArchiveTestClasses(), true);
    (void)registered;
    CMemFile file(const_cast<BYTE*>(data), UINT(size));
    try {
        CArchive ar(&file, CArchive::load);
        // Every object takes at least two bytes, so this ends.
        while (!(ar.IsBufferEmpty() && file.GetPosition() == file.GetLength()))
            ar.ReadObject(nullptr);
    } catch (CArchiveException&) {
    }
    DeleteTestObjects();
    return 0;
}
