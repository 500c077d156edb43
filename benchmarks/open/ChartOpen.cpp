// Opens a chart file as the chart window does (the document reads it, then the model is drawn), as a
// process of its own, so that the open can be timed and its peak memory measured from outside
// (chart-open.sh). It also writes the charts that script opens.
//
//   kel_chart_open FILE                opens FILE; exit status 0 when it opened and was drawn
//   kel_chart_open --write KIND FILE   writes the chart KIND (one of the names --list prints) to FILE
//   kel_chart_open --list              the kinds, one a line
#include "app/document/CKelDoc.h"
#include "app/document/KelClassRegistry.h"
#include "charts/components/CCurveText.h"
#include "diagram/components/pictures/CODImageCache.h"
#include "diagram/properties/CODPropertyCache.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Printers.h"
#include "tests/diagram/model/CraftedModels.h"

#include <QImage>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

using namespace CraftedModels;

namespace {

class CNoPrinters : public CPrinterCatalog {
public:
    QStringList GetPrinterNames() const override { return {}; }
    QString GetDefaultPrinterName() const override { return {}; }
};

constexpr int kLevels = 990;
constexpr int kShapePoints = 10000;
constexpr int kCurveSegments = 1000;
constexpr int kLongCurveSegments = 10000;
constexpr int kTexts = 5000;
constexpr int kTextCharacters = 100000;

// A curved text of the characters on a circle 500 units across.
void AddCurvedText(CODModel& model, int characters)
{
    auto* pText = new CCurveText;
    pText->CreateInRect(0, 0, 500, 500, nullptr);
    AddText(model, pText, characters);
}

CODComponent* Plain()
{
    auto* pComp = new CODComponent;
    pComp->UpdateRegion(FALSE);
    return pComp;
}

using Builder = std::function<void(CODModel&)>;

const std::map<std::string, Builder>& Kinds()
{
    static const std::map<std::string, Builder> kinds {
        { "one", [](CODModel& m) { m.AppendChild(Plain()); } },
        // A shape under 990 plain components, and the same components side by side.
        { "nested-shape", [](CODModel& m) { m.AppendChild(Nested(Shape(kShapePoints), kLevels, PlainLevel)); } },
        { "side-by-side-shape",
            [](CODModel& m) {
                for (int i = 0; i < kLevels; ++i)
                    m.AppendChild(Plain());
                m.AppendChild(Shape(kShapePoints));
            } },
        // A curve of 1,000 segments whose control points lie a million units away, and one whose
        // control points lie 100 units away; on its own and under 990 plain components.
        { "far-curve", [](CODModel& m) { AddCurve(m, kCurveSegments, 1000000, 0, PlainLevel); } },
        { "near-curve", [](CODModel& m) { AddCurve(m, kCurveSegments, 100, 0, PlainLevel); } },
        { "nested-far-curve", [](CODModel& m) { AddCurve(m, kCurveSegments, 1000000, kLevels, PlainLevel); } },
        { "nested-near-curve", [](CODModel& m) { AddCurve(m, kCurveSegments, 100, kLevels, PlainLevel); } },
        // Metafile components whose headers claim 65,535 objects, and the same as recorded.
        { "claiming-metafiles-1000", [](CODModel& m) { AddMetafiles(m, 1000, 65535); } },
        { "metafiles-1000", [](CODModel& m) { AddMetafiles(m, 1000, 0); } },
        { "claiming-metafiles-10000", [](CODModel& m) { AddMetafiles(m, 10000, 65535); } },
        { "metafiles-10000", [](CODModel& m) { AddMetafiles(m, 10000, 0); } },
        // A curve of 10,000 such segments.
        { "long-far-curve", [](CODModel& m) { AddCurve(m, kLongCurveSegments, 1000000, 0, PlainLevel); } },
        { "long-near-curve", [](CODModel& m) { AddCurve(m, kLongCurveSegments, 100, 0, PlainLevel); } },
        // A metafile of 2,000 rectangles filled with a 256 x 256 pattern brush, and with a solid brush.
        { "pattern-metafile", [](CODModel& m) { AddPatternMetafile(m, 256, 2000); } },
        { "solid-metafile", [](CODModel& m) { AddPatternMetafile(m, 0, 2000); } },
        // 1-bit pictures, and 24-bit pictures of the same bytes.
        { "mono-picture-2000", [](CODModel& m) { AddPicture(m, 2000, 2000, 1); } },
        { "colour-picture-408", [](CODModel& m) { AddPicture(m, 408, 408, 24); } },
        { "mono-picture-8000", [](CODModel& m) { AddPicture(m, 8000, 8000, 1); } },
        { "colour-picture-1632", [](CODModel& m) { AddPicture(m, 1632, 1632, 24); } },
        // 5,000 texts each with a font of its own, and sharing one.
        { "own-fonts-5000", [](CODModel& m) { AddTexts(m, kTexts, true); } },
        { "shared-font-5000", [](CODModel& m) { AddTexts(m, kTexts, false); } },
        // A component under 990 models, and 990 models side by side.
        { "nested-models", [](CODModel& m) { m.AppendChild(Nested(Plain(), kLevels, ModelLevel)); } },
        { "side-by-side-models",
            [](CODModel& m) {
                for (int i = 0; i < kLevels; ++i)
                    m.AppendChild(ModelLevel(Plain()));
            } },
        // One curved text of 100,000 characters, and 100 of 1,000 characters each.
        { "long-curved-text", [](CODModel& m) { AddCurvedText(m, kTextCharacters); } },
        { "curved-texts-100",
            [](CODModel& m) {
                for (int i = 0; i < 100; ++i)
                    AddCurvedText(m, kTextCharacters / 100);
            } },
    };
    return kinds;
}

void Prepare()
{
    static CNoPrinters noPrinters;
    RegisterKelClasses();
    AfxSetPrinterCatalog(&noPrinters);
}

int Write(const std::string& kind, const char* path)
{
    auto it = Kinds().find(kind);
    if (it == Kinds().end()) {
        std::fprintf(stderr, "no chart kind %s\n", kind.c_str());
        return 2;
    }
    CKelDoc doc;
    it->second(doc.GetModel());
    try {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
    } catch (CException&) {
        std::fprintf(stderr, "%s could not be written\n", path);
        return 1;
    }
    return 0;
}

int Open(const char* path)
{
    CKelDoc doc;
    try {
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
    } catch (CException&) {
        std::fprintf(stderr, "%s was refused\n", path);
        return 1;
    }
    // Drawn once, as a window of that size shows it.
    QImage image(800, 600, QImage::Format_RGB32);
    CDC raster;
    raster.CreateForImage(&image);
    doc.GetModel().Draw(&raster);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Prepare();
    CODPropertyCache properties;
    CODImageCache images;
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& kind : Kinds())
            std::printf("%s\n", kind.first.c_str());
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0)
        return Write(argv[2], argv[3]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE | --write KIND FILE | --list\n", argv[0]);
        return 2;
    }
    return Open(argv[1]);
}
