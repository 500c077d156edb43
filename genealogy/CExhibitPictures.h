#pragma once
// The exhibit pictures of one chart build. A person box shows its picture fitted within its picture
// area, and a picture file is read at the size the chart can show it: kDetail times that area, at one
// pixel a logical unit (the chart's units are pixels at 96 dots per inch), so that it still shows every
// pixel it has there when the chart is zoomed to 400 % or printed at 384 dots per inch. A picture
// already within that keeps its own size. Each file is read once for each area: the boxes of a person
// and of people who share a photo share one copy of its picture.
#include "platform/base/CSize.h"
#include "platform/base/CString.h"
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <sys/types.h>

class CODImageComponent;

class CExhibitPictures {
public:
    static constexpr int kDetail = 4;

    CExhibitPictures();
    ~CExhibitPictures();
    CExhibitPictures(const CExhibitPictures&) = delete;
    CExhibitPictures& operator=(const CExhibitPictures&) = delete;

    // A new image component, owned by the caller, of the picture of the file as a box shows it within
    // the area (logical units; none: at the picture's own size); null when the picture cannot be used,
    // with why.
    CODImageComponent* Make(const CString& path, const std::optional<CSize>& area, CString& why);

private:
    // A file as it is now, whatever name reaches it, and the area it is shown within.
    struct Key {
        dev_t device;
        ino_t inode;
        off_t size;
        time_t modifiedSeconds;
        long modifiedNanoseconds;
        long width;
        long height;
        auto operator<=>(const Key&) const = default;
    };

    // The component read for the key, kept to be copied; null when the file cannot be read.
    static std::unique_ptr<CODImageComponent> Read(const CString& path, const CSize& fitWithin, CString& why);

    std::map<Key, std::unique_ptr<CODImageComponent>> m_read;
};
