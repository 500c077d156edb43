// Cut, Copy, Paste and Delete on the selection through real mouse input and the command routing: what
// is pasted keeps its links among itself and none to what stayed behind, lands a grid step further at
// each paste and always inside the model; each edit is one undoable step; text and metafiles of other
// programs become components; and clipboard data that cannot be trusted is refused with a message.
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/CODDropTarget.h"
#include "diagram/geometry/CODTransform.h"
#include "platform/emf/CEnhMetaFile.h"
#include "platform/emf/CMetaFileDC.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/ole/CSharedFile.h"
#include "tests/diagram/edit/ExchangeTestSupport.h"
#include "tests/diagram/model/CUnaffordableComponent.h"
#include "tests/support/MessageCapture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <cstring>
#include <functional>

namespace {

// The format number comes from the source view's controller, yet the tests paste into m_to as
// well, so both views must use the same private format.
class Clipboard : public Exchange {
protected:
    // What the private format holds now.
    Bytes PrivateBytes()
    {
        // Stays empty when the private format is not on the clipboard, so a caller has to check
        // the size before cutting or patching the bytes.
        Bytes bytes;
        ::OpenClipboard(nullptr);
        // The handle belongs to the clipboard: its bytes are copied out while the clipboard is
        // still open, and the memory is unlocked but not freed.
        if (auto hData = static_cast<HGLOBAL>(::GetClipboardData(m_from.controller->GetClipboardFormat()))) {
            const auto* p = static_cast<const BYTE*>(GlobalLock(hData));
            bytes.assign(p, p + GlobalSize(hData));
            GlobalUnlock(hData);
        }
        ::CloseClipboard();
        return bytes;
    }
    // Empties the clipboard before filling it, so the private format is the only one there and a
    // paste cannot fall back on text or a metafile left by an earlier step.
    void SetPrivateBytes(const Bytes& bytes)
    {
        HGLOBAL hData = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        // The data pointer of an empty vector may be null, which memcpy must not be given even for
        // zero bytes.
        if (!bytes.empty())
            std::memcpy(GlobalLock(hData), bytes.data(), bytes.size());
        GlobalUnlock(hData);
        ::OpenClipboard(nullptr);
        ::EmptyClipboard();
        // Once the call succeeds the system owns the memory, so it is freed here only on failure.
        // Freeing it after success would pull the data from under the clipboard.
        if (!::SetClipboardData(m_from.controller->GetClipboardFormat(), hData))
            GlobalFree(hData);
        ::CloseClipboard();
    }
    // A paste leaves its components selected, so right after one this is the box of what was
    // pasted.
    static CRect BoxOfSelection(ExchangeView& view)
    {
        CRect box;
        CODModel::GetComponentsBox(&view.controller->GetSelection(), box);
        return box;
    }
    // The viewport gives the step as fractions; adding a half before the cut to int rounds to the
    // nearest whole unit, so 4.7 becomes 5 and 4.2 becomes 4. This holds for positive steps.
    static CPoint GridStep(ExchangeView& view)
    {
        float gx = 0, gy = 0;
        view.viewport->GetGridStep(gx, gy);
        return CPoint(int(gx + 0.5f), int(gy + 0.5f));
    }
};

TEST_F(Clipboard, PastedComponentsKeepTheirLinksAmongThemselvesAndLandAGridStepFurtherEachTime)
{
    SelectAAndB();
    const CRect copied = BoxOfSelection(m_from);
    // The whole model as bytes serves as its fingerprint: equal bytes before and after show that
    // nothing in it changed, not just the parts a test thinks of.
    const Bytes source = m_from.ModelBytes();
    m_from.Command(kCopy);
    EXPECT_EQ(m_from.ModelBytes(), source) << "copying changes nothing";

    // Read from the target view but used for the source view further down too, so the two views
    // must have the same grid.
    const CPoint step = GridStep(m_to);
    const Bytes empty = m_to.ModelBytes();
    m_to.Click(m_to.At(300, 200)); // where the paste goes
    m_to.Command(kPaste);
    const std::vector<CODSymbolComponent*> boxes = SymbolsOf(m_to.Model(), false);
    const std::vector<CODSymbolComponent*> links = SymbolsOf(m_to.Model(), true);
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(m_to.Selection().size(), 3u) << "the pasted components are selected";
    // The count is asserted before GetAt(0) takes the one connection. A link back to something
    // that was not copied would make the count 2, and a link lost in the copy would make it 0.
    for (CODSymbolComponent* pBox : boxes) {
        ASSERT_EQ(ConnectionCount(pBox), 1) << "a pasted box is joined to the pasted link only";
        EXPECT_EQ(pBox->GetOtherPort(pBox->GetOwnConnections().GetAt(0))->GetOwner(), links[0]);
    }
    EXPECT_EQ(BoxOfSelection(m_to).TopLeft(), CPoint(300, 200));
    EXPECT_EQ(BoxOfSelection(m_to).Size(), copied.Size());
    const Bytes pasted = m_to.ModelBytes();

    // The paste point has not been set again, so the second paste counts on from the first: three
    // more components make 6, and their box starts at (300, 200) plus one step.
    m_to.Command(kPaste);
    EXPECT_EQ(m_to.Model().GetChildCount(), 6);
    EXPECT_EQ(BoxOfSelection(m_to).TopLeft(), CPoint(300, 200) + step) << "one grid step further";
    // In the view it came from, the copy lands a grid step right of and below the original.
    m_from.Command(kPaste);
    EXPECT_EQ(BoxOfSelection(m_from).TopLeft(), copied.TopLeft() + step);
    // Takes the extra paste back out of the source, which the last line compares with its first
    // state.
    m_from.Command(kUndo);

    // Two pastes are on the history. The first undo leaves one paste, the second none, and the
    // redo brings back exactly the first.
    m_to.Command(kUndo);
    EXPECT_EQ(m_to.ModelBytes(), pasted);
    m_to.Command(kUndo);
    EXPECT_EQ(m_to.ModelBytes(), empty) << "each paste is one undoable step";
    m_to.Command(kRedo);
    EXPECT_EQ(m_to.ModelBytes(), pasted);
    EXPECT_EQ(m_from.ModelBytes(), source);
}

TEST_F(Clipboard, CutThenPasteMovesToTheTopLeftAndDeleteRemovesEachAsOneStep)
{
    const Bytes before = m_from.ModelBytes();
    m_from.Click(m_from.At(275, 170)); // C
    // Undo must give back the bytes from before the cut and redo the bytes from after it, so the
    // removal of C is checked as a single step in both directions.
    m_from.Command(kCut);
    EXPECT_EQ(m_from.Model().GetChildIndex(m_pC), -1);
    const Bytes cut = m_from.ModelBytes();
    m_from.Command(kUndo);
    EXPECT_EQ(m_from.ModelBytes(), before);
    m_from.Command(kRedo);
    EXPECT_EQ(m_from.ModelBytes(), cut);

    // C was clicked before the cut, yet the paste is expected at (0, 0) and not at the clicked
    // point.
    m_from.Command(kPaste);
    ASSERT_EQ(m_from.Selection().size(), 1u);
    CODComponent* pPasted = m_from.Selection()[0];
    EXPECT_EQ(pPasted->GetOrigin(), CPoint(0, 0)) << "cut, then pasted at the model's top left";
    EXPECT_EQ(ConnectionCount(static_cast<CODSymbolComponent*>(pPasted)), 0);
    // This cut takes the component from (0, 0), the very place the next paste would use, so that
    // paste moves on. The distance is written out as 5 here, while the first test reads its step
    // from the viewport.
    m_from.Command(kCut);
    m_from.Command(kPaste);
    EXPECT_EQ(m_from.Selection()[0]->GetOrigin(), CPoint(5, 5)) << "pasted where it was: moved to be seen";

    // Taken with the pasted component in the model, so undoing the delete must bring back A and
    // leave the paste alone.
    const Bytes withPaste = m_from.ModelBytes();
    m_from.Click(m_from.At(75, 60)); // A
    m_from.Command(kDelete);
    EXPECT_EQ(m_from.Model().GetChildIndex(m_pA), -1);
    m_from.Command(kUndo);
    EXPECT_EQ(m_from.ModelBytes(), withPaste);
}

// Another program holds the clipboard: a Cut reaches nothing there, so it deletes nothing, not even
// with Shift held (which would purge a picture from the history for good), and says so; so does Copy.
TEST_F(Clipboard, ACutOrCopyThatCannotReachTheClipboardSaysSoAndDeletesNothing)
{
    AddPicture();
    struct Case {
        const char* name;
        UINT nCommand;
        CPoint at; // what is selected
        int modifiers;
    } const cases[] = {
        { "Cut", kCut, CPoint(275, 170), 0 },
        { "Cut with Shift, of a picture", kCut, CPoint(330, 230), Qt::ShiftModifier },
        { "Copy", kCopy, CPoint(275, 170), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_from.Click(m_from.At(c.at.x, c.at.y));
        ASSERT_EQ(m_from.Selection().size(), 1u);
        m_from.Command(kDelete); // a step in the history that the purge would rewrite
        m_from.Command(kUndo);
        const Bytes before = m_from.ModelBytes();
        // The undone delete now waits on the redo stack. The count must be the same after the
        // failed command, which shows that the command did not touch the history.
        const int nSteps = m_from.window.m_model.GetTransactionModel()->GetRedoStack().GetElementCount();
        // The test itself opens the clipboard and keeps it open while the command runs, so the
        // command's own attempt fails. It has to be closed again before the next case, or this
        // assertion would fail there.
        ASSERT_TRUE(::OpenClipboard(nullptr)) << "held by another program";
        MessageCapture messages;
        QWidget* pWidget = m_from.window.Widget();
        if (c.modifiers)
            SendKey(pWidget, QEvent::KeyPress, Qt::Key_Shift, c.modifiers);
        m_from.Command(c.nCommand);
        // Shift is let go before the next case, since the key state outlasts the event and Copy is
        // meant to run without it.
        if (c.modifiers)
            SendKey(pWidget, QEvent::KeyRelease, Qt::Key_Shift);
        ::CloseClipboard();
        EXPECT_EQ(messages.Texts().size(), 1u) << "the person is told";
        EXPECT_EQ(m_from.ModelBytes(), before) << "nothing deleted";
        EXPECT_EQ(m_from.window.m_model.GetTransactionModel()->GetRedoStack().GetElementCount(), nSteps);
        m_from.Command(kRedo);
        EXPECT_NE(m_from.ModelBytes(), before) << "the history still holds the delete, picture and all";
        // The delete is undone a second time. Only a history that still holds the whole picture
        // can give back every byte.
        m_from.Command(kUndo);
        EXPECT_EQ(m_from.ModelBytes(), before);
    }
}

TEST_F(Clipboard, APasteAlwaysLandsInsideTheModel)
{
    m_from.Click(m_from.At(75, 60));
    m_from.Command(kCopy);
    const CRect a = m_pA->GetBounds();
    // The model is 1000 by 800, and a paste is pushed back until all of it fits: something 50 wide
    // and 40 high, aimed at (990, 790), lands at (950, 760). The second point is 3 right of and 4
    // above the copied corner, which is near enough to count as the same place, so the paste goes
    // to that corner plus (5, 5).
    struct Case {
        const char* name;
        CPoint ptPaste;
        CPoint expected;
    } const cases[] = {
        { "at the paste point", CPoint(300, 200), CPoint(300, 200) },
        { "onto the copied place", a.TopLeft() + CPoint(3, -4), a.TopLeft() + CPoint(5, 5) },
        { "past the bottom right", CPoint(990, 790), CPoint(1000 - a.Width(), 800 - a.Height()) },
        { "before the top left", CPoint(-40, -30), CPoint(0, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the point makes the paste start afresh there. The same data is pasted in each
        // case, and no expected place carries a step from the case before.
        m_to.viewport->m_ptRemembered = c.ptPaste;
        m_to.Command(kPaste);
        ASSERT_EQ(m_to.Selection().size(), 1u);
        EXPECT_EQ(m_to.Selection()[0]->GetBounds().TopLeft(), c.expected);
    }
    // Larger than the model: nothing lands, and the user is told.
    m_to.Model().SetCanvasSize(CSize(40, 40));
    // Taken after the canvas has shrunk, so the comparison shows only what the paste does and not
    // the new size.
    const Bytes small = m_to.ModelBytes();
    MessageCapture messages;
    m_to.Command(kPaste);
    EXPECT_EQ(m_to.ModelBytes(), small);
    EXPECT_EQ(messages.Calls().size(), 1u);
}

TEST_F(Clipboard, TextAndMetafilesOfOtherProgramsBecomeComponents)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Born 1850 in Uppsala"));
    m_to.viewport->m_ptRemembered = CPoint(300, 200);
    EXPECT_TRUE(m_to.Query(kPaste).m_bEnabled);
    m_to.Command(kPaste);
    ASSERT_EQ(m_to.Model().GetChildCount(), 1);
    // The cast gives null for a component of another class, so the assertion below checks the type
    // as well.
    auto* pText = dynamic_cast<CODTextComponent*>(m_to.Model().GetChild(0));
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetText(), "Born 1850 in Uppsala");
    EXPECT_EQ(pText->GetOrigin(), CPoint(300, 200));
    m_to.Command(kUndo);
    EXPECT_EQ(m_to.Model().GetChildCount(), 0);

    // The text is still on the clipboard, so only the setting can disable the command. The command
    // is then sent all the same, since it must refuse on its own too. The setting stays off for
    // the metafile below, which does not depend on it.
    m_to.controller->SetAcceptText(FALSE);
    EXPECT_FALSE(m_to.Query(kPaste).m_bEnabled) << "text is not taken";
    m_to.Command(kPaste);
    EXPECT_EQ(m_to.Model().GetChildCount(), 0);

    // A metafile of 2 by 1 centimetres.
    CMetaFileDC dc;
    // The frame is in hundredths of a millimetre, so 2000 by 1000 is 20 by 10 millimetres. At 96
    // dots an inch that is 2 / 2.54 * 96 = 75.6 by 37.8 pixels, hence the 76 and 38 expected
    // below, with 2 to spare for rounding.
    const RECT frame { 0, 0, 2000, 1000 };
    // Without a file name the metafile is kept in memory. The handle that CloseEnhanced returns
    // passes to the clipboard, so the test does not delete it.
    ASSERT_TRUE(dc.CreateEnhanced(nullptr, nullptr, &frame, nullptr));
    dc.Rectangle(0, 0, 75, 37);
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::SetClipboardData(CF_ENHMETAFILE, dc.CloseEnhanced());
    ::CloseClipboard();
    m_to.Command(kPaste);
    ASSERT_EQ(m_to.Model().GetChildCount(), 1);
    auto* pMetafile = dynamic_cast<CODMetafileComponent*>(m_to.Model().GetChild(0));
    ASSERT_NE(pMetafile, nullptr);
    EXPECT_NE(pMetafile->GetMetafile(), nullptr);
    EXPECT_NEAR(pMetafile->GetBounds().Width(), 76, 2) << "2 cm at 96 dots an inch";
    EXPECT_NEAR(pMetafile->GetBounds().Height(), 38, 2);
}

TEST_F(Clipboard, CopyOffersOtherProgramsAPictureOfTheComponents)
{
    SelectAAndB();
    m_from.Command(kCopy);
    EXPECT_TRUE(IsClipboardFormatAvailable(m_from.controller->GetClipboardFormat()));
    ::OpenClipboard(nullptr);
    // This handle is the clipboard's own, so it is played before the clipboard is closed and is
    // not deleted here.
    auto hMetafile = static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE));
    ASSERT_NE(hMetafile, nullptr);
    // Filled with white first, so a dark pixel can only come from the metafile.
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    CDC dc;
    dc.CreateForImage(&picture);
    const RECT area { 0, 0, 300, 100 };
    // The picture is stretched to fill the area whatever its own size, so its left and right ends
    // fall into the outer thirds of the 300 pixels.
    EXPECT_TRUE(PlayEnhMetaFile(&dc, hMetafile, &area));
    dc.DeleteDC();
    ::CloseClipboard();
    // The two boxes' outlines, at their two ends of the picture.
    int nLeft = 0, nRight = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Each dark pixel adds 1 to its side. Columns 100 to 199 count for neither, so the
            // link drawn between the boxes cannot pass for a box.
            const bool bDark = qGray(picture.pixel(x, y)) < 128;
            nLeft += bDark && x < 100;
            nRight += bDark && x >= 200;
        }
    }
    EXPECT_GT(nLeft, 50);
    EXPECT_GT(nRight, 50);
}

TEST_F(Clipboard, ASymbolCopiedOrMovedWithItsLabelTakesItAlong)
{
    MvcViewport::DC dc(m_from.viewport, TRUE);
    CODLabelComponent* pLabel = m_pC->AddLabel("Anna", 8, &dc);
    ASSERT_NE(pLabel, nullptr);
    // The label is a child of the model, not of its symbol, so it can be selected and copied as a
    // component of its own. The tie to the symbol is kept apart from this, as its owner.
    ASSERT_EQ(pLabel->GetParent(), &m_from.Model());
    // The move's outline carries the label in the symbol's record and as a component of its own.
    const CPoint c = m_pC->GetBounds().TopLeft();
    // From (255, 155) to (265, 185) the mouse goes 10 right and 30 down, and C must follow by
    // exactly that.
    m_from.Drag({ m_from.At(255, 155), m_from.At(260, 165), m_from.At(265, 185) });
    EXPECT_EQ(m_pC->GetBounds().TopLeft(), c + CPoint(10, 30));

    m_from.controller->ClearSelection();
    m_from.controller->AddToSelection(m_pC);
    m_from.controller->AddToSelection(pLabel);
    m_from.Command(kCopy);
    m_to.Command(kPaste);
    const std::vector<CODSymbolComponent*> boxes = SymbolsOf(m_to.Model(), false);
    ASSERT_EQ(boxes.size(), 1u);
    CODLabelComponent* pCopy = boxes[0]->GetLabelAt(0);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetText(), "Anna");
    EXPECT_EQ(pCopy->GetParent(), &m_to.Model());
    // Copied as two components, the label and the symbol must be joined again: the label's parent
    // is the new model, and its owner is the pasted symbol rather than C.
    EXPECT_EQ(pCopy->GetOwner(), boxes[0]);
}

// Data another program (or a damaged copy) put on the clipboard under the private format, and data
// whose reading runs out of memory.
TEST_F(Clipboard, DataThatCannotBeTrustedIsRefusedWithAMessageAndChangesNothing)
{
    SelectAAndB();
    m_from.Command(kCopy);
    const Bytes good = PrivateBytes();
    ASSERT_GT(good.size(), 100u);
    // Overwrites the text in place, so both strings need the same length to leave all that follows
    // where it was. If the text is not found the bytes come back unchanged, and the case then
    // fails because the paste works.
    auto replaced = [&good](const char* from, const char* to) {
        Bytes bytes = good;
        auto at = std::search(bytes.begin(), bytes.end(), from, from + std::strlen(from));
        if (at != bytes.end())
            std::copy(to, to + std::strlen(to), at);
        return bytes;
    };
    auto withTagNamingNothing = [&good] {
        Bytes bytes = good; // the first new class's tag 0xFFFF becomes a class number never read
        // The archive stores the tag with its low byte first, so FF FF becomes FE FF and is read
        // as 0xFFFE. That is a reference to class number 0x7FFE, far more classes than the data
        // holds.
        const BYTE newClass[] = { 0xFF, 0xFF };
        auto at = std::search(bytes.begin(), bytes.end(), newClass, newClass + 2);
        *at = 0xFE;
        return bytes;
    };
    // The data starts with a four-byte count. Overwriting it alone leaves sound components behind
    // a count that is far too large or below zero.
    auto withCount = [&good](int nCount) {
        Bytes bytes = good;
        std::memcpy(bytes.data(), &nCount, 4);
        return bytes;
    };
    auto archive = [](const std::function<void(CArchive&)>& write) { return StoreBytes(write); };
    CUnaffordableComponent::Register();
    CUnaffordableComponent unaffordable;
    CODModel model;
    CODSymbolComponent* pPorted = MakeBox(CRect(0, 0, 10, 10));
    AddPortAt(pPorted, CPoint(10, 5));
    // No model takes this box, so the smart pointer owns it.
    SmartPtr<CODComponent> hold(pPorted);
    const CODTransform identity;
    struct Case {
        const char* name;
        Bytes bytes;
    } const cases[] = {
        { "truncated", Bytes(good.begin(), good.begin() + good.size() / 2) },
        { "damaged: a tag naming nothing", withTagNamingNothing() },
        { "a class the program does not know", replaced("CODSymbolComponent", "CODSymbolComponenX") },
        { "a count past the data", withCount(0x7FFFFFFF) },
        { "a negative count", withCount(-1) },
        { "a whole model", archive([&](CArchive& ar) {
             // The data is two lists, each a count followed by that many objects with their
             // transforms. Here the first list is empty and the second holds the model.
             ar << 0 << 1;
             ar.WriteObject(&model);
             CODTransform(identity).Serialize(ar);
         }) },
        { "a part of another component", archive([&](CArchive& ar) {
             // The first list holds the box and the second its port. The port is already part of
             // the box, so accepting it as a component of its own would give it two places in the
             // model.
             ar << 1;
             ar.WriteObject(pPorted);
             CODTransform(identity).Serialize(ar);
             ar << 1;
             ar.WriteObject(pPorted->GetPortAt(0));
             CODTransform(identity).Serialize(ar);
         }) },
        { "a component whose reading runs out of memory", archive([&](CArchive& ar) {
             ar << 1;
             ar.WriteObject(&unaffordable);
             CODTransform(identity).Serialize(ar);
         }) },
    };
    // Taken once for all cases: a refused paste leaves the model as it was, so a change made by
    // one case would show in the later ones too.
    const Bytes target = m_to.ModelBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPrivateBytes(c.bytes);
        MessageCapture messages;
        m_to.Command(kPaste);
        EXPECT_EQ(m_to.ModelBytes(), target);
        ASSERT_EQ(messages.Texts().size(), 1u);
        EXPECT_NE(messages.Texts()[0].Find("cannot be read"), -1) << messages.Texts()[0].GetString();
    }
    // After all the refusals the same view must still paste the undamaged bytes: the two boxes and
    // their link, 3 components.
    SetPrivateBytes(good);
    m_to.Command(kPaste);
    EXPECT_EQ(m_to.Model().GetChildCount(), 3) << "the sound data still pastes";
}

TEST_F(Clipboard, TheCommandsAreEnabledByTheirRules)
{
    // The cases are not independent: each adds to the state the one before left. A stays selected,
    // the clipboard stays filled, and the model is still read-only when design mode ends, so the
    // order of the rows matters. Copy stays enabled in the read-only model because it changes
    // nothing there, while Cut, Paste and Delete do not. The first row needs a clipboard that is
    // empty at the start.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool cut, copy, paste, del;
    } const cases[] = {
        { "nothing selected, clipboard empty", [] {}, false, false, false, false },
        { "a selection", [&] { m_from.controller->AddToSelection(m_pA); }, true, true, false, true },
        { "components on the clipboard", [&] { m_from.Command(kCopy); }, true, true, true, true },
        { "a read-only model", [&] { m_from.Model().SetEditReadOnly(TRUE); }, false, true, false, false },
        { "outside design mode", [&] { m_from.Model().SetDesignMode(FALSE); }, false, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(bool(m_from.Query(kCut).m_bEnabled), c.cut);
        EXPECT_EQ(bool(m_from.Query(kCopy).m_bEnabled), c.copy);
        EXPECT_EQ(bool(m_from.Query(kPaste).m_bEnabled), c.paste);
        EXPECT_EQ(bool(m_from.Query(kDelete).m_bEnabled), c.del);
    }
}

} // namespace
