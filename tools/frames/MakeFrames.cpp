// Draws the frame pictures the program ships beside itself: enhanced metafiles that person boxes load
// by name (LoadFrame looks in the program's own folder). Run at build time: MakeFrames <folder>.
#include "platform/emf/CMetaFileDC.h"
#include "platform/gdi/CBrush.h"

#include <QGuiApplication>
#include <cstdio>
#include <string>

namespace {

// The grey shadow of the insert commands' shadow box: a plain grey area that is laid behind the box,
// offset by the frame width, so that it shows along the right and bottom edges.
bool WriteShadowFrame(const std::string& folder)
{
    const std::string path = folder + "/ShadowFrame.emf";
    CMetaFileDC dc;
    CRect frame(0, 0, 2000, 1000); // .01 mm: the picture is stretched over the frame rectangle anyway
    if (!dc.CreateEnhanced(nullptr, path.c_str(), &frame, "kel\0Shadow frame\0"))
        return false;
    CBrush grey(RGB(128, 128, 128));
    dc.SelectObject(&grey);
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(0, 0, 76, 38);
    HENHMETAFILE picture = dc.CloseEnhanced();
    if (!picture)
        return false;
    DeleteEnhMetaFile(picture);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeFrames <folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv); // fonts and painting need Qt's application object
    if (!WriteShadowFrame(argv[1])) {
        std::fprintf(stderr, "MakeFrames: cannot write the frames in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
