// The real file dialogs under the main window's dark sheet: every kind shows
// its file names in the theme's text colour, readable on the dark background,
// and still hands back what the user chose.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

#include "FakeFrame.h"
#include "QZ_Global.h"

namespace {

struct SSeen {
    bool found = false;
    bool refused = false;
    QColor text;
    QColor background;
};

// Waits for the modal file dialog, notes its detail view's colours and
// answers it with the given file name (empty: cancel). It answers again on
// every tick while a dialog stays open (the dialog's file list fills
// asynchronously, and an answer given before may not close it), so a slow
// machine never leaves the test waiting; the caller drops the timer when the
// dialog has returned.
std::unique_ptr<QTimer> AnswerFileDialog(SSeen* seen, const QString& answer)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [seen, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // The dialog refused the answer ("file not found" and the like):
            // close the question and give up, so the test fails instead of waiting.
            seen->refused = true;
            box->reject();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || !dialog->isVisible()) return;
        if (auto* view = dialog->findChild<QTreeView*>(); view && !seen->found) {
            seen->found = true;
            seen->text = view->palette().color(QPalette::Text);
            QImage shot(view->viewport()->size(), QImage::Format_RGB32);
            view->viewport()->render(&shot);
            seen->background = shot.pixelColor(shot.width() - 2, shot.height() - 2);
        }
        if (answer.isEmpty() || seen->refused) {
            dialog->reject();
            return;
        }
        if (dialog->fileMode() == QFileDialog::Directory) {
            // A folder is answered by entering it, not by selecting it in its parent.
            dialog->setDirectory(answer);
            dialog->selectFile(QString());
        } else if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) {
            // Typed as a whole path, as a user may: it does not depend on the
            // file list having been read yet.
            edit->setText(answer);
        } else {
            dialog->selectFile(answer);
        }
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    timer->start();
    return timer;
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
        const auto answering = AnswerFileDialog(&seen, c.answer);
        const QString chosen = c.ask();
        ASSERT_TRUE(seen.found) << c.kind;
        EXPECT_FALSE(seen.refused) << c.kind;
        EXPECT_EQ(seen.text.name(), QString("#c1c1c1")) << c.kind;
        EXPECT_GT(Lightness(seen.text) - Lightness(seen.background), 100) << c.kind;
        EXPECT_EQ(chosen, c.answer) << c.kind;
    }
    EXPECT_EQ(filter, QString("TIF 8-Bit (*.tif)")) << "the chosen type is handed back";

    SSeen cancelled;
    const auto answering = AnswerFileDialog(&cancelled, QString());
    EXPECT_EQ(GUI::GetSaveFileName(&parent, "save", dir.path() + "/x.tif", "TIF 8-Bit (*.tif)"), QString());
    EXPECT_TRUE(cancelled.found);
}
