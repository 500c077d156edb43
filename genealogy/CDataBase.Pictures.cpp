// The current individual's primary exhibit as an image component.
#include "diagram/components/pictures/CODImageComponent.h"
#include "genealogy/CDataBase.h"
#include "genealogy/DataBaseText.h"
#include "genealogy/PictureFiles.h"
#include "genealogy/TextFields.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECDib.h"
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr int kPathField = 4;

bool IsFile(const CString& path)
{
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path.GetString(), error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

} // namespace

CODImageComponent* CDataBase::GetPrimaryExhibitImage()
{
    if (!m_bOpen || m_nCurrentId <= 0)
        return nullptr;
    ReadIndividual(m_nCurrentId);
    Buffer data = NewBuffer();
    if (CallPrimExhibit(data) != 0)
        return nullptr;
    // The library codes '~', '|', '<' and '>' inside fields; a path must be the file's own name.
    CString path = DataBaseText::Unescape(GetDelimitedField(Text(data), kPathField, '|'));
    if (path.IsEmpty() || !IsFile(path))
        return nullptr;

    SECDib picture;
    if (!LoadPictureFile(path, picture))
        return nullptr;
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
    return image.release();
}
