// A page printed through the printer back end into a PDF file has the paper's size and the drawing
// where it was put (read back with pdftoppm).
#include "platform/gdi/CDC.h"

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(GdiPrinter, PdfPageHasThePaperSizeAndTheDrawing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString pdf = dir.filePath("page.pdf");
    CDC probe; // makes sure a GUI application exists before the printer object
    QImage one(1, 1, QImage::Format_RGB32);
    probe.CreateForImage(&one);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    CDC dc;
    ASSERT_TRUE(dc.CreateForPrinter(&printer));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    EXPECT_EQ(dpi, printer.resolution());
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 210.0 * dpi / 25.4, dpi / 50.0); // A4 is whole points
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALOFFSETX), 10.0 * dpi / 25.4, dpi / 50.0);
    EXPECT_NEAR(dc.GetDeviceCaps(HORZSIZE), 190, 1);

    QByteArray name = pdf.toUtf8();
    DOCINFO info { sizeof(DOCINFO), "test page", name.constData(), nullptr, 0 };
    ASSERT_GT(dc.StartDoc(&info), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // A black square 5 cm wide, 2 cm from the printable area's top-left corner.
    dc.SetMapMode(MM_LOMETRIC);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(200, -200, 700, -700);
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);

    QString prefix = dir.filePath("page");
    QString command = QString("pdftoppm -r 50 -png -singlefile '%1' '%2'").arg(pdf, prefix);
    ASSERT_EQ(std::system(command.toUtf8().constData()), 0);
    QImage page(prefix + ".png");
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), 210 / 25.4 * 50, 2);
    EXPECT_NEAR(page.height(), 297 / 25.4 * 50, 2);
    auto at = [&](double xMm, double yMm) { return page.pixel(int(xMm / 25.4 * 50), int(yMm / 25.4 * 50)); };
    EXPECT_EQ(qGray(at(10 + 45, 10 + 45)), 0) << "inside the square";
    EXPECT_GT(qGray(at(10 + 15, 10 + 15)), 200) << "before the square";
    EXPECT_GT(qGray(at(10 + 75, 10 + 45)), 200) << "after the square";
}

} // namespace
