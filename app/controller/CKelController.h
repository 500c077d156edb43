#pragma once
// The chart window's controller: the diagram's editing controller with the program's operations on
// the chart of its own viewport: reading and writing chart files, the picture exports, the HTML image
// map page and the command-file driver.
#include "diagram/edit/CODController.h"
#include "platform/base/CString.h"

class CCommandParser;
class CDC;
class CKelDoc;
class CKelViewport;
class CODComponent;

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

    // ---- Exports (CKelControllerExport.cpp); each writes through a temporary file beside the path
    // "BMP", "GIF", "JPG", "EMF" or "KLD" (the chart file); any other word writes nothing: FALSE.
    BOOL ExportFile(const CString& path, const CString& type, int nQuality, int nSmoothing);
    BOOL SaveBitmapFile(const CString& path);
    BOOL SaveGifFile(const CString& path);
    // Shows the JPEG settings first unless a command file runs.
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
    // A run that hides the windows ends the program: exit code 0, or kOutputFailed when an output
    // (a picture, the chart file, the image map page or the chart it is made of) failed.
    static constexpr int kOutputFailed = 1;
    void RunCommandFile();
    // Loads [IMAGEMAP] FILETOUSE and writes the page for OUTPUT; FALSE (reported) when the chart file
    // cannot be read (the page then shows an empty chart) or the page cannot be written.
    BOOL OutputImageMap(const CCommandParser& parser);
    // Fits the canvas around the top-level components with the margin.
    void SizeToComponents(int nMargin);

protected:
    void OnExport();

private:
    CKelViewport* m_pViewport; // not owned: it owns this controller
};
