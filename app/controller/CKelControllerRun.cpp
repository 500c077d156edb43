// The command-file driver: reads [CHART], records the build facts, names the document, shows or hides
// the windows, runs the builder of the chart type and writes the outputs.
#include "app/controller/CKelController.h"
#include "app/document/CKelDoc.h"
#include "app/frame/CKelApp.h"
#include "app/frame/CSystemVersion.h"
#include "app/view/CKelViewport.h"
#include "charts/build/CChartBuilder.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/progress/CLongOperation.h"
#include "charts/progress/CWaitAwhile.h"
#include "charts/symbols/CSymbol.h"
#include "diagram/model/CODModel.h"
#include "genealogy/CCommandParser.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/frames/CFrameWnd.h"
#include "resources/KelResource.h"

#include <QDir>

namespace {

const char kNewChartTitle[] = "New_KEL_Chart";

// A chart builder: adds the chart to the controller's model; the fan chart also takes the viewport's DC.
typedef CODComponent* (*ChartBuilder)(CKelController& controller, CCommandParser& parser, CDC* pDC);

struct ChartType {
    const char* word;
    ChartBuilder builder;
};

CODComponent* BuildAncestor(CKelController& controller, CCommandParser& parser, CDC*)
{
    return CChartBuilder(&controller.GetDocument()->GetModel(), controller.GetViewport()).BuildAncestorChart(parser);
}

CODComponent* BuildAncestorCompressed(CKelController& controller, CCommandParser& parser, CDC*)
{
    return CChartBuilder(&controller.GetDocument()->GetModel(), controller.GetViewport())
        .BuildAncestorCompressedChart(parser);
}

CODComponent* BuildFamily(CKelController& controller, CCommandParser& parser, CDC*)
{
    return CChartBuilder(&controller.GetDocument()->GetModel(), controller.GetViewport()).BuildFamilyChart(parser);
}

CODComponent* BuildHourGlass(CKelController& controller, CCommandParser& parser, CDC*)
{
    CChartBuilder(&controller.GetDocument()->GetModel(), controller.GetViewport()).BuildHourGlassChart(parser);
    return nullptr;
}

CODComponent* BuildBritHourGlass(CKelController& controller, CCommandParser& parser, CDC*)
{
    CChartBuilder(&controller.GetDocument()->GetModel(), controller.GetViewport()).BuildBritHourGlassChart(parser);
    return nullptr;
}

CODComponent* BuildDescendant(CKelController& controller, CCommandParser& parser, CDC*)
{
    return CChartBuilder(&controller.GetDocument()->GetModel(), controller.GetViewport()).BuildDescendantChart(parser);
}

CODComponent* BuildBritDescendant(CKelController& controller, CCommandParser& parser, CDC*)
{
    return CChartBuilder(&controller.GetDocument()->GetModel(), controller.GetViewport()).BuildBritDescendantChart(parser);
}

CODComponent* BuildWaterfall(CKelController& controller, CCommandParser& parser, CDC*)
{
    return CChartBuilder(&controller.GetDocument()->GetModel(), controller.GetViewport()).BuildWaterfallChart(parser);
}

CODComponent* BuildFan(CKelController& controller, CCommandParser& parser, CDC* pDC)
{
    return CChartBuilder(&controller.GetDocument()->GetModel(), controller.GetViewport()).BuildFanChart(parser, pDC);
}

// The chart types whose builders the program has, in the order the words are compared. IMAGEMAP is
// handled by the driver itself (OutputImageMap).
const ChartType kChartTypes[] = {
    { "FANCHART", &BuildFan },
    { "ANCESTOR", &BuildAncestor },
    { "ANCESTORCOMPRESSED", &BuildAncestorCompressed },
    { "HOURGLASS", &BuildHourGlass },
    { "BRITHOURGLASS", &BuildBritHourGlass },
    { "FAMILY", &BuildFamily },
    { "IMAGEMAP", nullptr },
    { "WATERFALL", &BuildWaterfall },
    { "DESCENDANT", &BuildDescendant },
    { "BRITDESCENDANT", &BuildBritDescendant },
};

BOOL IsChartFile(const CString& path)
{
    CString extension = path.Right(4);
    extension.MakeUpper();
    return extension == ".KL2";
}

// The title as a file name: characters a file name cannot hold become underscores.
CString TitleAsFileName(CString title)
{
    for (char c : { ' ', '<', '>', ':', '"', '/', '\\', '|', '*', '.', '?' })
        title.Replace(c, '_');
    return title;
}

CString HomeFolder() { return CString((QDir::homePath() + "/").toUtf8().constData()); }

} // namespace

void CKelController::RunCommandFile()
{
    CKelApp* pApp = KelApp();
    CKelDoc* pDoc = GetDocument();
    if (!pDoc || !m_pViewport)
        return;
    CString path = pApp ? pApp->m_strCommandFile : CString();
    if (pApp)
        pApp->SetRunningCommandFile(TRUE);

    // A chart file is opened, never read as a command file: lines inside its archive must not act as
    // [CHART] keys.
    if (IsChartFile(path)) {
        if (LoadChartFile(path))
            pDoc->SetPathName(path, FALSE);
        else
            AfxMessageBox(CString("Unable to open the chart file ") + path, MB_OK);
        if (pApp)
            pApp->SetRunningCommandFile(FALSE);
        m_pViewport->InvalidateAll();
        return;
    }

    CCommandParser parser(path.GetString());
    CLongOperation progress(IDS_LONG_OPERATION, TRUE);
    progress.SetText("Starting Chart");
    CWaitAwhile wait; // over no parent, and hidden at once: the status bar tells the progress
    wait.ShowWindow(SW_HIDE);
    {
        MvcViewport::DC dc(m_pViewport, TRUE);
        pDoc->SetVideoDpi(dc.GetDeviceCaps(LOGPIXELSX));
    }
    pDoc->SetSystemInfo(CSystemVersion().GetDescription());

    CString folder = parser.ReadString("CHART", "DefaultDocumentPath");
    if (pApp && !folder.IsEmpty())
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
    m_pViewport->InvalidateAll();

    BOOL bHide = parser.ReadBool("CHART", "HideWindows");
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
        m_pViewport->InvalidateAll();
    }
    if (pApp)
        pApp->PumpWaitingMessages();

    CString type = parser.ReadString("CHART", "TYPE");
    CString output = parser.ReadString("CHART", "OUTPUT");
    pDoc->SetDatabaseName(parser.ReadString("DATABASE", "FILE"));
    type.MakeUpper();

    BOOL bChartBuilt = FALSE;
    BOOL bOutputsWritten = TRUE;
    for (const ChartType& chartType : kChartTypes) {
        if (type != chartType.word)
            continue;
        if (!chartType.builder) {
            bOutputsWritten = OutputImageMap(parser);
            continue;
        }
        MvcViewport::DC dc(m_pViewport, TRUE);
        chartType.builder(*this, parser, &dc);
        bChartBuilt = TRUE;
    }
    if (bChartBuilt) {
        CChartBuilder decorations(&pDoc->GetModel());
        progress.SetText("Setting the title");
        decorations.AddChartTitle(parser);
        progress.SetText("Sizing Chart");
        SizeToComponents(20);
        progress.SetText("Building Researcher Box");
        decorations.AddResearcherBox(parser);
        progress.SetText("Setting Background");
        decorations.AddChartBackground(parser);
    }

    if (!output.IsEmpty()) {
        progress.SetText("Outputting Files as Requested");
        bOutputsWritten = WriteOutputFiles(parser) && bOutputsWritten;
    }

    if (bHide) {
        // Whoever started the run learns from the exit code whether every output is there.
        PostQuitMessage(bOutputsWritten ? 0 : kOutputFailed);
    } else {
        progress.SetText("Repainting Screen");
        m_pViewport->InvalidateAll();
    }
    if (pApp)
        pApp->SetRunningCommandFile(FALSE);
}

BOOL CKelController::OutputImageMap(const CCommandParser& parser)
{
    CLongOperation progress(IDS_LONG_OPERATION, TRUE);
    progress.SetText("Outputting Image and Image Map");
    CString chart = parser.ReadString("IMAGEMAP", "FILETOUSE");
    BOOL bLoaded = LoadChartFile(chart);
    if (!bLoaded)
        AfxMessageBox(CString("Unable to open the chart file ") + chart, MB_OK);
    return WriteImageMap(parser.ReadString("CHART", "OUTPUT"), ".JPG") && bLoaded;
}

void CKelController::SizeToComponents(int nMargin)
{
    if (CKelDoc* pDoc = GetDocument())
        CChartBuilder(&pDoc->GetModel()).SizeToComponents(nMargin);
}
