// The three list widgets of the post-processing dock: the filter stack
// (`_QListWidget`, reorderable, with its context menu), the tone-mapping
// catalogue list and the post-processing catalogue list with its filter menu.
// Context entries only emit signals; the dock connects them to its hidden
// switch buttons and slots.
#pragma once

#include <QListWidget>
#include <QVarLengthArray>

class QAction;
class HDRPostProcessingDockWidget;

class _QListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit _QListWidget(QWidget* parent);

    QAction* m_pActivateAct;
    QAction* m_pDeactivateAct;
    QAction* m_pFilterAllActivateAct;
    QAction* m_pFilterAllToggleAct;
    QAction* m_pFilterAllSingleAct;
    QAction* m_pFilterAllDeactivateAct;
    QAction* m_pCopyAct;
    QAction* m_pResetAct;
    QAction* m_pTopAct;
    QAction* m_pBottomAct;
    QAction* m_pRemoveAct;
    QAction* m_pRemoveAllAct;
    QListWidgetItem* m_pContextItem = nullptr;

    // After a reorder entry i holds the row that the item now in row i had before.
    static QVarLengthArray<unsigned int, 256> OldIndexList;

    // Moves the item to the first (top) or last row as the context entries do.
    void MoveItem(QListWidgetItem* item, bool top);
    // Records the rows of the current items (before a move).
    void RememberOrder();
    // Rebuilds OldIndexList from the remembered rows; emits orderChanged()
    // when some row holds another item than before.
    void FinishReorder();

signals:
    void orderChanged();
    void contextFilterAllActivate();
    void contextFilterAllToggle();
    void contextFilterAllSingle();
    void contextFilterAllDeactivate();
    void itemContextCopyClicked(QListWidgetItem* item);
    void itemContextResetClicked(QListWidgetItem* item);
    void itemContextRemoveClicked(QListWidgetItem* item);
    void itemContextRemoveAllClicked();

public slots:
    void contextClick();

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QList<QListWidgetItem*> m_lRemembered;
};

class HDRTonemappingListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit HDRTonemappingListWidget(QWidget* parent);

    QAction* m_pAddAct;
    QListWidgetItem* m_pContextItem = nullptr;

signals:
    void contextItemAdd(QListWidgetItem* item);

public slots:
    virtual void contextClick();

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
};

class HDRPostProcessListWidget : public HDRTonemappingListWidget {
    Q_OBJECT
public:
    explicit HDRPostProcessListWidget(HDRPostProcessingDockWidget* dock);

    QAction* m_pFilterAllAct;
    QAction* m_pFilterEnhanceAct;
    QAction* m_pFilterGeometryAct;
    QAction* m_pFilterExposureAct;
    QAction* m_pFilterColorizeAct;
    QAction* m_pFilterSmoothAct;
    QAction* m_pFilterArtisticAct;
    QAction* m_pFilterPanoramaAct;
    QAction* m_pFilterNoneAct;
    HDRPostProcessingDockWidget* m_pDock;

signals:
    void contextFilterAll();
    void contextFilterEnhance();
    void contextFilterGeometry();
    void contextFilterExposure();
    void contextFilterColorize();
    void contextFilterSmooth();
    void contextFilterArtistic();
    void contextFilterPanorama();
    void contextFilterNone();

public slots:
    void contextClick() override;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
};
