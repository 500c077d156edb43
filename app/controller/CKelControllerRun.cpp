// The command-file driver: reads [CHART], records the build facts, names the document, shows or hides
// the windows, runs the builder of the chart type and writes the outputs.
#include "app/controller/CKelController.h"
#include "app/document/CKelDoc.h"
#include "app/frame/CKelApp.h"
#include "app/frame/CSystemVersion.h"
#include "app/view/CKelViewport.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/build/CChartBuilder.h"
#include "charts/build/CChartTooFar.h"
#include "charts/build/CSettingPaths.h"
#include "charts/build/CSettingRanges.h"
#include "charts/progress/CLongOperation.h"
#include "charts/progress/CWaitAwhile.h"
#include "charts/symbols/CSymbol.h"
#include "diagram/model/CODModel.h"
#include "genealogy/CCommandParser.h"
#include "platform/sys/CProfileFile.h"
#include "platform/sys/CRunInputs.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/frames/CFrameWnd.h"
#include "resources/KelResource.h"

#include <QDir>
#include <QFileInfo>
#include <iterator>
#include <memory>
#include <new>

namespace {

const char kNewChartTitle[] = "New_KEL_Chart";

// A chart builder: adds the chart to the builder's model; false when it could not be built (the builder
// or the database said why). The fan chart also takes the viewport's DC.
typedef bool (*ChartBuilder)(CChartBuilder& builder, const CCommandParser& parser, CDC* pDC);

struct ChartType {
    const char* word;
    ChartBuilder builder;
};

// The chart types whose builders the program has, in the order the words are compared. IMAGEMAP is
// handled by the driver itself (OutputImageMap).
const ChartType kChartTypes[] = {
    { "FANCHART",
        [](CChartBuilder& b, const CCommandParser& p, CDC* pDC) { return b.BuildFanChart(p, pDC) != nullptr; } },
    { "ANCESTOR", [](CChartBuilder& b, const CCommandParser& p, CDC*) { return b.BuildAncestorChart(p) != nullptr; } },
    { "ANCESTORCOMPRESSED",
        [](CChartBuilder& b, const CCommandParser& p, CDC*) { return b.BuildAncestorCompressedChart(p) != nullptr; } },
    { "HOURGLASS", [](CChartBuilder& b, const CCommandParser& p, CDC*) { return b.BuildHourGlassChart(p); } },
    { "BRITHOURGLASS", [](CChartBuilder& b, const CCommandParser& p, CDC*) { return b.BuildBritHourGlassChart(p); } },
    { "FAMILY", [](CChartBuilder& b, const CCommandParser& p, CDC*) { return b.BuildFamilyChart(p) != nullptr; } },
    { "IMAGEMAP", nullptr },
    { "WATERFALL",
        [](CChartBuilder& b, const CCommandParser& p, CDC*) { return b.BuildWaterfallChart(p) != nullptr; } },
    { "DESCENDANT",
        [](CChartBuilder& b, const CCommandParser& p, CDC*) { return b.BuildDescendantChart(p) != nullptr; } },
    { "BRITDESCENDANT",
        [](CChartBuilder& b, const CCommandParser& p, CDC*) { return b.BuildBritDescendantChart(p) != nullptr; } },
};

const ChartType* FindChartType(const CString& word)
{
    for (const ChartType& chartType : kChartTypes)
        if (word == chartType.word)
            return &chartType;
    return nullptr;
}

void ReportUnknownType(const CString& word)
{
    CString known;
    const size_t count = std::size(kChartTypes);
    for (size_t i = 0; i < count; ++i)
        known += CString(i == 0 ? "" : i + 1 == count ? " and " : ", ") + kChartTypes[i].word;
    CString message;
    if (word.IsEmpty())
        message = "The command file names no chart type: its [CHART] section has no TYPE.";
    else
        message.Format("The chart type \"%s\" ([CHART] TYPE) is not known.", word.GetString());
    message += "\nThe known types are " + known + ".\nNo files were written.";
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
}

// The title as a file name: characters a file name cannot hold become underscores.
CString TitleAsFileName(CString title)
{
    for (char c : { ' ', '<', '>', ':', '"', '/', '\\', '|', '*', '.', '?' })
        title.Replace(c, '_');
    return title;
}

CString HomeFolder() { return CString((QDir::homePath() + "/").toUtf8().constData()); }

// kAllWritten when every path the run names fits the system; else how the run ends, the refusal said in
// the message. An OUTPUT too long is an output that cannot be written; any other path leaves no chart.
int CheckPaths(const CCommandParser& parser, const CString& type, CString& refusal)
{
    const BOOL bKnownType = FindChartType(type) != nullptr;
    if (bKnownType && !(refusal = CSettingPaths::CheckOutput(parser)).IsEmpty())
        return CKelController::kOutputFailed;
    refusal = CSettingPaths::CheckOthers(parser, bKnownType ? type : CString());
    return refusal.IsEmpty() ? CKelController::kAllWritten : CKelController::kChartNotBuilt;
}

} // namespace

BOOL CKelController::IsChartFile(const CString& path)
{
    CString extension = path.Right(4);
    extension.MakeUpper();
    return extension == ".KL2";
}

CString CKelController::WhyNotACommandFile(const CCommandParser& parser)
{
    const CString& path = parser.GetPath();
    const QFileInfo file(QString::fromUtf8(path.GetString()));
    CString reason;
    if (!file.exists())
        reason = " does not exist";
    else if (file.isDir())
        reason = " is a folder";
    else if (!file.isFile())
        reason = " is not a file but a pipe, a device or a socket";
    else if (!file.isReadable())
        reason = " cannot be read";
    else if (file.size() > qint64(CProfileFile::maxFileSize))
        reason = " is larger than 64 MB, and a command file is never that large: it is not read";
    else if (parser.IsDamagedUtf16())
        reason = " begins as UTF-16 text, but what follows its byte-order mark is not UTF-16 (a character is cut "
                 "short or a half of one is missing), so none of it is read. Save it again, as UTF-8 or UTF-16";
    else if (!parser.HasSection("CHART"))
        reason = " is not a command file";
    else
        return CString();
    return path + reason
        + ".\nA command file is a text file of settings whose [CHART] section names the chart TYPE, for example:\n"
          "[CHART]\nTYPE=ANCESTOR\nOUTPUT=out/chart\nOutPutBmp=TRUE";
}

int CKelController::RunCommandFile()
{
    CKelApp* pApp = KelApp();
    CKelDoc* pDoc = GetDocument();
    if (!pDoc || !m_pViewport)
        return kChartNotBuilt;
    CString path = pApp ? pApp->m_strCommandFile : CString();
    if (pApp)
        pApp->SetRunningCommandFile(TRUE);
    // Every file the run reads from here on, so that none of its outputs takes the place of one.
    CRunInputs inputs;

    // A chart file is opened, never read as a command file: lines inside its archive must not act as
    // [CHART] keys.
    if (IsChartFile(path)) {
        const BOOL bLoaded = LoadChartFile(path);
        if (bLoaded) {
            pDoc->SetPathName(path, FALSE);
            ShowStartBox();
        } else {
            AfxMessageBox(CString("Unable to open the chart file ") + path + ".\n" + GetReadError(), MB_OK);
        }
        if (pApp)
            pApp->SetRunningCommandFile(FALSE);
        m_pViewport->InvalidateAll();
        return bLoaded ? kAllWritten : kChartNotBuilt;
    }

    CCommandParser parser(path.GetString());
    CLongOperation progress(IDS_LONG_OPERATION, TRUE);
    progress.SetText("Starting Chart");
    CWaitAwhile wait; // over no parent; hidden until the windows are shown
    if (wait.GetSafeHwnd())
        wait.ShowWindow(SW_HIDE);
    {
        MvcViewport::DC dc(m_pViewport, TRUE);
        pDoc->SetVideoDpi(dc.GetDeviceCaps(LOGPIXELSX));
    }
    pDoc->SetSystemInfo(CSystemVersion().GetDescription());
    CString type = parser.ReadString("CHART", "TYPE");
    type.MakeUpper();
    // Refused when the file is read: nothing is built, written or kept of a run that could not end well.
    CString refusal;
    const int refused = path.IsEmpty() ? kAllWritten : CheckPaths(parser, type, refusal);
    NameDocument(parser, refused == kAllWritten);
    m_pViewport->InvalidateAll();

    // Only the run the program was started for may hide the windows and end the program: one started
    // from the menu of a running program leaves its windows, and the work in them, where they are.
    const BOOL bHide = parser.ReadBool("CHART", "HideWindows") && pApp && pApp->IsStartupRun();
    if (bHide) {
        // Fully hidden: no window shows, and every message box answers itself on standard error.
        CWinApp::SetHiddenRun(TRUE);
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->ShowWindow(SW_HIDE);
    } else {
        if (CWnd* pMain = AfxGetMainWnd()) {
            pMain->ShowWindow(SW_SHOWNORMAL);
            pMain->UpdateWindow();
        }
        if (!path.IsEmpty())
            ShowPleaseWait(wait);
        m_pViewport->InvalidateAll();
    }
    if (pApp)
        pApp->PumpWaitingMessages();

    pDoc->SetDatabaseName(parser.ReadPath("DATABASE", "FILE"));

    // Without a command file (the program started on no file) there is only the empty chart.
    int result = refused;
    if (refused != kAllWritten)
        AfxMessageBox(refusal + "\nNo files were written.", MB_OK | MB_ICONSTOP);
    else if (!path.IsEmpty())
        result = BuildAndWrite(parser, type, progress);
    // What the file holds that is not read as written, said once the run knows where (the windows are
    // shown or not) and has read all it reads: in a window, in one message.
    parser.TellNotes();

    if (bHide) {
        // Whoever started the run learns from the exit code whether every output is there.
        PostQuitMessage(result);
    } else {
        progress.SetText("Repainting Screen");
        ShowStartBox();
        m_pViewport->InvalidateAll();
    }
    if (wait.GetSafeHwnd())
        wait.DestroyWindow();
    if (pApp)
        pApp->SetRunningCommandFile(FALSE);
    return result;
}

void CKelController::NameDocument(const CCommandParser& parser, BOOL bKeepFolder)
{
    CKelApp* pApp = KelApp();
    CKelDoc* pDoc = GetDocument();
    CString folder = parser.ReadPath("CHART", "DefaultDocumentPath");
    if (pApp && bKeepFolder && !folder.IsEmpty())
        pApp->WriteProfileString("DocPath", "MyDefaultDocPath", folder);
    folder = pApp ? pApp->GetProfileString("DocPath", "MyDefaultDocPath", "") : folder;
    folder.Replace('\\', '/');

    CString title = parser.ReadString("Title", "Text");
    title = TitleAsFileName(title.IsEmpty() ? CString(kNewChartTitle) : title);
    pDoc->SetTitle(title);
    if (!folder.IsEmpty()) {
        // With an extension of its own, a later Save cannot take a file of the bare title's name.
        CString document = folder + title + ".kl2";
        if (!QDir(QString::fromUtf8(folder.GetString())).exists())
            document = HomeFolder() + title + ".kl2";
        pDoc->SetPathName(document, FALSE);
        pDoc->SetTitle(title);
    }
}

// Centred, shown at once and holding the mouse: the person sees the run is going on and cannot start
// anything in the windows under it.
void CKelController::ShowPleaseWait(CWnd& wait)
{
    if (!wait.GetSafeHwnd())
        return;
    wait.CenterWindow();
    wait.ShowWindow(SW_SHOWNORMAL);
    wait.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    wait.SetActiveWindow();
    wait.SetCapture();
}

int CKelController::BuildAndWrite(CCommandParser& parser, const CString& type, CLongOperation& progress)
{
    const CString output = parser.ReadPath("CHART", "OUTPUT");
    const CString missing = MissingOutput(parser, type, output);
    // A page written without its picture, or beside the picture of another chart, would be wrong: an
    // image map's files go in place together or not at all.
    const BOOL bImageMap = type == "IMAGEMAP";
    if (bImageMap && !missing.IsEmpty()) {
        AfxMessageBox(missing, MB_OK | MB_ICONSTOP);
        return kOutputFailed;
    }
    m_bHoldOutputs = bImageMap;
    // Whatever ends the run, a later export is not held back, and what was held is dropped.
    auto endHolding = [this](CKelController*) {
        m_bHoldOutputs = FALSE;
        m_heldOutputs.clear();
    };
    std::unique_ptr<CKelController, decltype(endHolding)> holding(this, endHolding);
    int result = BuildChartWithinMemory(parser, type, progress);
    // A chart that was not built writes nothing: the files of an earlier run stay as they were.
    if (result == kAllWritten && !output.IsEmpty()) {
        progress.SetText("Outputting Files as Requested");
        if (!WriteOutputFiles(parser, bImageMap))
            result = kOutputFailed;
    } else if (result == kAllWritten && !missing.IsEmpty()) {
        AfxMessageBox(missing, MB_OK | MB_ICONSTOP);
        result = kOutputFailed;
    }
    m_bHoldOutputs = FALSE;
    if (!PlaceHeldOutputs(result == kAllWritten))
        result = kOutputFailed;
    return result;
}

CString CKelController::MissingOutput(const CCommandParser& parser, const CString& type, const CString& output)
{
    if (!output.IsEmpty())
        return CString();
    if (type == "IMAGEMAP")
        return "The image map names no OUTPUT ([CHART] OUTPUT), the path its page and picture are written to."
               "\nNo files were written.";
    CString asked;
    for (const char* key : { "OutPutBmp", "OutPutJpg", "OutPutNative" }) {
        if (parser.ReadBool("CHART", key))
            asked += CString(asked.IsEmpty() ? "" : ", ") + key;
    }
    if (asked.IsEmpty())
        return CString();
    return "The command file asks for output files (" + asked
        + ") but names no OUTPUT ([CHART] OUTPUT), the path they are written to.\nNo files were written.";
}

int CKelController::BuildChart(CCommandParser& parser, const CString& type, CLongOperation& progress)
{
    const ChartType* pType = FindChartType(type);
    if (!pType) {
        ReportUnknownType(type);
        return kChartNotBuilt;
    }
    if (!pType->builder)
        return OutputImageMap(parser);
    if (CString refusal = CSettingRanges::Check(parser, type); !refusal.IsEmpty()) {
        AfxMessageBox(refusal + "\nNo files were written.", MB_OK | MB_ICONSTOP);
        return kChartNotBuilt;
    }
    bool bBuilt;
    {
        MvcViewport::DC dc(m_pViewport, TRUE);
        CChartBuilder builder(&GetDocument()->GetModel(), GetViewport());
        bBuilt = pType->builder(builder, parser, &dc);
    }
    if (!bBuilt) {
        AfxMessageBox(CString("The chart of the command file ") + parser.GetPath()
                + " could not be built.\nNo files were written.",
            MB_OK | MB_ICONSTOP);
        return kChartNotBuilt;
    }
    CChartBuilder decorations(&GetDocument()->GetModel());
    progress.SetText("Setting the title");
    decorations.AddChartTitle(parser);
    progress.SetText("Sizing Chart");
    SizeToComponents(20);
    progress.SetText("Building Researcher Box");
    decorations.AddResearcherBox(parser);
    progress.SetText("Setting Background");
    decorations.AddChartBackground(parser);
    // The title, the researcher box and the margins, added to a chart that was just within reach, may
    // take it beyond: measured as a read of its file would measure it, before anything is written.
    CChartTooFar::Check(GetDocument()->GetModel().GetFarthestEdge());
    return kAllWritten;
}

int CKelController::BuildChartWithinMemory(CCommandParser& parser, const CString& type, CLongOperation& progress)
{
    try {
        return BuildChart(parser, type, progress);
    } catch (const std::bad_alloc&) {
        // What was built so far stays in the window; none of it is written.
        AfxMessageBox(CString("The chart of the command file ") + parser.GetPath()
                + " is too large to build: there is not enough memory for it.\nNo files were written.",
            MB_OK | MB_ICONSTOP);
        return kChartNotBuilt;
    } catch (const CChartTooFar& tooFar) {
        // No half chart stays in the window: the run started on an empty one.
        GetDocument()->GetModel().ResetModel();
        AfxMessageBox(tooFar.GetMessage("it was not built and no files were written"), MB_OK | MB_ICONSTOP);
        return kChartNotBuilt;
    }
}

int CKelController::OutputImageMap(const CCommandParser& parser)
{
    CLongOperation progress(IDS_LONG_OPERATION, TRUE);
    progress.SetText("Outputting Image and Image Map");
    CString chart = parser.ReadPath("IMAGEMAP", "FILETOUSE");
    if (chart.IsEmpty()) {
        AfxMessageBox("The image map names no chart file ([IMAGEMAP] FILETOUSE), the chart its page and picture "
                      "show.\nNo files were written.",
            MB_OK | MB_ICONSTOP);
        return kChartNotBuilt;
    }
    // A page (and a picture) of an empty chart would take the place of those of the real one.
    if (!LoadChartFile(chart)) {
        AfxMessageBox(
            CString("Unable to open the chart file ") + chart + ".\n" + GetReadError() + "\nNo files were written.",
            MB_OK | MB_ICONSTOP);
        return kChartNotBuilt;
    }
    return WriteImageMap(parser.ReadPath("CHART", "OUTPUT"), ".JPG") ? kAllWritten : kOutputFailed;
}

void CKelController::SizeToComponents(int nMargin)
{
    if (CKelDoc* pDoc = GetDocument())
        CChartBuilder(&pDoc->GetModel()).SizeToComponents(nMargin);
}
