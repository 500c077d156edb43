/*
 * Holds the table that pairs string ids with component kind names and registers it with the shared
 * string table on the first call. A function-local static keeps the answer, so later calls return
 * that first result, success or failure, without registering again.
 */
#include "diagram/components/ODComponentStrings.h"
#include "platform/sys/CStringTable.h"

namespace {

const StringTableEntry g_componentStrings[] = {
    { 22070, "Closed Curve" },
    { 22072, "Component" },
    { 22075, "Curve" },
    { 22080, "Ellipse" },
    { 22089, "Image" },
    { 22091, "Label" },
    { 22092, "Line" },
    { 22098, "Link" },
    { 22102, "Polygon" },
    { 22103, "Port" },
    { 22106, "Rectangle" },
    { 22111, "Symbol" },
    { 22112, "Text" },
    { 22131, "Group" },
    { 22141, "Metafile" },
    { 22147, "Window" },
};

} // namespace

BOOL ODRegisterComponentStrings()
{
    static const BOOL bRegistered = CStringTable::Register(g_componentStrings);
    return bRegistered;
}
