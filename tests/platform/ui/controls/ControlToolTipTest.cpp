// A window that enables tool tips shows, over each of its child controls, the tool tip of the
// control id's string ("prompt\ntip"); a window that does not shows none.
#include "platform/sys/CStringTable.h"
#include "platform/ui/controls/CButton.h"
#include "tests/platform/ui/controls/ControlTestSupport.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr UINT kTold = 33871;
constexpr UINT kUntold = 33872;

// The tip shown after the mouse rested over the control; "" when it showed none (the tip shown before,
// a mark of the test's own, was left as it was or was hidden).
std::string TipOver(CWnd& control)
{
    QWidget* widget = WidgetOf(control);
    const QPoint at = widget->mapToGlobal(QPoint(5, 5));
    QToolTip::showText(at, "(none)");
    QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), at);
    QApplication::sendEvent(widget, &rest);
    const std::string shown = QToolTip::text().toStdString();
    return shown == "(none)" ? std::string() : shown;
}

TEST(ControlToolTips, ShowTheTipOfTheControlsStringOnceTheParentEnablesThem)
{
    static const StringTableEntry strings[] = { { kTold, "Start the search\nSearch" } };
    CStringTable::Register(strings);
    CControlParent parent;
    ASSERT_TRUE(parent.CreateTopLevel());
    CButton told;
    CButton untold;
    ASSERT_TRUE(told.Create("&Search", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 35), &parent, kTold));
    ASSERT_TRUE(untold.Create("&Other", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 45, 110, 70), &parent, kUntold));

    EXPECT_EQ(TipOver(told), "") << "not enabled";
    EXPECT_FALSE(parent.EnableToolTips());
    EXPECT_EQ(TipOver(told), "Search");
    EXPECT_EQ(TipOver(untold), "") << "no string, no tip";
    EXPECT_TRUE(parent.EnableToolTips(FALSE));
    EXPECT_EQ(TipOver(told), "");
    QToolTip::hideText();
}

} // namespace
