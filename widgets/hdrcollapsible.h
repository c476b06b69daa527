// A group box with a clickable header that opens and collapses the group:
// listed widgets are shown and hidden with it, listed layouts lose their
// margins while it is collapsed, and an arrow shows the state (in its
// "changed" form while the group is marked modified).
#pragma once

#include <QGroupBox>
#include <QMargins>
#include <QPointer>
#include <QVarLengthArray>

class QHBoxLayout;
class QLabel;
class QLayout;
class QVBoxLayout;

class HDRCollapsibleHeader : public QWidget {
    Q_OBJECT
public:
    explicit HDRCollapsibleHeader(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class HDRCollapsible : public QGroupBox {
    Q_OBJECT
public:
    explicit HDRCollapsible(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    void SetHeader(const QString& text);
    void AddWidget(QWidget* widget, bool addToLayout, bool hideWithGroup);
    void AddWidgetToHideList(QWidget* widget);
    // With zeroMargins, the layout's current margins are restored on opening
    // and zeroed while the group is collapsed.
    void InsertLayout(QLayout* layout, bool zeroMargins);
    void Collapse(bool open);
    bool IsOpened() const { return m_bOpened; }
    void SetModified(bool modified);
    bool IsModified() const { return m_bModified; }
    void SetIcon();
    void updateContentsMargins();
    void EnableCollapse(bool enable);
    bool IsCollapseEnabled() const { return m_bCollapseEnabled; }
    // The theme icon name that the arrow shows.
    QString ArrowIconName() const;

signals:
    void collapse();

public slots:
    void collapseClicked();

private:
    void SetTitleStyle();

    QVBoxLayout* m_pMainLayout = nullptr;
    HDRCollapsibleHeader* m_pHeader = nullptr;
    QLabel* m_pTitleLabel = nullptr;
    QLabel* m_pArrowLabel = nullptr;
    bool m_bOpened = true;
    bool m_bModified = false;
    bool m_bCollapseEnabled = true;
    bool m_bRememberedOpen = true;
    // Guarded: a listed widget or layout may be deleted before the group.
    QVarLengthArray<QPointer<QWidget>, 256> m_HideList;
    QVarLengthArray<QPointer<QLayout>, 256> m_MarginLayouts;
    QVarLengthArray<QMargins, 256> m_Margins;
};
