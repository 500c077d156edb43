// The current individual's primary exhibit as an image component.
#include "diagram/components/pictures/CODImageComponent.h"
#include "genealogy/CDataBase.h"
#include "genealogy/DataBaseText.h"
#include "genealogy/PictureFiles.h"
#include "genealogy/TextFields.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECDib.h"
#include "platform/ui/CMessageBoxSink.h"
#include <algorithm>
#include <memory>

namespace {

constexpr int kPathField = 4;
// A message box of hundreds of lines helps no one: the rest are counted.
constexpr size_t kPicturesNamed = 20;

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
    // A picture that failed is not read again for the person's next box.
    if (path.IsEmpty() || IsUnusedPicture(path))
        return nullptr;

    SECDib picture;
    CString why;
    if (!LoadPictureFile(path, picture, &why)) {
        NoteUnusedPicture(path, why);
        return nullptr;
    }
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

void CDataBase::NoteUnusedPicture(const CString& path, const CString& why)
{
    m_unusedPictures.emplace_back(path, why);
}

bool CDataBase::IsUnusedPicture(const CString& path) const
{
    return std::any_of(m_unusedPictures.begin(), m_unusedPictures.end(),
        [&](const std::pair<CString, CString>& unused) { return unused.first == path; });
}

void CDataBase::ReportUnusedPictures() const
{
    if (m_unusedPictures.empty())
        return;
    CString text = "These pictures of the database could not be used; the chart is without them:";
    for (size_t i = 0; i < m_unusedPictures.size() && i < kPicturesNamed; ++i)
        text += "\n" + m_unusedPictures[i].first + ": " + m_unusedPictures[i].second + ".";
    if (m_unusedPictures.size() > kPicturesNamed) {
        CString more;
        more.Format("\n... and %zu more.", m_unusedPictures.size() - kPicturesNamed);
        text += more;
    }
    AfxMessageBox(text, MB_OK);
}
