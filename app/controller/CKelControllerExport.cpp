// The picture exports, the output step of a command-file run and the Export command.
#include "app/controller/CKelController.h"
#include "app/controller/JPegParam.h"
#include "app/document/CKelDoc.h"
#include "app/frame/CKelApp.h"
#include "app/view/CKelViewport.h"
#include "charts/progress/CLongOperation.h"
#include "charts/progress/CWaitImage.h"
#include "genealogy/CCommandParser.h"
#include "platform/base/CFile.h"
#include "platform/base/MessageText.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECGif.h"
#include "platform/image/SECJpeg.h"
#include "platform/sys/CReplacingFile.h"
#include "platform/sys/CRunInputs.h"
#include "platform/sys/FileWriteError.h"
#include "platform/sys/RegularFile.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/commdlg/CFileDialog.h"
#include "resources/KelResource.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

namespace {

// The settings dialog starts from this value, and a command file without a usable quality falls
// back to it. For the formats that take no quality it only fills the argument.
constexpr int kDefaultJpegQuality = 95;

// Label and pattern alternate, each closed by a bar, and a double bar ends the list. "All Files"
// lets a person type any extension, so OnExport still has to refuse the ones it has no writer for.
const char kExportFilter[] = "JPeg Images (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|GIF Images (*.gif)|*.gif|"
                             "Enhanced MetaFile (*.emf)|*.emf|All Files (*.*)|*.*||";

BOOL RunsCommandFile()
{
    CKelApp* pApp = KelApp();
    return pApp && pApp->IsRunningCommandFile();
}

CString PixelSize(const CSize& size) { return GroupedNumber(size.cx) + " x " + GroupedNumber(size.cy) + " pixels"; }

} // namespace

// Returns FALSE in every case, so a caller can record the reason and leave in one statement.
// OnExport and WriteOutputFiles show the recorded text once the FALSE reaches them.
BOOL CKelController::Fail(const CString& reason)
{
    m_sWriteError = reason;
    return FALSE;
}

// The writer fills a temporary file through its descriptor. The file at the path is replaced only
// by Commit below, or later by PlaceHeldOutputs, so a writer that fails halfway never leaves half
// a picture under the person's file name.
BOOL CKelController::WriteReplacing(const CString& path, const std::function<BOOL(int fd)>& writer)
{
    // Emptied first because the test after the writer takes a non-empty text for the writer's own
    // reason. A text left by an earlier output would be reported for this one.
    m_sWriteError.Empty();
    if (const CString input = CRunInputs::ReadAs(path); !input.IsEmpty())
        return Fail(
            "It is the file " + input + ", which this run reads: an output never replaces a file its run reads.");
    // Made on the heap so that it can move into m_heldOutputs and outlive this call.
    auto pFile = std::make_unique<CReplacingFile>(path);
    CReplacingFile& file = *pFile;
    if (!file.IsValid())
        return Fail(FileWriteError(file.GetError(), path));
    BOOL bWritten = FALSE;
    try {
        bWritten = writer(file.GetDescriptor());
    } catch (CFileException& e) {
        // Why the system refused, said of the file the person named rather than of its temporary twin.
        return Fail(FileWriteError(e.m_lOsError, path));
    } catch (std::bad_alloc&) {
        return Fail("There is not enough memory to write it.");
    } catch (...) {
        // Any other exception counts as a plain failure and gets the general message below, unless
        // the writer had already recorded a reason.
        bWritten = FALSE;
    }
    if (!bWritten)
        return m_sWriteError.IsEmpty() ? Fail("The file could not be written.") : FALSE;
    // While outputs are held, TRUE means only that the content is written. The renaming waits for
    // PlaceHeldOutputs and can still fail there.
    if (m_bHoldOutputs) {
        m_heldOutputs.emplace_back(path, std::move(pFile));
        return TRUE;
    }
    return file.Commit() ? TRUE : Fail(FileWriteError(file.GetError(), path));
}

// Settles the outputs WriteReplacing held back. FALSE means that a file could not be prepared or
// placed. An empty list, or a set given up with bPlace FALSE, returns TRUE.
BOOL CKelController::PlaceHeldOutputs(BOOL bPlace)
{
    // Taken into a local so that the member list is empty on every way out. The clear matters
    // because a moved-from vector is not guaranteed to be empty. Files not placed go away with the
    // local.
    auto held = std::move(m_heldOutputs);
    m_heldOutputs.clear();
    if (held.empty())
        return TRUE;
    const CString together = "An image map's page and its pictures go together: none of its files was written.";
    if (!bPlace) {
        AfxMessageBox(together, MB_OK);
        return TRUE;
    }
    auto report = [](const CString& path, const CReplacingFile& file, const CString& more) {
        CString message;
        message.Format("Unable to create the output file %s\n", path.GetString());
        AfxMessageBox(message + FileWriteError(file.GetError(), path) + "\n" + more, MB_OK);
    };
    // All of them checked and on the disk before the first is renamed: a failure on any leaves every
    // earlier file as it was.
    for (auto& [path, pFile] : held) {
        if (!pFile->Prepare()) {
            report(path, *pFile, together);
            return FALSE;
        }
    }
    // The page names its pictures, so it goes in place last, once they all are: a page never names a
    // picture that is not its own. A renaming can still be refused (something took a hidden file's place
    // meanwhile); the files after it then stay unplaced, and those before it stay placed.
    std::stable_partition(held.begin(), held.end(), [](const auto& output) {
        // sizeof counts the closing null, so one less is the extension's length. Pages test false
        // and land behind the pictures, which keep the order they were written in.
        return output.first.Right(int(sizeof kImageMapPageExtension) - 1) != kImageMapPageExtension;
    });
    // Gathers the paths already renamed, for the message. If a.jpg is in place and b.jpg is
    // refused, the person reads that a.jpg was put in place before it.
    CString placed;
    for (auto& [path, pFile] : held) {
        if (!pFile->Place()) {
            report(path, *pFile,
                placed.IsEmpty() ? CString("None of the image map's files was put in place.")
                                 : "Put in place before it: " + placed + "; the image map's page was not.");
            return FALSE;
        }
        placed += (placed.IsEmpty() ? "" : ", ") + path;
    }
    return TRUE;
}

// Gives an empty string when the picture can be made, otherwise a sentence for the person. It
// draws nothing, so SaveJpegFile can ask before its dialog and WritePicture can ask again before
// the work starts.
CString CKelController::PictureProblem(const SECImage& picture, const char* format) const
{
    if (!m_pViewport)
        return "The chart has no window to draw it.";
    const CSize size = m_pViewport->GetDibRect().Size();
    if (size.cx <= 0 || size.cy <= 0)
        return "The chart is empty.";
    // The size of the uncompressed picture, whatever the format. Widened before the
    // multiplication: 40,000 x 40,000 pixels at 3 bytes each are 4,800,000,000 bytes, more than a
    // 32-bit int holds.
    const long long bytes = (long long)(DibRowBytes(size.cx, 24)) * size.cy;
    const long long limit = picture.CanWriteRows() ? kLargestBandedPictureBytes : kLargestPictureBytes;
    if (bytes > limit)
        return "The picture would be " + PixelSize(size) + ", " + GroupedNumber(bytes) + " bytes: a " + format
            + " picture may have at most " + GroupedNumber(limit) + " bytes.";
    // The format may limit width and height apart from the byte count. Both are above 0 here, so
    // the casts to unsigned keep their values.
    if (!picture.CanSave(DWORD(size.cx), DWORD(size.cy)))
        return CString("The chart is ") + PixelSize(size) + ", larger than a " + format + " picture can be.";
    return CString();
}

// Either the rows are drawn straight into the stream inside the writer, or the whole picture is
// drawn in memory first and saved from there. Settings such as the JPEG quality must be on the
// picture before the call.
BOOL CKelController::WritePicture(SECImage& picture, const char* format, const CString& path)
{
    if (CString problem = PictureProblem(picture, format); !problem.IsEmpty())
        return Fail(problem);
    CLongOperation progress(IDS_LONG_OPERATION, TRUE);
    progress.SetText("Generating Image");
    // A format that needs the whole picture at once has it drawn before its file is made.
    const bool bRows = picture.CanWriteRows();
    if (!bRows) {
        if (m_pViewport->DrawToDib(&picture) != 1)
            return Fail(
                "There is not enough memory for a picture of " + PixelSize(m_pViewport->GetDibRect().Size()) + ".");
        progress.SetText("Saving Image to file");
    }
    return WriteReplacing(path, [&](int fd) {
        // The deleter closes the stream on the early returns below. The successful way out closes
        // it by hand, because there the result of closing counts.
        std::unique_ptr<FILE, int (*)(FILE*)> file(OpenStream(fd, "wb"), &std::fclose);
        if (!file)
            return Fail(FileWriteError(errno, path));
        if (bRows) {
            // An error flag on the stream means that writing failed and errno tells why. Without
            // the flag, the drawing itself is taken to have run out of memory.
            if (m_pViewport->DrawToFile(&picture, file.get()) != 1)
                return std::ferror(file.get()) ? Fail(FileWriteError(errno, path))
                                               : Fail("There is not enough memory to draw the picture.");
            progress.SetText("Saving Image to file"); // the rows the file still holds back, then the renaming
        } else if (!picture.SaveImage(file.get())) {
            // A plain FALSE records no reason, so WriteReplacing supplies its general message.
            return std::ferror(file.get()) ? Fail(FileWriteError(errno, path)) : FALSE;
        }
        // Closing flushes what the stream still buffers, so a full disk may show only here. The
        // pointer is released first, or the deleter would close the stream a second time.
        return std::fclose(file.release()) == 0 ? TRUE : Fail(FileWriteError(errno, path));
    });
}

// The type is compared exactly and must be in capitals; the path's own extension is not looked at,
// which is how a .KL2 path goes with type KLD. Quality and smoothing reach only the JPEG writer.
BOOL CKelController::ExportFile(const CString& path, const CString& type, int nQuality, int nSmoothing)
{
    if (type == "BMP")
        return SaveBitmapFile(path);
    if (type == "GIF")
        return SaveGifFile(path);
    if (type == "JPG")
        return SaveJpegFile(path, nQuality, nSmoothing);
    if (type == "EMF")
        return SaveMetafile(path);
    if (type == "KLD")
        return SaveChartFile(path);
    return Fail("The chart cannot be exported as " + type + ".");
}

BOOL CKelController::SaveBitmapFile(const CString& path)
{
    SECDib picture;
    return WritePicture(picture, "BMP", path);
}

BOOL CKelController::SaveGifFile(const CString& path)
{
    SECGif picture;
    return WritePicture(picture, "GIF", path);
}

// The quality and smoothing passed in hold only for a command-file run. Otherwise the dialog's
// values replace them. FALSE with an empty m_sWriteError means the person cancelled.
BOOL CKelController::SaveJpegFile(const CString& path, int nQuality, int nSmoothing, CWnd* pWaitPanel)
{
    SECJpeg picture;
    // Refused before the person is asked for settings of a picture that cannot be made.
    if (CString problem = PictureProblem(picture, "JPEG"); !problem.IsEmpty())
        return Fail(problem);
    BOOL bCreateMap = FALSE;
    if (!RunsCommandFile()) {
        // PictureProblem has already refused a missing viewport, so it is used here without a
        // test.
        JPegParam settings(m_pViewport->GetWindow());
        settings.m_nQuality = kDefaultJpegQuality;
        // Only a panel that is showing is hidden for the dialog, and only that one is brought
        // back. After a cancel it stays hidden.
        const BOOL bPanel = pWaitPanel && pWaitPanel->GetSafeHwnd() && pWaitPanel->IsWindowVisible();
        if (bPanel)
            pWaitPanel->ShowWindow(SW_HIDE);
        if (settings.DoModal() != IDOK) {
            m_sWriteError.Empty(); // the person's choice: nothing to report
            return FALSE;
        }
        if (bPanel) {
            pWaitPanel->ShowWindow(SW_SHOWNORMAL);
            pWaitPanel->UpdateWindow();
        }
        nQuality = settings.m_nQuality;
        nSmoothing = settings.m_nSmoothing;
        // The last four characters are split off below, "chart.jpg" into "chart" and ".jpg". A
        // path of four or fewer would leave the page without a name.
        bCreateMap = settings.m_bCreateMap && path.GetLength() > 4;
    }
    picture.SetQuality(nQuality);
    picture.SetSmoothing(nSmoothing);
    if (!WritePicture(picture, "JPEG", path))
        return FALSE;
    // After the picture: a page never names a picture that was not written.
    if (bCreateMap)
        WriteImageMap(path.Left(path.GetLength() - 4), path.Right(4));
    // TRUE speaks for the picture alone. WriteImageMap shows its own message when the page fails.
    return TRUE;
}

BOOL CKelController::SaveMetafile(const CString& path)
{
    if (!m_pViewport)
        return Fail("The chart has no window to draw it.");
    CKelViewport* pViewport = m_pViewport;
    return WriteReplacing(path, [pViewport](int fd) {
        CFile file(fd);
        // The written nulls end the two strings, and the literal's own null closes the list.
        BOOL bDrawn = pViewport->DrawToMetafile(&file, "Tavelin\0Chart\0"); // the program, then the picture
        file.Close();
        return bDrawn;
    });
}

// Each output is the base path plus an extension: "tree" becomes "tree.BMP". A failure is shown at
// once and the remaining outputs are still tried, so FALSE means at least one failed. bJpegShown
// asks for the JPEG even where the command file does not.
BOOL CKelController::WriteOutputFiles(const CCommandParser& parser, BOOL bJpegShown)
{
    CLongOperation progress(IDS_LONG_OPERATION, TRUE);
    CString base = parser.ReadPath("CHART", "OUTPUT");
    BOOL bAllWritten = TRUE;
    auto output = [&](const char* extension, const char* type, int nQuality, int nSmoothing) {
        CString text;
        text.Format("Saving the diagram to the file: %s%s\n", base.GetString(), extension);
        progress.SetText(text);
        if (ExportFile(base + extension, type, nQuality, nSmoothing))
            return;
        bAllWritten = FALSE;
        CString message;
        message.Format("Unable to create the output file %s%s\n", base.GetString(), extension);
        AfxMessageBox(message + m_sWriteError, MB_OK);
    };
    if (parser.ReadBool("CHART", "OutPutBmp"))
        output(".BMP", "BMP", kDefaultJpegQuality, 0);
    if (parser.ReadBool("CHART", "OutPutJpg") || bJpegShown) {
        int nQuality = parser.ReadInt("CHART", "OutPutJpgQuality");
        // A missing or unusable quality takes the interactive default rather than the worst picture.
        if (nQuality < 1 || nQuality > 100)
            nQuality = kDefaultJpegQuality;
        output(".JPG", "JPG", nQuality, parser.ReadInt("CHART", "OutPutJpgSmoothing"));
    }
    if (parser.ReadBool("CHART", "OutPutNative"))
        output(".KL2", "KLD", kDefaultJpegQuality, 0);
    return bAllWritten;
}

void CKelController::OnExport()
{
    CKelDoc* pDoc = GetDocument();
    CString name = pDoc && !pDoc->GetTitle().IsEmpty() ? pDoc->GetTitle() : CString("Picture");
    // A chart opened from its file is titled with the file's name: the picture takes the chart's.
    if (IsChartFile(name))
        name = name.Left(name.GetLength() - 4);
    CFileDialog dialog(FALSE, "jpg", name + ".jpg", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kExportFilter,
        m_pViewport ? m_pViewport->GetWindow() : nullptr);
    dialog.m_ofn.lpstrTitle = "Save As";
    if (dialog.DoModal() != IDOK)
        return;
    // SaveJpegFile gets this panel so that it can hide it behind the settings dialog.
    CWaitImage wait(m_pViewport ? m_pViewport->GetWindow() : nullptr);
    CString path = dialog.GetPathName();
    CString extension = dialog.GetFileExt();
    // The comparisons here and in ExportFile are exact, so "jpg" and "Jpg" both have to become
    // "JPG".
    extension.MakeUpper();
    BOOL bSaved;
    // Called directly rather than through ExportFile, which takes no wait panel and does not know
    // the spelling JPEG.
    if (extension == "JPG" || extension == "JPEG")
        bSaved = SaveJpegFile(path, kDefaultJpegQuality, 0, &wait);
    else if (extension == "BMP" || extension == "GIF" || extension == "EMF")
        bSaved = ExportFile(path, extension, kDefaultJpegQuality, 0);
    else // a type nobody writes is said, not passed over in silence
        bSaved = Fail("A chart is exported as a .jpg, .bmp, .gif or .emf file.");
    // A failure without a reason is the person's cancel in the JPEG settings, and passes without a
    // message.
    if (!bSaved && !m_sWriteError.IsEmpty()) {
        CString message;
        message.Format("Could not save file\n%s\n", path.GetString());
        AfxMessageBox(message + m_sWriteError, MB_OK);
    }
}
