#include "charts/build/CChartBuilder.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "genealogy/CCommandParser.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECImageLoader.h"

namespace {

// A path in a command file may use either separator.
CString CommandFilePath(const CCommandParser& parser, const char* section, const char* key)
{
    CString path = parser.ReadString(section, key);
    path.Replace('\\', '/');
    return path;
}

} // namespace

void CChartBuilder::AddChartBackground(const CCommandParser& parser)
{
    CString type = parser.ReadString("Background", "type");
    type.MakeUpper();
    const CRect bounds = m_pModel->GetBounds();
    if (type == "IMAGE") {
        CString path = CommandFilePath(parser, "Background", "image");
        // Any picture the program reads elsewhere will do, PNG and GIF included.
        SECDib picture;
        if (path.IsEmpty() || !SECLoadAnyImage(picture, path) || picture.IsEmpty())
            return;
        auto* pImage = new CODImageComponent;
        if (!pImage->LoadFromImage(&picture, FALSE, 0)) {
            delete pImage;
            return;
        }
        pImage->MoveTo(bounds.left, bounds.top);
        pImage->Scale(float(double(bounds.Width()) / picture.GetWidth()),
            float(double(bounds.Height()) / picture.GetHeight()), float(bounds.left), float(bounds.top));
        m_pModel->SetBackgroundComponent(pImage, FALSE);
    } else if (type == "COLOR") {
        COLORREF color = parser.ReadColor("Background", "color");
        auto* pRect = new CODRectComponent;
        pRect->Create(bounds);
        CODLineProperties line;
        line.SetColor(color);
        pRect->ChangeProperty(&line, CODLineProperties::MaskColor);
        CODFillProperties fill;
        fill.SetColor(color);
        pRect->ChangeProperty(&fill, CODFillProperties::MaskColor);
        m_pModel->SetBackgroundComponent(pRect, FALSE);
    }
}
