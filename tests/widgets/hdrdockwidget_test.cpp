/*
 * Checks the common base of the dock widgets: a scrolling column of fixed width whose title and
 * help text react to highlighting. HelpDock supplies the help text and opens up the protected
 * scroll area and content widget, while a FakeFrame collects the texts pushed to the main window.
 */
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include "FakeFrame.h"
#include "hdrdockwidget.h"

namespace {
class HelpDock : public HDRDockWidget {
public:
    HelpDock() : HDRDockWidget("Histogramm", nullptr) {}
    // Appends to the text it is given. The frame receives exactly this string, so the base must
    // pass in an empty one.
    void GetInfoText(QString& text) override { text += "<b>Histogram help</b>"; }
    QScrollArea* scroll() const { return m_pScrollArea; }
    QWidget* content() const { return m_pContentWidget; }
};
}  // namespace

TEST(DockWidget, FixedWidthScrollingColumn)
{
    HelpDock dock;
    EXPECT_EQ(dock.windowTitle(), "Histogramm");
    EXPECT_EQ(dock.width(), 312);
    EXPECT_EQ(dock.minimumWidth(), 312);
    EXPECT_EQ(dock.maximumWidth(), 312);
    EXPECT_EQ(dock.content()->minimumWidth(), 302);
    EXPECT_EQ(dock.allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // DockWidgetClosable is left out, so the user can move or float the dock but not close it.
    EXPECT_EQ(dock.features(), QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    EXPECT_EQ(dock.widget(), dock.scroll());
    EXPECT_EQ(dock.scroll()->widget(), dock.content());
    EXPECT_EQ(dock.scroll()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(dock.scroll()->verticalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_NE(dock.content()->layout(), nullptr);
}

TEST(DockWidget, HighlightFramesTheTitleAndPushesTheHelpText)
{
    FakeFrame frame;
    HelpDock dock;
    dock.SetHighlighted(true);
    EXPECT_EQ(dock.windowTitle(), ">> Histogramm <<");
    EXPECT_EQ(frame.infoTexts, QStringList({"<b>Histogram help</b>"}));
    // Taking the highlight away restores the title but pushes no text: the count stays at 1.
    dock.SetHighlighted(false);
    EXPECT_EQ(dock.windowTitle(), "Histogramm");
    EXPECT_EQ(frame.infoTexts.size(), 1);
}
