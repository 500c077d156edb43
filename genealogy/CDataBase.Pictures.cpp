// The current individual's primary exhibit as an image component.
#include "genealogy/CDataBase.h"
#include "genealogy/DataBaseText.h"
#include "genealogy/TextFields.h"
#include "platform/ui/CMessageBoxSink.h"
#include <algorithm>

namespace {

constexpr int kPathField = 4;
// A message box of hundreds of lines helps no one: the rest are counted.
constexpr size_t kPicturesNamed = 20;

} // namespace

CODImageComponent* CDataBase::GetPrimaryExhibitImage(const std::optional<CSize>& area)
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
    CString why;
    CODImageComponent* pImage = m_exhibits.Make(path, area, why);
    if (!pImage)
        NoteUnusedPicture(path, why);
    return pImage;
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
