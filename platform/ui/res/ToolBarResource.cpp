/*
 * Stores tool bars by id, with their picture strips decoded once at registration. Background
 * pixels are made transparent then, so users of the data get an image ready to draw.
 */
#include "platform/ui/res/ToolBarResource.h"

#include <QColor>
#include <map>

namespace {

std::map<UINT, CToolBarData>& ToolBars()
{
    static std::map<UINT, CToolBarData> bars;
    return bars;
}

QImage TransparentStrip(const BYTE* bytes, size_t size)
{
    QImage strip;
    // The limit of 64 MB also keeps the size within the int that loadFromData is given.
    if (!bytes || size == 0 || size > (1u << 26) || !strip.loadFromData(bytes, int(size), "BMP"))
        return QImage();
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < strip.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            // The alpha byte is masked off, so that the colour alone decides what is background.
            QRgb rgb = line[x] & 0xFFFFFF;
            if (rgb == 0xC0C0C0 || rgb == 0xFF00FF)
                line[x] = 0;
        }
    }
    return strip;
}

} // namespace

void AfxRegisterToolBar(UINT nID, const TOOLBARRESOURCE& resource)
{
    // Tested first, so that a repeated id does not decode its bitmap for nothing.
    if (ToolBars().count(nID))
        return;
    CToolBarData data;
    data.cxImage = resource.cxImage > 0 ? resource.cxImage : 16;
    data.cyImage = resource.cyImage > 0 ? resource.cyImage : 15;
    if (resource.commands)
        data.commands.assign(resource.commands, resource.commands + resource.count);
    data.strip = TransparentStrip(resource.bitmap, resource.bitmapSize);
    ToolBars().emplace(nID, std::move(data));
}

const CToolBarData* AfxFindToolBar(UINT nID)
{
    // Entries are not erased and a map does not move them, so the pointer stays valid.
    auto it = ToolBars().find(nID);
    return it == ToolBars().end() ? nullptr : &it->second;
}
