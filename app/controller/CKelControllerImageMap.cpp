// The HTML image map page: the exported JPEG picture with one area per person box, each leading to a
// page named by the person's id.
#include "app/controller/CKelController.h"
#include "app/document/CKelDoc.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/progress/CLongOperation.h"
#include "diagram/properties/CODIntProperty.h"
#include "platform/sys/FileWriteError.h"
#include "platform/sys/RegularFile.h"
#include "platform/ui/CMessageBoxSink.h"
#include "resources/KelResource.h"

namespace {

// Text from the database or a path, safe inside an element or a quoted attribute.
CString HtmlEscape(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

// Where the file's name starts: after the last '\' or '/'.
int FileNameStart(const CString& path)
{
    int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return slash + 1;
}

} // namespace

CString CKelController::BuildImageMapPage(const CString& base, const CString& pictureName)
{
    CString page = "<HTML>\n<HEAD>\n";
    page += "<META NAME=\"Generator\" CONTENT=\"Tavelin\">";
    // The page's names come from the database as UTF-8.
    page += "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;charset=utf-8\">";
    page += "<TITLE>" + HtmlEscape(base) + "</TITLE>\n";
    page += "</HEAD>\n<BODY>\n";
    page += "<P><img border=\"0\" src=\"" + HtmlEscape(pictureName) + "\"  usemap=\"#kelmap\">\n";
    page += "<MAP name=\"kelmap\">\n";
    CKelDoc* pDoc = GetDocument();
    if (pDoc) {
        CODModel& model = pDoc->GetModel();
        // The picture starts at the canvas's corner: the areas are measured from there.
        CPoint origin = model.GetBounds().TopLeft();
        // Only person boxes lead to a person's page: another component that carries a person id
        // (pasted, or read from a chart file) is no person's box.
        for (int i = 0; i < model.GetChildCount(); ++i) {
            auto* pBox = dynamic_cast<CIndiBox*>(model.GetChild(i));
            auto* pId = pBox ? dynamic_cast<CODIntProperty*>(pBox->FindProperty(INDI_PROP_PERSON_ID)) : nullptr;
            if (!pId)
                continue;
            CPoint topLeft = pBox->GetBoundsHandle(0);
            topLeft.Offset(-origin.x, -origin.y);
            CPoint bottomRight = pBox->GetBoundsHandle(4);
            bottomRight.Offset(-origin.x, -origin.y);
            page.AppendFormat("<AREA href=\"KEL_Person_ID_%d.htm\"\n", pId->GetInt());
            page += "alt=\"" + HtmlEscape(pBox->GetType()) + "\"\n";
            page += "shape=\"rect\"\n";
            page.AppendFormat(
                "coords=\"%d,%d,%d,%d\">\n", int(topLeft.x), int(topLeft.y), int(bottomRight.x), int(bottomRight.y));
        }
    }
    page += "</MAP>\n</BODY>\n</HTML>\n";
    return page;
}

BOOL CKelController::WriteImageMap(const CString& base, const CString& pictureExtension)
{
    CLongOperation progress(IDS_LONG_OPERATION, TRUE);
    progress.SetText("Generating Image Map");
    int nameStart = FileNameStart(base);
    CString fileName = base.Mid(nameStart);
    CString pictureName = fileName + pictureExtension;
    // Only the file's own name loses its dots: the folders are where they are.
    fileName.Replace('.', '_');
    CString pagePath = base.Left(nameStart) + fileName + kImageMapPageExtension;
    CString page = BuildImageMapPage(base, pictureName);
    page.Replace("\n", "\r\n");
    BOOL bWritten = WriteReplacing(pagePath, [&](int fd) {
        const int error = WriteAll(fd, page.Str());
        return error == 0 ? TRUE : Fail(FileWriteError(error, pagePath));
    });
    if (!bWritten) {
        CString message;
        message.Format("Unable to create the output file %s\n", pagePath.GetString());
        AfxMessageBox(message + m_sWriteError, MB_OK);
    }
    return bWritten;
}
