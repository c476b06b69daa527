/*
 * Exercises HDRCollapsible, a group whose header click hides or shows its content. The Group
 * helper fills one with a label that takes part in collapsing, one that does not, and a nested
 * layout. The tests then compare visibility, margins and the arrow picture after each change of
 * state. They also cover a group locked open, the modified mark and a listed widget deleted from
 * outside.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "FakeFrame.h"
#include "hdrcollapsible.h"

namespace {
// Recognises the arrow label by its width of 22, so no other label in the group may be that wide.
// Without a match the image is null and differs from any real icon.
QImage ArrowImage(const HDRCollapsible& group)
{
    for (QLabel* label : group.findChildren<QLabel*>())
        if (label->width() == 22 || label->minimumWidth() == 22) return label->pixmap().toImage();
    return QImage();
}

// Fixed at 16 by 16, so that two icons can be compared pixel by pixel.
QImage IconImage(const char* name) { return QIcon::fromTheme(name).pixmap(16, 16).toImage(); }

struct Group {
    HDRCollapsible group{nullptr};
    QLabel* listed = new QLabel("listed");
    QLabel* other = new QLabel("other");
    QVBoxLayout* inner = new QVBoxLayout;
    Group()
    {
        group.AddWidget(listed, true, true);
        // The last argument is false, so this label is expected to stay visible when the group
        // closes.
        group.AddWidget(other, true, false);
        // Four different values, so a mix-up of sides would show when they are restored.
        inner->setContentsMargins(5, 6, 7, 8);
        group.InsertLayout(inner, true);
        group.show();
    }
};
}  // namespace

TEST(IconTheme, SilkIconsResolveByName)
{
    for (const char* name :
         {"help", "CollapsableArrowUp", "CollapsableArrowDown", "CollapsableArrowUp_Changed", "CollapsableArrowDown_Changed"}) {
        EXPECT_TRUE(QIcon::hasThemeIcon(name)) << name;
        // An icon that is not found yields an empty pixmap, whose size is not 16 by 16.
        EXPECT_EQ(IconImage(name).size(), QSize(16, 16)) << name;
    }
    // If both pictures were equal, the arrow checks for modified groups would prove nothing.
    EXPECT_NE(IconImage("CollapsableArrowUp"), IconImage("CollapsableArrowUp_Changed"));
}

TEST(Collapsible, StartsOpenWithTheUpArrow)
{
    Group g;
    EXPECT_TRUE(g.group.IsOpened());
    EXPECT_EQ(g.group.layout()->contentsMargins(), QMargins(11, 2, 11, 11));
    EXPECT_EQ(g.group.ArrowIconName(), "CollapsableArrowUp");
    EXPECT_EQ(ArrowImage(g.group), IconImage("CollapsableArrowUp"));
}

TEST(Collapsible, CollapseHidesListedWidgetsAndZeroesMargins)
{
    Group g;
    QSignalSpy collapsed(&g.group, &HDRCollapsible::collapse);
    g.group.Collapse(false);
    EXPECT_FALSE(g.group.IsOpened());
    // isHidden tells whether the label itself was hidden, regardless of its parents.
    EXPECT_TRUE(g.listed->isHidden());
    EXPECT_FALSE(g.other->isHidden());
    EXPECT_EQ(g.inner->contentsMargins(), QMargins(0, 0, 0, 0));
    // Closing reduces only the bottom margin checked here, from 11 to 2, the same as the top
    // margin of an open group.
    EXPECT_EQ(g.group.layout()->contentsMargins().bottom(), 2);
    EXPECT_EQ(ArrowImage(g.group), IconImage("CollapsableArrowDown"));
    EXPECT_EQ(collapsed.count(), 1);
    g.group.Collapse(false);
    EXPECT_EQ(collapsed.count(), 2);  // also without a change
    g.group.Collapse(true);
    EXPECT_FALSE(g.listed->isHidden());
    // The group was closed twice in a row, so the second call must not have saved the zero margins
    // over the original ones.
    EXPECT_EQ(g.inner->contentsMargins(), QMargins(5, 6, 7, 8));
    EXPECT_EQ(g.group.layout()->contentsMargins().bottom(), 11);
}

TEST(Collapsible, HeaderClicksToggle)
{
    Group g;
    auto* header = g.group.findChild<HDRCollapsibleHeader*>();
    ASSERT_NE(header, nullptr);
    QSignalSpy clicked(header, &HDRCollapsibleHeader::clicked);
    // The press alone toggles the group; no release is sent.
    QTest::mousePress(header, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(g.group.IsOpened());
    QTest::mousePress(header, Qt::LeftButton);
    EXPECT_TRUE(g.group.IsOpened());
}

TEST(Collapsible, DisabledCollapsingKeepsTheGroupOpen)
{
    Group g;
    // Closed first, so the test can tell whether the lock opens the group and later restores this
    // state.
    g.group.Collapse(false);
    QSignalSpy collapsed(&g.group, &HDRCollapsible::collapse);
    g.group.EnableCollapse(false);
    EXPECT_TRUE(g.group.IsOpened());
    EXPECT_FALSE(g.listed->isHidden());
    // Relies on the arrow being the first label among the group's children.
    auto* arrow = g.group.findChildren<QLabel*>().first();
    EXPECT_TRUE(arrow->isHidden());
    // Taken after the lock, because opening the group may itself emit the signal. From here on
    // neither a call nor a click may add to it.
    const int emitted = collapsed.count();
    g.group.Collapse(false);
    g.group.collapseClicked();
    EXPECT_TRUE(g.group.IsOpened());
    EXPECT_EQ(collapsed.count(), emitted);
    g.group.EnableCollapse(true);
    EXPECT_FALSE(g.group.IsOpened());  // back to the state it had
    EXPECT_FALSE(arrow->isHidden());
}

TEST(Collapsible, ModifiedArrow)
{
    Group g;
    g.group.SetModified(true);
    EXPECT_EQ(g.group.ArrowIconName(), "CollapsableArrowUp_Changed");
    EXPECT_EQ(ArrowImage(g.group), IconImage("CollapsableArrowUp_Changed"));
    // Setting the same state again must leave the group modified, not toggle it.
    g.group.SetModified(true);
    EXPECT_TRUE(g.group.IsModified());
    g.group.Collapse(false);
    EXPECT_EQ(ArrowImage(g.group), IconImage("CollapsableArrowDown_Changed"));
}

TEST(Collapsible, TitleHoverColourComesFromTheTheme)
{
    // Created before the group, whose title style takes its hover colour from the frame's theme.
    FakeFrame frame;
    HDRCollapsible group(nullptr);
    group.SetHeader("Details");
    QLabel* title = nullptr;
    for (QLabel* l : group.findChildren<QLabel*>())
        if (l->text() == "Details") title = l;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->styleSheet(),
              "QLabel { font-size: 11px; font-weight: bold; } QLabel:hover { color: #919191; }");
    group.EnableCollapse(false);
    // A title that can no longer be clicked loses its hover rule.
    EXPECT_EQ(title->styleSheet(), "QLabel { font-size: 11px; font-weight: bold; }");
}

TEST(Collapsible, DeletedListedWidgetsAreSkipped)
{
    Group g;
    // The group still had this label in its list. Closing and opening both walk that list and must
    // pass over the deleted entry.
    delete g.listed;
    g.listed = nullptr;
    g.group.Collapse(false);
    g.group.Collapse(true);
    EXPECT_TRUE(g.group.IsOpened());
}
