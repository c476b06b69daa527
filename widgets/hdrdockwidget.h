// Base of the application's docks: fixed width, a vertically scrolling
// content column, and a highlighted title that pushes the dock's help text
// into the info dock when the dock becomes the active one.
#pragma once

#include <QDockWidget>

class QScrollArea;
class QVBoxLayout;

class HDRDockWidget : public QDockWidget {
    Q_OBJECT
public:
    HDRDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // The dock's help text (HTML).
    virtual void GetInfoText(QString& text) = 0;
    void SetHighlighted(bool highlighted);
    // Puts the dock's help text into the info dock.
    void ShowInfoText();

protected:
    QString m_sTitle;
    QWidget* m_pContentWidget = nullptr;
    QScrollArea* m_pScrollArea = nullptr;
    QVBoxLayout* m_pContentLayout = nullptr;
};
