// The read-only usage report: a 600 x 600 page of the usage counters, rebuilt
// from the counters at every opening, and an exit button. The window only
// reads the counters; opening or closing it changes neither them nor the
// statistics file.
#pragma once

#include "hdrdialogs.h"

class HDRStatistic;
class QPushButton;
class QTextBrowser;

class HDRStatisticWindow : public HDRInfoDialog {
    Q_OBJECT
public:
    // The window reads the given counters (not owned; they outlive it).
    HDRStatisticWindow(QWidget* parent, HDRStatistic* statistic);
    ~HDRStatisticWindow() override;

    QTextBrowser* TextBrowser() const { return m_pTextBrowser; }
    QPushButton* ExitButton() const { return m_pExitButton; }

public slots:
    // Ends the dialog without the help-pane bookkeeping of the base: this
    // window has no help pane.
    void done(int result) override;
    void exitClicked();

protected:
    // Rebuilds the page; the base's help pane and re-centring do not run.
    void showEvent(QShowEvent* event) override;

private:
    HDRStatistic* m_pStatistic = nullptr;
    QTextBrowser* m_pTextBrowser = nullptr;
    QPushButton* m_pExitButton = nullptr;
};
