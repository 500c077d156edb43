#include "diagram/components/ODComponentStrings.h"
#include "platform/sys/CStringTable.h"

namespace {

const StringTableEntry g_componentStrings[] = {
    { 22070, "Closed Curve" },
    { 22075, "Curve" },
    { 22080, "Ellipse" },
    { 22089, "Image" },
    { 22092, "Line" },
    { 22102, "Polygon" },
    { 22106, "Rectangle" },
    { 22112, "Text" },
    { 22141, "Metafile" },
};

} // namespace

BOOL ODRegisterComponentStrings()
{
    static const BOOL bRegistered = CStringTable::Register(g_componentStrings);
    return bRegistered;
}
