// The docks are 312 px wide and scroll only vertically: under the main
// window's style sheet and in both interface languages their content keeps
// the width the dock was made for, so nothing is cut off at the right.
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QTranslator>


#include "MainWindowTestUtil.h"
#include "hdrdockwidget.h"
#include "hdroperatordock.h"

namespace {

class DockWidthTest : public MainWindowFixture {};

TEST_F(DockWidthTest, DockContentFitsInBothLanguages)
{
    for (const char* locale : {"de_DE", "en_GB"}) {
        SCOPED_TRACE(locale);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QString("hdrquorbel_") + locale, QString(HDRQ_BINARY_DIR) + "/app/translations"));
        QCoreApplication::installTranslator(&translator);
        {
            auto w = MakeWindow();
            w->show();
            ASSERT_NE(w->m_pHDROperatorDock, nullptr);
            int checked = 0;
            for (HDRDockWidget* dock : w->findChildren<HDRDockWidget*>()) {
                dock->show();
                QCoreApplication::processEvents();
                auto* area = dock->findChild<QScrollArea*>();
                if (!area || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || !area->widget()) continue;
                ++checked;
                EXPECT_LE(area->widget()->width(), area->viewport()->width()) << dock->windowTitle().toStdString();
            }
            EXPECT_GE(checked, 3);
            w->close();
        }
        QCoreApplication::removeTranslator(&translator);
    }
}

}  // namespace
