// The real enhanced metafiles of the shared test data: every one is refused or plays, quickly, onto a
// raster context.
#include "platform/emf/CEnhMetaFile.h"
#include "platform/gdi/CDC.h"
#include "tests/support/TestFolders.h"
#include <QImage>
#include <chrono>
#include <gtest/gtest.h>

TEST(SharedMetafiles, EveryMetafileIsRefusedOrPlays)
{
    SKIP_WITHOUT_SHARED_DATA("corpora");
    const std::vector<std::string> files = SharedDataInputs("corpora/emf");
    ASSERT_FALSE(files.empty());
    size_t played = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const auto start = std::chrono::steady_clock::now();
        HENHMETAFILE metafile = GetEnhMetaFile(file.c_str());
        if (metafile) {
            ENHMETAHEADER header {};
            EXPECT_GE(GetEnhMetaFileHeader(metafile, sizeof header, &header), 88u); // older headers are shorter
            EXPECT_EQ(header.iType, 1u);
            QImage image(120, 90, QImage::Format_RGB32);
            image.fill(Qt::white);
            CDC dc;
            dc.CreateForImage(&image);
            CRect rect(0, 0, 120, 90);
            played += dc.PlayMetaFile(metafile, &rect) ? 1 : 0;
            EXPECT_TRUE(DeleteEnhMetaFile(metafile));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
    // A good part of the files are sound: a reader that refused them all would pass the above.
    EXPECT_GT(played * 4, files.size());
}
