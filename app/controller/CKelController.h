#pragma once
// The chart window's controller: the diagram's editing controller with the program's own tools and
// commands (curved text, connection lines, double lines, the link tools, inserted boxes, connection
// points and pictures, selection by generation, person-box lines, rulers and ports), the layout of the
// whole chart, and the program's operations on the chart of its own viewport: reading and writing
// chart files, the picture exports, the HTML image map page and the command-file driver.
#include "app/controller/CBoxPlaces.h"
#include "app/controller/CChartSnapshotCommand.h"
#include "diagram/edit/CODController.h"
#include "platform/base/CString.h"
#include "platform/sys/CReplacingFile.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CCommandParser;
class CDC;
class CIndiBox;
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
    // The program's tool states, after the kit's: ready, pressed, dragging.
    enum {
        kCurvedTextReady = 51,
        kCurvedTextPressed = 52,
        kCurvedTextDragging = 53,
        kConnectorReady = 54,
        kConnectorPressed = 55,
        kConnectorDragging = 56,
        kDoubleLineReady = 57,
        kDoubleLinePressed = 58,
        kDoubleLineDragging = 59
    };
    // What an insert command places.
    enum { kInsertNone = 0, kInsertPort = 1, kInsertBox = 2, kInsertShadowBox = 3 };

    // Reads the unit of measure ("Settings", "UnitsOfMeasure"; 8 takes the user's measurement system)
    // into the viewport's ruler.
    explicit CKelController(CKelViewport* pViewport);

    CKelViewport* GetKelViewport() const { return m_pViewport; }
    // The document of the view this controller's viewport lives in; null before it has a window.
    CKelDoc* GetDocument() const;
    int GetInsertKind() const { return m_nInsertKind; }
    int GetLinkKind() const { return m_nLinkKind; }
    BOOL ArePortsVisible() const { return m_bPortsVisible; }

    // A chart opens on its subject: when the view shows none of the chart's person boxes (the empty
    // top left of a wall chart), it is scrolled to the start person's box, the box of the lowest
    // generation (the first of them in the chart's order). A view that shows a box, or a diagram
    // without person boxes, stays as it is.
    void ShowStartBox();

    // ---- Chart files (CKelController.cpp)
    // Empties the document and reads the chart file into it; FALSE (nothing reported, the reason kept
    // for GetReadError) when the file cannot be opened or read, the document is then empty.
    BOOL LoadChartFile(const CString& path);
    // Why the last chart file could not be read, said as to a person ("it does not exist", "it is
    // damaged ..."); empty after a success.
    const CString& GetReadError() const { return m_sReadError; }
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
    // Shows the JPEG settings first unless a command file runs; their Cancel writes nothing. A panel
    // asking the person to wait (pWaitPanel) stands aside while the settings are asked, not under
    // their box, and shows again for the drawing.
    BOOL SaveJpegFile(const CString& path, int nQuality, int nSmoothing, CWnd* pWaitPanel = nullptr);
    BOOL SaveMetafile(const CString& path);
    // The [CHART] output switches: OUTPUT plus ".BMP", ".JPG" and ".KL2", the JPEG picture also when a
    // page shows it (bJpegShown: an image map), asked for or not. Each file that cannot be written is
    // reported and the others are still written; FALSE when any was not.
    BOOL WriteOutputFiles(const CCommandParser& parser, BOOL bJpegShown = FALSE);

    // ---- The image map page (CKelControllerImageMap.cpp)
    // The page's extension: no picture or chart file has it.
    static constexpr char kImageMapPageExtension[] = ".htm";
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
    // How the run ended (kChartNotBuilt also for a chart file that could not be opened).
    int RunCommandFile();
    // The [CHART] output switches that a file without OUTPUT asks for, as a message; empty when OUTPUT
    // is given or nothing is asked. An image map always needs OUTPUT.
    static CString MissingOutput(const CCommandParser& parser, const CString& type, const CString& output);
    // Loads [IMAGEMAP] FILETOUSE and writes the page for OUTPUT: kChartNotBuilt (reported, nothing
    // written) when the chart file cannot be read, kOutputFailed when the page cannot be written.
    int OutputImageMap(const CCommandParser& parser);
    // Fits the canvas around the top-level components with the margin; the origin stays, and a model
    // without components keeps its canvas.
    void SizeToComponents(int nMargin);

    // ---- Layout of the whole chart (CKelControllerLayout.cpp)
    // Moves the top-level components so that they start at the margin, then fits the canvas, as one
    // undoable step. FALSE (no step) for an empty chart or one that starts at the margin and fits.
    BOOL SizeToComponentsMinimum(int nMargin);
    // SizeToComponents as one undoable step, with bToMargin the components moved to the margin first;
    // FALSE (no step) for an empty chart or one that fits already.
    BOOL FitCanvas(const CString& strDescription, int nMargin, BOOL bToMargin);
    // Scales every top-level component (groups ungrouped first) with its fonts and lines, lays the
    // person boxes out again and fits the canvas, as one undoable step. FALSE, with nothing changed,
    // for an empty chart or a factor below kSmallestFactor.
    static constexpr float kSmallestFactor = 0.01f;
    BOOL ScaleChart(float fFactor);
    // 0 across, 1 down, 2 both (across first): boxes that cross a page break move past it with
    // everything beyond them, as one undoable step. FALSE (said in a message) without a page size.
    enum { kAcross = 0, kDown = 1, kBoth = 2 };
    BOOL Repaginate(int nKind);
    // Every person box among the top-level components lays itself out again.
    void LayOutPersonBoxes();
    // The fonts (points times the factor, to the nearest point, at least 2) and lines (logical width
    // times the factor, cut toward zero, at least 0) of the component's children.
    static void ScaleChildProperties(CODComponent* pComp, float fFactor);

    // ---- Overrides of the editing controller
    CMenu* GetContextMenu() override;
    // The end of an edit in place repaints the whole chart.
    void EndTextEdit() override;
    // The base's end, then every view repaints.
    void FinishLink() override;
    // A person box whose lines or properties a command changed lays itself out (also when that is done
    // again); when it is undone, the box and its links go back where they were before the edit, or,
    // when that was not kept, the box lays itself out.
    void OnCommandDone(CODCommand* pCommand) override;
    void OnCommandUndone(CODCommand* pCommand) override;

protected:
    // ---- Mouse dispatch and the program's drawing tools (CKelControllerTools.cpp)
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    // Commands 32801, 32803 and 32838 arm the curved-text, connection-line and double-line tools.
    void OnChartTool(UINT nID);
    void OnUpdateChartTool(CCmdUI* pCmdUI);
    int GetRubberShape() const override;
    // The drag of a tool: the button-down point clamped and snapped, the feedback drawn.
    void BeginToolDrag(int nDragging);
    void TrackToolDrag(UINT nFlags, CPoint point);
    void EndCurvedText(UINT nFlags, CPoint point);
    // The end of a line tool's drag: the two ends, clamped and snapped, in logical units.
    void EndToolLine(UINT nFlags, CPoint point, CPoint& ptFrom, CPoint& ptTo);
    void EndDoubleLine(UINT nFlags, CPoint point);
    void EndConnector(UINT nFlags, CPoint point);
    void TrackResize(UINT nFlags, CPoint point) override;
    void EndResize(UINT nFlags, CPoint point) override;
    void SetState(int nState) override;
    // Every selected symbol learns whether a handle resize is under way.
    void SetSelectedResizing(BOOL bResizing);
    BOOL IsSelectionResizing() const;
    // Making the outline's copies makes symbols, and a new symbol clears the class-wide resizing flag:
    // copies made in the middle of a resize (the outline takes in more of the chart) leave it set.
    void CreateTrackers(const CODComponentSet& comps) override;
    // Which edge a person box keeps while it is scaled, told to the boxes and the application.
    void SetLeftHandleResize(BOOL bLeft);
    // A resize gesture that ends in any way leaves no flag behind for later scales (Scale Chart).
    void ForgetResize();

    // ---- Text, properties, cursor and double click (CKelControllerText.cpp)
    // Command 32834: the component property sheet over the selection, then its person boxes lay
    // themselves out again.
    void OnComponentProperties();
    // Every selected person box lays itself out again; the chart repaints.
    void LayOutSelectedBoxes();
    // Runs an edit of the selection's texts or properties so that its undo puts the selected person
    // boxes and their links back where they were.
    void EditSelectedBoxes(const std::function<void()>& edit);
    // Commands 32806 and 32807: the components dialog (without Delete) over every selected component,
    // each followed by its children and a symbol's labels; then the selected person boxes lay
    // themselves out again. Enabled when the model and a selected component allow property editing.
    void OnDetailProperties(UINT nID);
    void OnUpdateDetailProperties(CCmdUI* pCmdUI);
    BOOL SetComponentCursor(UINT nFlags, const CPoint& ptLogical) override;
    void OnComponentDblClick(UINT nFlags, CPoint point) override;

    // ---- Inserting and linking (CKelControllerInsert.cpp)
    void OnInsertBox();
    void OnInsertShadowBox();
    void OnInsertPort();
    void OnInsertImage();
    void OnUpdateInsert(CCmdUI* pCmdUI);
    void OnLinkTool(UINT nID);
    void OnUpdateLinkTool(CCmdUI* pCmdUI);
    // A person box of the insert commands, placed by the next click.
    void BeginInsertBox(int nKind, LPCTSTR lpszFrameFile, LPCTSTR lpszType);
    // A metafile, or a picture of any type the program reads, as the component to place; null (said
    // in a message) when it cannot be read.
    CODComponent* LoadImageFile(const CString& strPath, const CString& strExt) override;

    // ---- Selection and person boxes (CKelControllerSelect.cpp)
    void OnSelectAll();
    void OnSelectGeneration();
    void OnSelectSiblings();
    void OnSelectReachable();
    void OnUpdateSelectByBox(CCmdUI* pCmdUI);
    // Adds every top-level person box whose int property has the value of the last selected box that
    // has it (a selected group counts through its boxes), and every group holding such a box.
    void SelectByBoxProperty(int nPropertyId);
    void OnBoxInsertLine();
    void OnBoxDeleteLine();
    void OnBoxEditFrame();
    void OnUpdateBoxCommand(CCmdUI* pCmdUI);
    void OnUpdateBoxDeleteLine(CCmdUI* pCmdUI);
    // The hit person box (the only selected component when there is one) changed by the operation
    // (which answers whether it changed the box) as one undoable step.
    void RunOnHitBox(const char* description, BOOL (*operation)(CIndiBox&));
    void OnDelete();
    void OnSaveBoxPictures();
    // Adds the components to the selection and tells the views; FALSE when none was new.
    BOOL AddAllToSelection(const CODComponentSet& comps);

    // ---- View commands (CKelControllerView.cpp)
    void OnPrintCutMarks();
    void OnUpdatePrintCutMarks(CCmdUI* pCmdUI);
    void OnZoomToFit();
    void OnZoomToSelection();
    void OnRulers();
    void OnUpdateRulers(CCmdUI* pCmdUI);
    void OnPorts();
    void OnUpdatePorts(CCmdUI* pCmdUI);

    // ---- Layout commands (CKelControllerLayout.cpp)
    // Runs the edit as one undoable step (CChartSnapshotCommand), on a copy of the chart unless it only
    // rearranges; what was selected stays selected. FALSE when the edit answered FALSE or the chart could
    // not be copied.
    BOOL RunOnCopy(const CString& strDescription, std::function<BOOL(CChartSnapshotCommand&)> edit,
        CChartSnapshotCommand::Reach reach = CChartSnapshotCommand::Reach::kRebuilds);
    void OnSizeToComponents();
    void OnSizeToComponentsExact();
    void OnSizeToComponentsMinimum();
    void OnScaleDown();
    void OnScaleUp();
    void OnResizeDrawing();
    void OnRepaginate();
    // One pass of Repaginate over the model (0 across, 1 down).
    void RepaginatePass(int nDirection);

    void OnExport();

private:
    // The document's title and path from [Title] Text and the default document folder; the command
    // file's DefaultDocumentPath is kept in the settings only with bKeepFolder.
    void NameDocument(const CCommandParser& parser, BOOL bKeepFolder);
    static void ShowPleaseWait(CWnd& wait);
    // FALSE, keeping the reason.
    BOOL Fail(const CString& reason);
    // Writes the path through a temporary file beside it, which the writer fills through the descriptor
    // it is given (which stays open); FALSE with the reason when that failed, or when the path names a
    // file the run reads (CRunInputs.h).
    BOOL WriteReplacing(const CString& path, const std::function<BOOL(int fd)>& writer);
    // Why the chart cannot be made into a picture of the format (too large for it, or for any
    // picture, or empty); empty when it can.
    CString PictureProblem(const SECImage& picture, const char* format) const;
    // The one place every picture export is checked, drawn and written.
    BOOL WritePicture(SECImage& picture, const char* format, const CString& path);
    // Runs the builder of the type word, then the title, sizing, researcher box and background:
    // kAllWritten, or kChartNotBuilt (reported) when the type is unknown or the chart was not built.
    int BuildChart(CCommandParser& parser, const CString& type, CLongOperation& progress);
    // The chart, then the outputs the command file asks for: how the run ends.
    int BuildAndWrite(CCommandParser& parser, const CString& type, CLongOperation& progress);
    // Puts every output held back since m_bHoldOutputs was set in place, or (bPlace FALSE) drops them
    // all. FALSE when one could not be put in place (reported).
    BOOL PlaceHeldOutputs(BOOL bPlace);
    // BuildChart, with a chart too large for the memory there is, or reaching farther than a chart file
    // holds, refused as not built (reported); the latter leaves no half chart in the window.
    int BuildChartWithinMemory(CCommandParser& parser, const CString& type, CLongOperation& progress);

    CKelViewport* m_pViewport; // not owned: it owns this controller
    CString m_sWriteError;
    CString m_sReadError;
    // While set, a file written goes no further than its temporary twin, kept here with its path.
    BOOL m_bHoldOutputs = FALSE;
    std::vector<std::pair<CString, std::unique_ptr<CReplacingFile>>> m_heldOutputs;
    int m_nInsertKind = kInsertNone;
    int m_nLinkKind = 0;
    BOOL m_bPortsVisible = FALSE;
    // Where person boxes stood before the edits in the history that changed their texts or properties.
    CBoxPlaces m_boxPlaces;
    // The component last double-clicked; compared, never followed (it may be gone).
    const CODComponent* m_pDblClicked = nullptr;
};
