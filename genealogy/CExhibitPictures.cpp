#include "genealogy/CExhibitPictures.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "genealogy/PictureFiles.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECDib.h"
#include <algorithm>
#include <climits>
#include <sys/stat.h>

CExhibitPictures::CExhibitPictures() = default;

CExhibitPictures::~CExhibitPictures() = default;

CODImageComponent* CExhibitPictures::Make(const CString& path, const std::optional<CSize>& area, CString& why)
{
    // An area of no size still shows a picture of a pixel.
    const auto detail
        = [](LONG side) { return LONG(std::clamp<long long>(kDetail * static_cast<long long>(side), 1, LONG_MAX)); };
    const CSize fitWithin = area ? CSize(detail(area->cx), detail(area->cy)) : CSize();
    struct stat st;
    if (::stat(path, &st) != 0)
        return Read(path, fitWithin, why).release(); // which says why it cannot be read
    const Key key { st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, fitWithin.cx,
        fitWithin.cy };
    auto found = m_read.find(key);
    if (found == m_read.end()) {
        std::unique_ptr<CODImageComponent> image = Read(path, fitWithin, why);
        if (!image)
            return nullptr;
        found = m_read.emplace(key, std::move(image)).first;
    }
    // A copy shares the picture with the component kept, and with every other copy.
    return static_cast<CODImageComponent*>(found->second->Clone());
}

std::unique_ptr<CODImageComponent> CExhibitPictures::Read(const CString& path, const CSize& fitWithin, CString& why)
{
    SECDib picture;
    if (!LoadPictureFile(path, picture, &why, fitWithin))
        return nullptr;
    why = "it could not be shown";
    CDC screen;
    if (!screen.CreateCompatibleDC(nullptr))
        return nullptr;
    std::unique_ptr<CBitmap> bitmap(picture.MakeBitmap(&screen));
    if (!bitmap)
        return nullptr;
    // A component without its picture would show nothing and could not be saved.
    auto image = std::make_unique<CODImageComponent>();
    if (!image->CreateFromBitmap(bitmap.get(), FALSE, 0))
        return nullptr;
    why.Empty();
    return image;
}
