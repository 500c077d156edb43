// The chart controller's construction, its message map, and reading and writing chart files.
#include "app/controller/CKelController.h"
#include "app/document/CKelDoc.h"
#include "app/view/CKelView.h"
#include "app/view/CKelViewport.h"
#include "diagram/edit/CODRuler.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/sys/CReplacingFile.h"
#include "platform/sys/RegularFile.h"
#include "platform/ui/app/CWinApp.h"
#include "resources/KelResource.h"

#include <QLocale>
#include <new>

// Routes the window's messages and commands to their handlers, sets up the ruler and
// auto-scrolling, and moves the document to and from chart files through an archive. Entries whose
// range starts and ends at the same id use the range form because it passes the id to the handler,
// so one handler can serve several tools. Loading and saving both find the document through the
// viewport's window, so they fail until there is one. Both clear the modified flags only after
// success; a failed load leaves its reason in m_sReadError and an emptied document.
IMPLEMENT_DYNAMIC(CKelController, CODController)

BEGIN_MESSAGE_MAP(CKelController, CODController)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_COMMAND(ID_FILE_EXPORT, OnExport)
ON_COMMAND(ID_INSERT_BOX, OnInsertBox)
ON_COMMAND(ID_INSERT_SHADOW_BOX, OnInsertShadowBox)
ON_COMMAND(ID_INSERT_PORT, OnInsertPort)
ON_COMMAND(ID_INSERT_IMAGE, OnInsertImage)
ON_UPDATE_COMMAND_UI(ID_INSERT_BOX, OnUpdateInsert)
ON_UPDATE_COMMAND_UI(ID_INSERT_SHADOW_BOX, OnUpdateInsert)
ON_UPDATE_COMMAND_UI(ID_INSERT_PORT, OnUpdateInsert)
ON_COMMAND_RANGE(ID_OD_LINK, ID_OD_LINK, OnLinkTool)
ON_COMMAND_RANGE(ID_LINK_DIRECT, ID_LINK_DIRECT_BOTH, OnLinkTool)
ON_COMMAND_RANGE(ID_LINK_ORTHOGONAL, ID_LINK_ORTHOGONAL_HEAD, OnLinkTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_OD_LINK, ID_OD_LINK, OnUpdateLinkTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_LINK_DIRECT, ID_LINK_DIRECT_BOTH, OnUpdateLinkTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_LINK_ORTHOGONAL, ID_LINK_ORTHOGONAL_HEAD, OnUpdateLinkTool)
ON_COMMAND_RANGE(ID_DRAW_CURVED_TEXT, ID_DRAW_CURVED_TEXT, OnChartTool)
ON_COMMAND_RANGE(ID_DRAW_CONNECTOR, ID_DRAW_CONNECTOR, OnChartTool)
ON_COMMAND_RANGE(ID_DRAW_DOUBLE_LINE, ID_DRAW_DOUBLE_LINE, OnChartTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_DRAW_CURVED_TEXT, ID_DRAW_CURVED_TEXT, OnUpdateChartTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_DRAW_CONNECTOR, ID_DRAW_CONNECTOR, OnUpdateChartTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_DRAW_DOUBLE_LINE, ID_DRAW_DOUBLE_LINE, OnUpdateChartTool)
ON_COMMAND(ID_PRINT_CUT_MARKS, OnPrintCutMarks)
ON_UPDATE_COMMAND_UI(ID_PRINT_CUT_MARKS, OnUpdatePrintCutMarks)
ON_COMMAND(ID_SELECT_ALL, OnSelectAll)
ON_COMMAND(ID_SIZE_TO_COMPONENTS, OnSizeToComponents)
ON_COMMAND(ID_SIZE_TO_COMPONENTS_EXACT, OnSizeToComponentsExact)
ON_COMMAND(ID_SIZE_TO_COMPONENTS_MINIMUM, OnSizeToComponentsMinimum)
ON_COMMAND(ID_OD_ZOOM_FIT, OnZoomToFit)
ON_COMMAND(ID_OD_ZOOM_SELECTION, OnZoomToSelection)
ON_COMMAND(ID_VIEW_RULERS, OnRulers)
ON_UPDATE_COMMAND_UI(ID_VIEW_RULERS, OnUpdateRulers)
ON_COMMAND(ID_VIEW_PORTS, OnPorts)
ON_UPDATE_COMMAND_UI(ID_VIEW_PORTS, OnUpdatePorts)
ON_COMMAND(ID_SCALE_DOWN, OnScaleDown)
ON_COMMAND(ID_SCALE_UP, OnScaleUp)
ON_COMMAND(ID_RESIZE_DRAWING, OnResizeDrawing)
ON_COMMAND(ID_REPAGINATE, OnRepaginate)
ON_COMMAND(ID_SELECT_GENERATION, OnSelectGeneration)
ON_COMMAND(ID_SELECT_SIBLINGS, OnSelectSiblings)
ON_UPDATE_COMMAND_UI(ID_SELECT_GENERATION, OnUpdateSelectByBox)
ON_UPDATE_COMMAND_UI(ID_SELECT_SIBLINGS, OnUpdateSelectByBox)
ON_COMMAND(ID_SELECT_REACHABLE, OnSelectReachable)
ON_COMMAND(ID_EDIT_CLEAR, OnDelete)
ON_COMMAND(ID_PROPERTIES, OnComponentProperties)
ON_COMMAND_RANGE(ID_DETAIL_PROPERTIES, ID_DETAIL_PROPERTIES_PLAIN, OnDetailProperties)
ON_UPDATE_COMMAND_UI_RANGE(ID_DETAIL_PROPERTIES, ID_DETAIL_PROPERTIES_PLAIN, OnUpdateDetailProperties)
ON_UPDATE_COMMAND_UI(ID_PROPERTIES, OnUpdateProperties)
ON_COMMAND(ID_SAVE_BOX_PICTURES, OnSaveBoxPictures)
ON_COMMAND(ID_BOX_INSERT_LINE, OnBoxInsertLine)
ON_COMMAND(ID_BOX_DELETE_LINE, OnBoxDeleteLine)
ON_COMMAND(ID_BOX_EDIT_FRAME, OnBoxEditFrame)
ON_UPDATE_COMMAND_UI(ID_BOX_INSERT_LINE, OnUpdateBoxCommand)
ON_UPDATE_COMMAND_UI(ID_BOX_DELETE_LINE, OnUpdateBoxDeleteLine)
ON_UPDATE_COMMAND_UI(ID_BOX_EDIT_FRAME, OnUpdateBoxCommand)
END_MESSAGE_MAP()

namespace {

// The first two go to the ruler as they are; the third is only a setting, which UnitOfMeasure
// turns into one of them.
constexpr WORD kUnitInches = 0;
constexpr WORD kUnitCentimeters = 5;
constexpr WORD kUnitFromSystem = 8;
// Handed to SetAutoScroll in this order. The timer number must differ from that of other timers on
// the same window.
constexpr int kAutoScrollMargin = 30;
constexpr int kAutoScrollStep = 20;
constexpr int kAutoScrollInterval = 100;
constexpr UINT kAutoScrollTimer = 1001;

// The stored unit; the stored 8 (points) stands for the user's own measurement system, asked at every
// start, as the locale tells it.
WORD UnitOfMeasure()
{
    CWinApp* pApp = AfxGetApp();
    // Without an application object or a stored setting the default is 8, so the locale decides.
    const WORD nStored
        = WORD(pApp ? pApp->GetProfileInt("Settings", "UnitsOfMeasure", kUnitFromSystem) : kUnitFromSystem);
    if (nStored != kUnitFromSystem)
        return nStored;
    // A stored 5 has already been returned whatever the locale; a stored 8 gives 5 under a metric
    // locale. Both of Qt's imperial systems, the US and the UK one, give 0.
    return QLocale().measurementSystem() == QLocale::MetricSystem ? kUnitCentimeters : kUnitInches;
}

} // namespace

CKelController::CKelController(CKelViewport* pViewport)
    : CODController(pViewport)
    , m_pViewport(pViewport)
{
    // The controller can be made without a viewport or a ruler; the unit is then not set.
    if (m_pViewport && m_pViewport->GetRuler())
        m_pViewport->GetRuler()->SetUnits(UnitOfMeasure());
    SetAutoScroll(kAutoScrollMargin, kAutoScrollStep, kAutoScrollInterval, kAutoScrollTimer);
}

CKelDoc* CKelController::GetDocument() const
{
    // Null also when the viewport sits in a window that is not a CKelView, so callers test the
    // result before they use it.
    auto* pView = m_pViewport ? dynamic_cast<CKelView*>(m_pViewport->GetWindow()) : nullptr;
    return pView ? pView->GetDocument() : nullptr;
}

BOOL CKelController::LoadChartFile(const CString& path)
{
    // Cleared first, because an empty text is what counts as success further down.
    m_sReadError.Empty();
    CKelDoc* pDoc = GetDocument();
    if (!pDoc) {
        m_sReadError = "The chart has no window to show it in.";
        return FALSE;
    }
    // Emptied first: whatever the document held must not mix with the file's chart.
    pDoc->DeleteContents();
    // The file and archive handlers stand before the one for CException, their base class, since
    // the first handler that matches is taken.
    try {
        // Others may read the file meanwhile but not write to it, so it cannot change halfway
        // through the load.
        CFile file(path.GetString(), CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load, 4096);
        // Set before Serialize, so that objects being read can reach their document through the
        // archive.
        ar.m_pDocument = pDoc;
        pDoc->GetModel().SetName(path);
        pDoc->Serialize(ar);
        // Closed inside the try block, so that an error raised on closing is reported like one
        // raised while reading.
        ar.Close();
        file.Close();
    } catch (CFileException& e) {
        m_sReadError = ReadErrorText(e.m_lOsError);
    } catch (CArchiveException& e) {
        // The document's own account of the problem is preferred; the general sentence with the
        // archive's text serves only when it gave none.
        m_sReadError = pDoc->GetLoadProblem();
        if (m_sReadError.IsEmpty())
            m_sReadError = CString("It is damaged or is not a chart file (") + e.what() + ").";
    } catch (CException& e) {
        m_sReadError = e.GetErrorMessage() + ".";
    } catch (const std::bad_alloc&) {
        // The standard library's exception is not a CException and needs its own handler; it
        // borrows the wording of the platform's memory exception.
        m_sReadError = CMemoryException().GetErrorMessage() + ".";
    }
    // The text is the only sign of failure, so each handler above has to leave one. Whatever was
    // read before the error is thrown away.
    if (!m_sReadError.IsEmpty()) {
        pDoc->DeleteContents();
        return FALSE;
    }
    // The model and the document each keep a flag, and both are cleared last, so that nothing done
    // during the load counts as a change by the user.
    pDoc->GetModel().SetModified(FALSE);
    pDoc->SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CKelController::SaveChartFile(const CString& path)
{
    CKelDoc* pDoc = GetDocument();
    if (!pDoc)
        return Fail("The chart has no document.");
    pDoc->GetModel().SetName(path);
    // The writer gets an open descriptor rather than the path, so the existing file is not written
    // to directly while the document is being stored.
    BOOL bSaved = WriteReplacing(path, [pDoc](int fd) {
        CFile file(fd);
        CArchive ar(&file, CArchive::store, 4096);
        ar.m_pDocument = pDoc;
        pDoc->Serialize(ar);
        // The archive goes first: closing it hands the last of its 4096-byte buffer to the file,
        // which must still be open.
        ar.Close();
        file.Close();
        // Reached only when no step threw; the writer itself catches nothing.
        return TRUE;
    });
    // After a failed save both flags stay as they were, so a changed chart still counts as
    // unsaved.
    if (bSaved) {
        pDoc->GetModel().SetModified(FALSE);
        pDoc->SetModifiedFlag(FALSE);
    }
    return bSaved;
}
