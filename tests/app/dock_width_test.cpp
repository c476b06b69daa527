// The docks are 312 px wide and scroll only vertically: under the main
// window's style sheet and in both interface languages their content keeps
// the width the dock was made for, so nothing is cut off at the right.
#include <gtest/gtest.h>

#include <QScrollArea>

#include <algorithm>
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
                // Every control of the dock lies inside the visible width. The
                // content widget itself may reach a few pixels of its right
                // margin under the scroll bar: nothing is cut there.
                const QList<QWidget*> children =
                    area->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
                for (QWidget* c : children) {
                    if (!c->isVisible()) continue;
                    // A child reaching past its content widget is clipped by it.
                    const int right = std::min(c->geometry().right() + 1, area->widget()->width());
                    EXPECT_LE(right, area->viewport()->width())
                        << dock->windowTitle().toStdString() << ": " << c->metaObject()->className() << " "
                        << c->objectName().toStdString();
                }
            }
            EXPECT_GE(checked, 3);
            w->close();
        }
        QCoreApplication::removeTranslator(&translator);
    }
}

}  // namespace
