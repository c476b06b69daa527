// The application's dialog bases: `HDRInfoDialog` (most windows; it can carry
// a help pane that mirrors the info dock), the message box `HDRMessageBox`,
// the one-line input `HDRInputDialog`, a text browser without context menu
// and an unused file dialog. Modal runs go through the seam of QZ_Global.h.
#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTextBrowser>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class _QTextBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit _QTextBrowser(QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
};

// The product's name as the interface shows it ("HDR Quorbel"): the
// translation of "VERSION_NAME" in the context "Program". It titles the boxes
// that have no subject of their own. The toolkit's application name stays the
// executable's, without a space, since temporary folders are named after it.
QString ProductName();

// Moves a top-level window so that its frame lies on its screen's available
// area (as far as it fits).
void KeepOnScreen(QWidget* window);

class HDRInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit HDRInfoDialog(QWidget* parent);

    // Appends the help column (separator, help button, help pane) at the
    // right end of the main layout.
    void CreateInfoArea();
    // Fits the dialog to its content; with centre, centres it over the main
    // window.
    void Resize(bool centre);

signals:
    void showInfo(bool bShow);

public slots:
    void done(int r) override;

protected slots:
    void infoButtonClicked();

protected:
    void showEvent(QShowEvent* e) override;

    QHBoxLayout* m_pMainLayout = nullptr;
    QVBoxLayout* m_pInfoLayout = nullptr;
    QPushButton* m_pInfoButton = nullptr;
    _QTextBrowser* m_pInfoBrowser = nullptr;
};

class HDRMessageBox : public QMessageBox {
    Q_OBJECT
public:
    // No yes button for an empty yes text; the no button is the default.
    HDRMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                  const QString& yesText, const QString& noText);

    bool YesClicked() const;
    void SetYesIsStandardButton();
    QAbstractButton* YesButton() const { return m_pYesButton; }
    QAbstractButton* NoButton() const { return m_pNoButton; }

public slots:
    int exec() override;

private:
    QAbstractButton* m_pYesButton = nullptr;
    QAbstractButton* m_pNoButton = nullptr;
};

class HDRInputDialog : public QInputDialog {
    Q_OBJECT
public:
    HDRInputDialog(QWidget* parent, const QString& title, const QString& label, const QString& text,
                   const QString& okText, const QString& cancelText);

public slots:
    int exec() override;
};

class HDRFileDialog : public QFileDialog {
    Q_OBJECT
public:
    HDRFileDialog(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                  QFileDialog::FileMode fileMode, QFileDialog::Option option);
};
