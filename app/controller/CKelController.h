#pragma once
// The chart window's controller: the diagram's editing controller with the program's operations on
// the chart of its own viewport: reading and writing chart files, the picture exports, the HTML image
// map page and the command-file driver.
#include "diagram/edit/CODController.h"
#include "platform/base/CString.h"

#include <functional>

class CCommandParser;
class CDC;
class CKelDoc;
class CKelViewport;
class CLongOperation;
class CODComponent;
class CWnd;
class SECImage;

class CKelController : public CODController {
    DECLARE_DYNAMIC(CKelController)
    DECLARE_MESSAGE_MAP()

public:
    explicit CKelController(CKelViewport* pViewport);

    CKelViewport* GetKelViewport() const { return m_pViewport; }
    // The document of the view this controller's viewport lives in; null before it has a window.
    CKelDoc* GetDocument() const;

    // ---- Chart files (CKelController.cpp)
    // Empties the document and reads the chart file into it; FALSE (nothing reported) when the file
    // cannot be opened or read, the document is then empty.
    BOOL LoadChartFile(const CString& path);
    // Writes the document through a temporary file beside the path; FALSE when that failed (the old
    // file stays as it was).
    BOOL SaveChartFile(const CString& path);

    // ---- Exports (CKelControllerExport.cpp); each writes through a temporary file beside the path,
    // so a failed export leaves the old file as it was, and keeps the reason (GetWriteError).
    // The largest picture an export makes, in bytes of pixels (24 bits each, rows padded to four
    // bytes); a chart that would need more is refused before anything is drawn (the README says so).
    // A picture held whole (GIF, for its palette) is bounded by memory; one written band by band as
    // it is drawn (BMP, JPEG) by the time and disk it takes, within what a BMP header can state.
    static constexpr long long kLargestPictureBytes = 1LL << 30;
    static constexpr long long kLargestBandedPictureBytes = 4000000000LL;
    // Why the last export or chart file write failed, said as to a person; empty after a success and
    // when the person cancelled the JPEG settings.
    const CString& GetWriteError() const { return m_sWriteError; }
    // "BMP", "GIF", "JPG", "EMF" or "KLD" (the chart file); any other word writes nothing: FALSE.
    BOOL ExportFile(const CString& path, const CString& type, int nQuality, int nSmoothing);
    BOOL SaveBitmapFile(const CString& path);
    BOOL SaveGifFile(const CString& path);
    // Shows the JPEG settings first unless a command file runs; their Cancel writes nothing.
    BOOL SaveJpegFile(const CString& path, int nQuality, int nSmoothing);
    BOOL SaveMetafile(const CString& path);
    // The [CHART] output switches: OUTPUT plus ".BMP", ".JPG" and ".KL2". Each file that cannot be
    // written is reported and the others are still written; FALSE when any was not.
    BOOL WriteOutputFiles(const CCommandParser& parser);

    // ---- The image map page (CKelControllerImageMap.cpp)
    // Writes base (its file name's dots made underscores) + ".htm", showing the picture named by the
    // last part of base + pictureExtension. FALSE (reported) when the page cannot be written.
    BOOL WriteImageMap(const CString& base, const CString& pictureExtension = ".jpg");
    // The page's text for the model's person boxes.
    CString BuildImageMapPage(const CString& base, const CString& pictureName);

    // ---- The command-file driver (CKelControllerRun.cpp)
    // How a run ends; a run that hides the windows ends the program with this exit code.
    static constexpr int kAllWritten = 0;
    static constexpr int kOutputFailed = 1; // an output (a picture, the chart file, the map page) was not written
    static constexpr int kChartNotBuilt = 2; // nothing was written
    static constexpr int kNotACommandFile = 3; // the file named cannot be run at all
    // A chart file (".kl2" in any case) is opened, never run.
    static BOOL IsChartFile(const CString& path);
    // Why the file cannot be run as a command file (missing, a folder, unreadable, no [CHART]
    // section), with what a command file is; empty when it can.
    static CString WhyNotACommandFile(const CCommandParser& parser);
    void RunCommandFile();
    // Loads [IMAGEMAP] FILETOUSE and writes the page for OUTPUT: kChartNotBuilt (reported, nothing
    // written) when the chart file cannot be read, kOutputFailed when the page cannot be written.
    int OutputImageMap(const CCommandParser& parser);
    // Fits the canvas around the top-level components with the margin.
    void SizeToComponents(int nMargin);

protected:
    void OnExport();

private:
    // The document's title and path from [Title] Text and the default document folder.
    void NameDocument(const CCommandParser& parser);
    static void ShowPleaseWait(CWnd& wait);
    // FALSE, keeping the reason.
    BOOL Fail(const CString& reason);
    // Writes the path through a temporary file beside it; FALSE with the reason when that failed.
    BOOL WriteReplacing(const CString& path, const std::function<BOOL(const CString& temporary)>& writer);
    // Why the chart cannot be made into a picture of the format (too large for it, or for any
    // picture, or empty); empty when it can.
    CString PictureProblem(const SECImage& picture, const char* format) const;
    // The one place every picture export is checked, drawn and written.
    BOOL WritePicture(SECImage& picture, const char* format, const CString& path);
    // Runs the builder of the type word, then the title, sizing, researcher box and background:
    // kAllWritten, or kChartNotBuilt (reported) when the type is unknown or the chart was not built.
    int BuildChart(CCommandParser& parser, const CString& type, CLongOperation& progress);

    CKelViewport* m_pViewport; // not owned: it owns this controller
    CString m_sWriteError;
};
