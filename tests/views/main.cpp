// The view tests run in a QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdlib>

#include "hdrcursor.h"
#include "hdrframe.h"
#include "hdricons.h"

#include <QRegularExpression>

namespace {
// The style codes resolved to one grey, as a main window would.
class TestFrame : public IMainWindowFrame {
public:
    QString ReplaceStyleSheetCodes(QString text, int) override
    {
        text.replace(QRegularExpression("STYLE_BORDERRADIUS(-\\d+)?"), "4px");
        text.replace(QRegularExpression("#STYLE_[A-Z]+(\\+\\d+)?"), "#2e2e2e");
        return text;
    }
};
}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    HDRCursor::Init();
    HDRIcons::InstallTheme();
    TestFrame frame;
    IMainWindowFrame::SetInstance(&frame);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    IMainWindowFrame::SetInstance(nullptr);
    HDRCursor::Release();
    return result;
}
