// The colour and font dialogs give back what the user chose, in Win32's forms; font enumeration
// reports families and their styles as the font page reads them.
#include "platform/ui/dialogs/CColorDialog.h"
#include "platform/ui/dialogs/CFontDialog.h"
#include "platform/ui/dialogs/FontEnumeration.h"
#include "tests/platform/ui/WindowTestSupport.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace {

// Runs a dialog interactively while the given answer is given as soon as it is up.
template<typename Dialog>
INT_PTR RunInteractively(CCommonDialog& dialog, std::function<void(Dialog&)> answer)
{
    // Queued before DoModal because that call blocks; the timer fires once the dialog's own event
    // loop runs.
    QTimer::singleShot(0, [answer] {
        // The cast gives null when the modal widget is of another kind or there is none, so a
        // wrong dialog fails here and is not handed to the answer.
        auto* shown = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        answer(*shown);
    });
    // In unattended mode DoModal answers IDCANCEL without waiting for anyone, so the mode is
    // lifted just for this call and put back, or later tests could wait for a user.
    CMessageBoxSink::SetUnattended(false);
    INT_PTR result = dialog.DoModal();
    CMessageBoxSink::SetUnattended(true);
    return result;
}

TEST(ColorDialog, GivesTheChosenColourAndKeepsTheCustomColours)
{
    CColorDialog dialog(RGB(255, 0, 0));
    QColor offered;
    INT_PTR result = RunInteractively<QColorDialog>(dialog, [&](QColorDialog& shown) {
        // Read before the colour is changed, to see what the dialog was opened with.
        offered = shown.currentColor();
        // Qt keeps custom colours in a static table shared by all its colour dialogs; the check on
        // GetSavedCustomColors shows that the entry is carried back from there.
        QColorDialog::setCustomColor(0, QColor(9, 8, 7));
        shown.setCurrentColor(QColor(1, 2, 3));
        shown.accept();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(offered, QColor(255, 0, 0));
    EXPECT_EQ(dialog.GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[0], RGB(9, 8, 7));

    CColorDialog cancelled(RGB(255, 0, 0));
    EXPECT_EQ(RunInteractively<QColorDialog>(cancelled, [](QColorDialog& shown) { shown.reject(); }), IDCANCEL);
    EXPECT_EQ(cancelled.GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(CColorDialog(RGB(1, 1, 1)).DoModal(), IDCANCEL); // unattended
}

LOGFONT ArialBoldItalic()
{
    // Zeroed first, so what is not set below, such as lfStrikeOut, stays off.
    LOGFONT lf {};
    lf.lfHeight = -16;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = TRUE;
    lf.lfUnderline = TRUE;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

TEST(FontDialog, ChoiceComesBackAsALogFont)
{
    LOGFONT initial = ArialBoldItalic();
    CFontDialog unchanged(&initial);
    EXPECT_EQ(RunInteractively<QFontDialog>(unchanged, [](QFontDialog& shown) { shown.accept(); }), IDOK);
    EXPECT_EQ(unchanged.GetFaceName(), "Arial"); // the name given stays for its stand-in
    EXPECT_EQ(unchanged.m_lf.lfHeight, -16);
    // The size is in tenths of a point: 16 pixels at 96 dpi are 16 * 72 / 96 = 12 points, so 120.
    EXPECT_EQ(unchanged.GetSize(), 120);
    EXPECT_TRUE(unchanged.IsBold());
    EXPECT_TRUE(unchanged.IsItalic());
    EXPECT_TRUE(unchanged.IsUnderline());
    EXPECT_FALSE(unchanged.IsStrikeOut());

    CFontDialog changed(&initial);
    EXPECT_EQ(RunInteractively<QFontDialog>(changed, [](QFontDialog& shown) {
        // A new QFont has normal weight and no italics, so the FW_NORMAL expected below shows that
        // the bold of the initial font does not linger.
        QFont serif("Liberation Serif");
        serif.setPointSize(18);
        serif.setStrikeOut(true);
        shown.setCurrentFont(serif);
        shown.accept();
    }), IDOK);
    EXPECT_EQ(changed.GetFaceName(), "Liberation Serif");
    // 18 points at 96 dpi are 18 * 96 / 72 = 24 pixels, negative because it is a character height
    // and not a cell height.
    EXPECT_EQ(changed.m_lf.lfHeight, -24);
    EXPECT_EQ(changed.GetSize(), 180);
    EXPECT_EQ(changed.GetWeight(), FW_NORMAL);
    EXPECT_TRUE(changed.IsStrikeOut());
}

// Holds what one callback call was given, by value, so it can be examined after the enumeration
// has returned.
struct Reported {
    DWORD type;
    NEWTEXTMETRIC metrics;
    ENUMLOGFONTEX font;
};

int Collect(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD type, LPARAM lParam)
{
    auto* out = reinterpret_cast<std::vector<Reported>*>(lParam);
    // The casts rely on the layout of the structures: the LOGFONT is the first member of
    // ENUMLOGFONTEX, and the metrics passed must really be a NEWTEXTMETRIC.
    out->push_back({ type, *static_cast<const NEWTEXTMETRIC*>(tm), *reinterpret_cast<const ENUMLOGFONTEX*>(lf) });
    // A nonzero answer asks for the next font.
    return 1;
}

TEST(FontEnumeration, FamiliesOnceAndTheStylesOfOne)
{
    std::vector<Reported> families;
    EnumFontFamilies(nullptr, nullptr, Collect, LPARAM(&families));
    std::map<std::string, int> seen;
    for (const Reported& r : families)
        ++seen[r.font.elfLogFont.lfFaceName];
    for (const char* face : { "Arial", "Times New Roman", "Courier New", "Liberation Sans" }) {
        SCOPED_TRACE(face);
        // A family that was not reported counts 0 and one reported twice counts 2, so both fail
        // here. Stopping at a failure also ensures that the search for "Arial" below finds an
        // entry to dereference.
        ASSERT_EQ(seen[face], 1);
    }
    auto arial = std::find_if(families.begin(), families.end(),
        [](const Reported& r) { return std::strcmp(r.font.elfLogFont.lfFaceName, "Arial") == 0; });
    EXPECT_EQ(arial->type, DWORD(TRUETYPE_FONTTYPE));
    EXPECT_EQ(arial->metrics.ntmFlags, DWORD(NTM_REGULAR));

    // The styles, as the font page turns them into its style list.
    std::vector<Reported> styles;
    EnumFontFamilies(nullptr, "Arial", Collect, LPARAM(&styles));
    DWORD flags = 0;
    for (const Reported& r : styles) {
        flags |= r.metrics.ntmFlags;
        EXPECT_EQ((r.metrics.ntmFlags & NTM_BOLD) != 0, r.font.elfLogFont.lfWeight >= FW_BOLD);
        EXPECT_EQ((r.metrics.ntmFlags & NTM_ITALIC) != 0, r.font.elfLogFont.lfItalic != 0);
        EXPECT_GT(r.metrics.tmHeight, 0);
    }
    EXPECT_EQ(flags, DWORD(NTM_REGULAR | NTM_BOLD | NTM_ITALIC));
    // Four styles come from three flags, because a bold italic style sets NTM_BOLD and NTM_ITALIC
    // together.
    EXPECT_EQ(styles.size(), 4u);

    // A callback that answers 0 stops the enumeration.
    int calls = 0;
    // The callback counts its call, then answers 0; the enumeration hands this last answer back as
    // its own.
    EXPECT_EQ(EnumFontFamilies(nullptr, nullptr,
                  [](const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM lParam) { return ++*reinterpret_cast<int*>(lParam), 0; },
                  LPARAM(&calls)),
        0);
    EXPECT_EQ(calls, 1);
}

} // namespace
