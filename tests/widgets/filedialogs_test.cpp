// The real file dialogs under the main window's dark sheet: every kind shows
// its file names in the theme's text colour, readable on the dark background,
// and still hands back what the user chose.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <functional>

#include "FakeFrame.h"
#include "QZ_Global.h"

namespace {

struct SSeen {
    bool found = false;
    QColor text;
    QColor background;
};

// Waits for the modal file dialog, notes its detail view's colours and
// answers it with the given file name (empty: cancel).
void AnswerFileDialog(SSeen* seen, const QString& answer)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, seen, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        if (auto* view = dialog->findChild<QTreeView*>()) {
            seen->found = true;
            seen->text = view->palette().color(QPalette::Text);
            QImage shot(view->viewport()->size(), QImage::Format_RGB32);
            view->viewport()->render(&shot);
            seen->background = shot.pixelColor(shot.width() - 2, shot.height() - 2);
        }
        if (answer.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(answer);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer->start();
}

int Lightness(const QColor& c) { return c.lightness(); }

}  // namespace

TEST(FileDialogs, FileNamesReadableOnTheDarkSheetForEveryKind)
{
    FakeFrame frame;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.path() + "/picture.tif";
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QWidget parent;
    parent.setStyleSheet("QWidget {\n    background-color: #2e2e2e;\n}");
    parent.show();

    QString filter = "TIF 8-Bit (*.tif)";
    const struct {
        const char* kind;
        QString answer;
        std::function<QString()> ask;
    } cases[] = {
        {"open one", existing,
         [&] { return GUI::GetOpenFileName(&parent, "open", dir.path(), "TIF 8-Bit (*.tif)"); }},
        {"open several", existing,
         [&] { return GUI::GetOpenFileNames(&parent, "open", dir.path(), "TIF 8-Bit (*.tif)").join('\n'); }},
        {"save", dir.path() + "/new.tif",
         [&] { return GUI::GetSaveFileName(&parent, "save", dir.path() + "/new.tif", "TIF 8-Bit (*.tif)"); }},
        {"save with type", dir.path() + "/typed.tif",
         [&] {
             return GUI::GetSaveFileName(&parent, "save", dir.path() + "/typed.tif",
                                         "Jpeg 8-Bit (*.jpg);;TIF 8-Bit (*.tif)", &filter);
         }},
        {"folder", dir.path(), [&] { return GUI::GetExistingDirectory(&parent, "folder", dir.path()); }},
    };
    for (const auto& c : cases) {
        SSeen seen;
        AnswerFileDialog(&seen, c.answer);
        const QString chosen = c.ask();
        ASSERT_TRUE(seen.found) << c.kind;
        EXPECT_EQ(seen.text.name(), QString("#c1c1c1")) << c.kind;
        EXPECT_GT(Lightness(seen.text) - Lightness(seen.background), 100) << c.kind;
        EXPECT_EQ(chosen, c.answer) << c.kind;
    }
    EXPECT_EQ(filter, QString("TIF 8-Bit (*.tif)")) << "the chosen type is handed back";

    SSeen cancelled;
    AnswerFileDialog(&cancelled, QString());
    EXPECT_EQ(GUI::GetSaveFileName(&parent, "save", dir.path() + "/x.tif", "TIF 8-Bit (*.tif)"), QString());
    EXPECT_TRUE(cancelled.found);
}
