// A view's print preview: Qt's preview asks for the pages, and the view's printing overrides draw them
// as they would on paper. In a run nobody watches the pages are drawn into a preview that is not shown.
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/CView.h"
#include "platform/ui/user/WindowHandle.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info))
        return;
    QPrinter* printer = info.GetPrinter();
    auto drawPages = [this, &info](QPrinter*) { PrintPages(&info); };
    if (CMessageBoxSink::IsUnattended() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QPrintPreviewWidget preview(printer);
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, drawPages);
        preview.updatePreview();
        return;
    }
    QPrintPreviewDialog dialog(printer, IsLiveWindow(m_hWnd) ? m_hWnd->widget.data() : nullptr);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, drawPages);
    dialog.exec();
}
