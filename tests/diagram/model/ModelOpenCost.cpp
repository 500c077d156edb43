/*
 * Measures what reading and drawing a stored model asks of the allocator, next to the size of its
 * file.
 */
#include "tests/diagram/model/ModelOpenCost.h"
#include "diagram/model/CODModel.h"
#include "platform/gdi/CDC.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ArchiveBytes.h"

#include <QImage>

ModelOpenCost CostToOpen(const std::function<void(CODModel&)>& build)
{
    Bytes file;
    {
        // The built model ends with this block, so only its bytes go on to the measured part.
        CODModel written;
        build(written);
        file = StoreBytes([&](CArchive& ar) { written.Serialize(ar); });
    }
    QImage image(200, 200, QImage::Format_RGB32);
    CDC dc;
    dc.CreateForImage(&image);
    CODModel model;
    // Made after the picture, the device context and the empty model, so that their set-up stays
    // out of the count.
    AllocationCounter counter;
    LoadBytes(file, [&](CArchive& ar) { model.Serialize(ar); });
    model.Draw(&dc);
    return { file.size(), counter.BytesAsked() };
}
