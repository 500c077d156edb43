// The person box's editing operations: lines, frames, the picture dump, and the rotation rule.
#include "charts/boxes/CIndiBox.h"
#include "charts/boxes/CIndiFrameDlg.h"
#include "charts/boxes/IndiBoxParts.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODImageEntry.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/geometry/CODRgn.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODStringProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/image/SECJpeg.h"
#include "platform/sys/FileWriteError.h"
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Searches from the end, so the part found is the lowest line in child order; null when the box
// has no text.
CODTextComponent* LastTextPart(CODComponent* pBox)
{
    for (int i = pBox->GetChildCount() - 1; i >= 0; --i) {
        if (auto* pText = dynamic_cast<CODTextComponent*>(pBox->GetChild(i)))
            return pText;
    }
    return nullptr;
}

bool IsFile(const std::filesystem::path& path)
{
    // With an error_code the test does not throw: a path that is missing or cannot be examined
    // simply counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    // On Linux this link names the running program's own file. If it cannot be read, the empty
    // path leaves a name joined to it relative to the working directory.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

} // namespace

// Where lines overlap, the first in child order is the answer; null means that no line was hit.
CODTextComponent* CIndiBox::GetLineAtPoint(int x, int y)
{
    for (int i = 0; i < GetChildCount(); ++i) {
        auto* pText = dynamic_cast<CODTextComponent*>(GetChild(i));
        if (pText && pText->GetRegion().HitTest(x, y, 0))
            return pText;
    }
    return nullptr;
}

int CIndiBox::GetLineCount() const
{
    int nCount = 0;
    for (int i = 0; i < GetChildCount(); ++i)
        nCount += dynamic_cast<CODTextComponent*>(GetChild(i)) != nullptr;
    return nCount;
}

// The new line takes its look from the last one, so a box without any text part is left unchanged.
void CIndiBox::InsertLine()
{
    CODTextComponent* pLast = LastTextPart(this);
    if (!pLast)
        return;
    auto* pText = new CODTextComponent;
    pText->CreateInRect(CRect(0, 0, 30, 6), nullptr);
    for (int nId : { OD_PROP_MULTILINE, OD_PROP_HORZ_ALIGN, OD_PROP_WORDBREAK, OD_PROP_EDIT, OD_PROP_FILL, OD_PROP_LINE,
             OD_PROP_FONT }) {
        if (const CODProperty* pProp = pLast->FindProperty(nId)) {
            // A loaded line may hold the id as another kind of property than a new line has.
            const CODProperty* pOwn = pText->FindProperty(nId);
            if (pOwn && pOwn->GetRuntimeClass() != pProp->GetRuntimeClass())
                pText->RemoveProperty(nId);
            pText->SetProperty(pProp);
        }
    }
    pText->SetText("New_Line");
    pText->SetType("New Line");
    pText->SizeToText(8, nullptr);
    // Appended at the end, the part becomes the last line for DeleteLastLine, and LayOut, which
    // stacks the texts in child order, puts it below the others and fits the box's height.
    AppendChild(pText);
    LayOut();
}

// The last remaining line is never removed, because InsertLine needs one to copy from.
void CIndiBox::DeleteLastLine()
{
    if (GetLineCount() > 1)
        RemoveDirectChild(LastTextPart(this));
    LayOut();
}

// Takes out one metafile part, the last in child order, and stops there, as the removal changes
// the list being walked. The pointer is cleared even when none was found.
void CIndiBox::RemoveFrame()
{
    for (int i = GetChildCount() - 1; i >= 0; --i) {
        if (auto* pFrame = dynamic_cast<CODMetafileComponent*>(GetChild(i))) {
            RemoveDirectChild(pFrame);
            break;
        }
    }
    m_pFrame = nullptr;
}

// The old frame goes before the new file is tried, so a file that cannot be loaded leaves the box
// without a frame and its settings as they were. The box is not laid out here; EditFrame does that
// afterwards.
void CIndiBox::SetFrame(
    const CString& sFile, const CString& sLocation, int nWidth, COLORREF crFill, BOOL bFillTransparent)
{
    RemoveFrame();
    CODMetafileComponent* pFrame = LoadFrame(sFile);
    if (!pFrame)
        return;
    IndiBoxSettings& look = m_look;
    look.m_sFrameFile = sFile;
    look.m_sFrameLocation = sLocation;
    look.m_nFrameWidthV = look.m_nFrameWidthH = nWidth;
    look.m_bFrameWidthFixed = TRUE;
    look.m_crFrameFillColor = crFill;
    look.m_bFrameFillTransparent = bFillTransparent;
    look.m_bFrameLineTransparent = TRUE;
    // The values go into the properties as well as the settings, because LayOut reads them back
    // from the properties and would overwrite a change made in the settings alone.
    SetIntProperty(INDI_PROP_FRAME_WIDTH_V, nWidth);
    SetIntProperty(INDI_PROP_FRAME_WIDTH_H, nWidth);
    ReplaceProperty(CODBoolProperty(INDI_PROP_FRAME_WIDTH_FIXED, TRUE));
    ReplaceProperty(CODStringProperty(INDI_PROP_FRAME_LOCATION, sLocation));
    m_pFrame = pFrame;
    // FrameRect and StyleFrame work from the settings, so these must be assigned first. The frame
    // goes in as the first child, the place BuildContents gives it too.
    m_pFrame->SetRect(FrameRect(IndiBoxParts::LocalBox(GetMainBox())));
    StyleFrame();
    InsertChild(m_pFrame, 0);
    ApplyProperties(nullptr);
}

// The layout runs after a cancelled dialog as well; the result tells whether a frame was chosen.
BOOL CIndiBox::EditFrame()
{
    CIndiFrameDlg dialog;
    const BOOL bChosen = dialog.DoModal() == IDOK;
    if (bChosen)
        dialog.ApplyTo(*this);
    LayOut();
    return bChosen;
}

// Returns a new part that the caller takes over, or null when the name does not end in .emf, in
// either case of letters, or the file is not found or not readable as a metafile.
CODMetafileComponent* CIndiBox::LoadFrame(const CString& sName)
{
    CString sUpper = sName;
    sUpper.MakeUpper();
    if (sUpper.GetLength() < 4 || sUpper.Right(4) != ".EMF")
        return nullptr;
    // Command files may name the file with '\' or '/'; its own case is kept, which Linux needs.
    CString sPath = sName;
    sPath.Replace('\\', '/');
    std::filesystem::path path(static_cast<const char*>(sPath));
    if (!IsFile(path)) {
        // Only a bare name is looked for beside the program: the frames it ships live there.
        if (sPath.Find('/', 1) >= 0)
            return nullptr;
        path = ProgramFolder() / path;
        if (!IsFile(path))
            return nullptr;
    }
    // Loaded into a local part first, so a failed load leaves nothing to delete.
    CODMetafileComponent loaded;
    if (!loaded.LoadMetafile(path.c_str()))
        return nullptr;
    auto* pFrame = new CODMetafileComponent;
    pFrame->CopyMetafile(loaded.GetMetafile());
    return pFrame;
}

CIndiBox::SavedPicture CIndiBox::SaveImagesAsJpeg(const CString& sFolder)
{
    // Every picture part would go to the one file, the last one's staying: only that one is written.
    CODImageEntry* pEntry = nullptr;
    for (int i = 0; i < GetChildCount(); ++i) {
        if (auto* pImage = dynamic_cast<CODImageComponent*>(GetChild(i))) {
            m_pPicture = pImage;
            // An image part without an entry does not displace an earlier one that has it, though
            // m_pPicture moves on to the last image part regardless.
            pEntry = pImage->GetImageEntry() ? pImage->GetImageEntry() : pEntry;
        }
    }
    // Without a picture both the path and the problem come back empty.
    if (!pEntry)
        return {};
    CString sRoot = sFolder;
    if (sRoot.IsEmpty()) {
        const char* home = std::getenv("HOME");
        sRoot = home ? home : ".";
    }
    auto* pId = dynamic_cast<CODIntValueProperty*>(FindProperty(INDI_PROP_PERSON_ID));
    SavedPicture saved;
    // Person 12 gives aaaPic12.jpg, and a box without the property gives aaaPic0.jpg.
    saved.path.Format("%s/aaaPic%d.jpg", static_cast<const char*>(sRoot), pId ? pId->GetInt() : 0);
    SECJpeg jpeg;
    int error = 0;
    // A failed copy skips the save and leaves error at 0, which picks the general message; a write
    // error is put in words with its path. The path stays filled in either way.
    if (!jpeg.CopyImage(&pEntry->GetPicture()) || !jpeg.SaveImage(saved.path, &error))
        saved.problem = error ? FileWriteError(error, saved.path) : CString("The picture could not be made a JPEG picture.");
    return saved;
}

// After the base class has applied the set, a box holding a picture or frame loses the right to be
// turned. This has to be repeated after each change of properties or parts that could bring the
// right back.
void CIndiBox::ApplyProperties(const CODPropertySet* pProps)
{
    CSymbol::ApplyProperties(pProps);
    bool bPictureOrFrame = false;
    for (int i = 0; i < GetChildCount(); ++i) {
        CODComponent* pPart = GetChild(i);
        bPictureOrFrame |= pPart
            && (pPart->IsKindOf(RUNTIME_CLASS(CODImageComponent))
                || pPart->IsKindOf(RUNTIME_CLASS(CODMetafileComponent)));
    }
    if (!bPictureOrFrame)
        return;
    CODEditProperties edit;
    if (auto* pEdit = dynamic_cast<const CODEditProperties*>(FindProperty(OD_PROP_EDIT))) {
        if (!pEdit->GetCanRotate())
            return;
        // Starting from the present property keeps its other permissions; only rotation is
        // changed.
        edit = *pEdit;
    }
    edit.SetCanRotate(FALSE);
    ReplaceProperty(edit);
}
