/*
 * Puts a background, a title and a researcher box on the chart's model, each read from its own
 * section of the settings, and sizes the canvas to what the model holds. The background is
 * stretched over the model's bounds as they stand at the call, while the title and the researcher
 * box become children of the model and so count when the canvas is measured. The researcher box is
 * placed from the model's current size, and the canvas is then resized around it, which also
 * rescales a background that is already set.
 */
#include "charts/build/CChartBuilder.h"
#include "charts/boxes/CIndiBox.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "genealogy/CCommandParser.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECImageLoader.h"
#include "platform/ui/CMessageBoxSink.h"

#include <algorithm>
#include <vector>

void CChartBuilder::AddChartBackground(const CCommandParser& parser)
{
    CString type = parser.ReadString("Background", "type");
    type.MakeUpper();
    const CRect bounds = m_pModel->GetBounds();
    // The type has been put in upper case, so the settings may use any case; any text but these
    // two leaves the chart without a background.
    if (type == "IMAGE") {
        CString path = parser.ReadPath("Background", "image");
        if (path.IsEmpty())
            return;
        // Any picture the program reads elsewhere will do, PNG and GIF included; a larger one than a
        // picture is kept at is reduced as it is read.
        SECDib picture;
        // The limit has to be set before the load, since the reduction happens while the picture
        // is read.
        picture.SetMostPixels(SECImage::kMaxKeptPixels);
        CString why;
        if (!SECLoadAnyImage(picture, path, TRUE, nullptr, &why)) {
            AfxMessageBox("The background picture " + path + " ([Background] image) cannot be used: " + why
                    + ".\nThe chart is without it.",
                MB_OK);
            return;
        }
        auto* pImage = new CODImageComponent;
        if (!pImage->LoadFromImage(&picture, FALSE, 0)) {
            // The model has not been given the component yet, so it must be deleted here.
            delete pImage;
            return;
        }
        pImage->MoveTo(bounds.left, bounds.top);
        // The factors come from the size the picture was kept at, not from that of the file. Width
        // and height are scaled separately: a 400 by 300 picture on bounds of 1200 by 600 gets 3.0
        // and 2.0, so its proportions may change.
        pImage->Scale(float(double(bounds.Width()) / picture.GetWidth()),
            float(double(bounds.Height()) / picture.GetHeight()), float(bounds.left), float(bounds.top));
        m_pModel->SetBackgroundComponent(pImage, FALSE);
    } else if (type == "COLOR") {
        COLORREF color = parser.ReadColor("Background", "color");
        auto* pRect = new CODRectComponent;
        pRect->Create(bounds.left, bounds.top, bounds.right, bounds.bottom);
        CODLineProperties line;
        line.SetColor(color);
        pRect->ChangeProperty(&line, CODLineProperties::MaskColor);
        CODFillProperties fill;
        fill.SetColor(color);
        pRect->ChangeProperty(&fill, CODFillProperties::MaskColor);
        m_pModel->SetBackgroundComponent(pRect, FALSE);
    }
}

void CChartBuilder::AddChartTitle(const CCommandParser& parser)
{
    if (parser.ReadString("Title", "Text").IsEmpty())
        return;
    auto* pBox = new CIndiBox;
    pBox->CreateTitle(parser);
    const int y = parser.ReadInt("Title", "LocationY");
    const int x = parser.ReadInt("Title", "LocationX");
    pBox->MoveTo(x, y);
    m_pModel->AppendChild(pBox);
}

void CChartBuilder::AddResearcherBox(const CCommandParser& parser)
{
    std::vector<CString> lines;
    // The keys run from Text1 up to the box's limit, and the first empty one ends the list: with
    // Text1 and Text3 set but not Text2, one line is shown.
    for (int i = 1; i <= CIndiBox::maxLines; ++i) {
        CString key;
        key.Format("Text%d", i);
        CString text = parser.ReadString("Researcher", key);
        if (text.IsEmpty())
            break;
        lines.push_back(text);
    }
    if (lines.empty())
        return;
    auto* pBox = new CIndiBox;
    pBox->SetLines(int(lines.size()), lines.data());
    CString location = parser.ReadString("Researcher", "location");
    if (location.IsEmpty())
        location = "lowerleft";
    location.MakeUpper();
    // Both sizes are taken before the box joins the model, so the corners are those of the chart
    // without it. With a model of 800 by 600 and a box of 200 by 60, LOWERRIGHT gives (800, 540)
    // and LOWERLEFT (10, 600).
    const CSize box = pBox->GetSize();
    const CSize model = m_pModel->GetSize();
    CPoint at(10, model.cy); // LOWERLEFT, and any text not understood
    if (location == "UPPERRIGHT")
        at = CPoint(model.cx + 10, 10);
    else if (location == "UPPERLEFT")
        at = CPoint(10, 10);
    else if (location == "LOWERRIGHT")
        at = CPoint(model.cx, model.cy - box.cy);
    pBox->MoveTo(at.x, at.y);
    m_pModel->AppendChild(pBox);
    // Three of the four positions reach past the model's former size, so the canvas must grow to
    // take the box in.
    SizeToComponents(20);
    const CPoint origin = pBox->GetOrigin();
    for (int i = 0; i < pBox->GetLabelCount(); ++i) {
        CODLabelComponent* pLabel = pBox->GetLabelAt(i);
        pLabel->MoveTo(origin.x, origin.y);
        pLabel->EnableTextOrientation(FALSE);
    }
    pBox->SetType("Researcher Box");
}

// Fits the canvas to the union of the children's bounds plus the margin on the right and at the
// bottom. The origin stays where it is: with origin 0 and a union ending at 1000, a margin of 20
// gives a width of 1020. An empty model keeps its canvas.
void CChartBuilder::SizeToComponents(int nMargin)
{
    const CODComponentSet* pChildren = m_pModel->GetChildren();
    if (pChildren->GetSize() == 0)
        return;
    CRect united = pChildren->GetAt(0)->GetBounds();
    for (int i = 1; i < pChildren->GetSize(); ++i)
        united.UnionRect(united, pChildren->GetAt(i)->GetBounds());
    const CPoint origin = m_pModel->GetOrigin();
    m_pModel->SetCanvasSize(CSize(united.right + nMargin - origin.x, united.bottom + nMargin - origin.y));
    if (CODComponent* pBackground = m_pModel->GetBackgroundComponent()) {
        const CRect canvas = m_pModel->GetBounds();
        const CRect own = pBackground->GetBounds();
        // A background without width or height would mean a division by zero. The scaling is
        // anchored at the canvas's top left corner.
        if (own.Width() > 0 && own.Height() > 0)
            pBackground->Scale(float(double(canvas.Width()) / own.Width()),
                float(double(canvas.Height()) / own.Height()), float(canvas.left), float(canvas.top));
        // Set again with the sharing flag the model already had, so that resizing does not change
        // it.
        m_pModel->SetBackgroundComponent(pBackground, m_pModel->IsBackgroundShared());
    }
}
