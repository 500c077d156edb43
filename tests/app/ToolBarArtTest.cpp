// The tool bars' pictures: one per button, each showing something, no two alike on a bar.
#include "platform/gdi/GdiGuiApp.h"
#include "platform/ui/AfxRes.h"
#include "platform/ui/res/ToolBarResource.h"
#include "resources/KelResource.h"
#include "resources/ToolBarArt.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

// Checks the picture strips of ten tool bars against their command lists. Each strip must hold one
// cell for every command that is not a separator, so its width gives the button count back. The
// cells are then cut out one by one, tested for visible and see-through pixels, and collected in a
// set that shrinks when two are the same.
TEST(ToolBarArt, EveryButtonHasAPictureOfItsOwn)
{
    GdiEnsureGuiApplication();
    RegisterKelResources();
    for (UINT id : { IDR_MAINFRAME, IDR_ZOOMPAN, IDR_SYMBOLS, IDR_DRAWING, IDR_ALIGN, IDR_NUDGE, IDR_ROTATE,
             IDR_STRUCTURE, IDR_LAYOUT, IDR_CANVAS }) {
        SCOPED_TRACE(id);
        const CToolBarData* bar = AfxFindToolBar(id);
        ASSERT_NE(bar, nullptr);
        int buttons = 0;
        for (UINT command : bar->commands)
            buttons += command != ID_SEPARATOR;
        ASSERT_FALSE(bar->strip.isNull()) << "the strip reads back as a BMP file";
        ASSERT_EQ(bar->strip.width(), buttons * kToolBarImageWidth);
        ASSERT_EQ(bar->strip.height(), kToolBarImageHeight);
        // Made anew for each bar, so the same picture may stand on two different bars.
        std::set<std::string> pictures;
        for (int i = 0; i < buttons; ++i) {
            QImage picture = bar->strip.copy(i * kToolBarImageWidth, 0, kToolBarImageWidth, kToolBarImageHeight);
            int shown = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    shown += qAlpha(picture.pixel(x, y)) != 0;
            EXPECT_GT(shown, 10) << "button " << i;
            EXPECT_LT(shown, kToolBarImageWidth * kToolBarImageHeight) << "button " << i << " has a see-through background";
            // The raw pixel bytes are the key, so one differing pixel is enough to make two
            // pictures distinct.
            pictures.insert(std::string(reinterpret_cast<const char*>(picture.constBits()), size_t(picture.sizeInBytes())));
        }
        EXPECT_EQ(pictures.size(), size_t(buttons)) << "no two buttons look alike";
    }
}
