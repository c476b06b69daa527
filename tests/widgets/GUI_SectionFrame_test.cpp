/*
 * Checks that the section frame builds its style sheet when shown: it has none before, and hiding
 * and showing it again picks up the colour of a changed style code.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "FakeFrame.h"
#include "GUI_SectionFrame.h"

TEST(SectionFrame, StyledWhenShownInTheCurrentTheme)
{
    FakeFrame frame;
    GUI::CSectionFrame section(nullptr);
    EXPECT_EQ(section.objectName(), "Frame");
    EXPECT_EQ(section.frameStyle(), 54);
    EXPECT_EQ(section.styleSheet(), "");
    section.show();
    EXPECT_EQ(section.styleSheet(), "#Frame { border: 1px solid; border-color: #6f6f7f; }");
    section.hide();
    frame.theme.m_iStyleCode = 3;
    section.show();
    EXPECT_EQ(section.styleSheet(), "#Frame { border: 1px solid; border-color: #bfbfbf; }");
}
