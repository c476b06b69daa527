/*
 * Types into the line edit and checks that Return and Enter are reported by it but go no further,
 * while other keys edit as usual.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "GUI_LineEdit.h"

TEST(LineEditExt, ReturnStaysInTheLineEdit)
{
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* edit = new GUI::QLineEditExt(&dialog);
        auto* ok = new QPushButton("OK", &dialog);
        // A dialog clicks its default button when Return reaches it, so a key that leaked out of
        // the edit would show up as an accepted dialog.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        layout->addWidget(edit);
        layout->addWidget(ok);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy returned(edit, &QLineEdit::returnPressed);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        edit->setFocus();
        QTest::keyClicks(edit, "name");
        QTest::keyClick(edit, static_cast<Qt::Key>(key));
        EXPECT_EQ(returned.count(), 1);
        EXPECT_EQ(accepted.count(), 0);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(edit->text(), "name");
    }
}

TEST(LineEditExt, OtherKeysBehaveAsUsual)
{
    GUI::QLineEditExt edit("start");
    EXPECT_EQ(edit.text(), "start");
    // The cursor stands behind the initial text, so Backspace takes the last letter.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "star");
}
