// One tile of the preset gallery: a group box titled with the preset's name,
// a live thumbnail of the current image processed with the preset, and a
// column of small command buttons (favourite, duplicate, reset, save, rename,
// delete, search tag, and two move buttons that stay hidden). The tile owns
// the preset and the per-user favourites list "favourites.ini"; the commands
// that change the gallery as a whole go to the presets dock as signals.
//
// GUI thread only.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QString>

class CPostProcessing;
class QPushButton;

// The tile's clickable picture. A click emits clicked() and then highlights
// the label (a highlighted label stays highlighted when clicked again); the
// highlight is a frame of the border width plus two pixels.
class _QPresetPreviewLabel : public QLabel {
    Q_OBJECT
public:
    explicit _QPresetPreviewLabel(QWidget* parent);

    void SetChecked(bool checked);
    bool IsChecked() const { return m_bChecked; }
    // Draws the frame of the given state without changing the state.
    void UpdateStyle(bool checked);

    bool m_bStaysChecked = true;
    // False: a click only emits clicked(), the label is never highlighted.
    bool m_bCheckable = true;
    int m_iBorderWidth = 3;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_bChecked = false;
};

class HDRPresetGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit HDRPresetGroupBox(QWidget* parent);
    ~HDRPresetGroupBox() override;

    // Binds the tile to a preset file: reads it, shows the buttons that
    // belong to its kind, its favourite mark and its title.
    void SetSettingsPath(const QString& path);
    void HideAllButtons();
    void UpdateMoveButtons(bool up, bool down);
    void SetReloadButtonEnabledState(bool enabled);
    void SetSaveButtonEnabledState(bool enabled);
    bool IsReloadButtonEnabled() const;
    void SetLabelHighlight(bool highlighted);
    bool IsLabelHighlighted() const;
    // Shows the preview result buffer's picture.
    void UpdateLabelPixmap();
    // Renders the thumbnail from the current series' preview image; nothing
    // without a series.
    void UpdatePostProcessingInternal();
    void ClearLabel();

    // "favourites.ini" in the per-user folder: one full preset path a line.
    static QString FavouritesFilePath();
    static bool IsInFavouritesList(const QString& path);
    static void HandleFavouritesList(bool add, const QString& path);
    void SetFavouriteIcon();

    _QPresetPreviewLabel* m_pLabel = nullptr;
    QPushButton* m_pFavouriteButton = nullptr;
    QPushButton* m_pRenameButton = nullptr;
    QPushButton* m_pReloadButton = nullptr;
    QPushButton* m_pSaveButton = nullptr;
    QPushButton* m_pTagButton = nullptr;
    QPushButton* m_pCopyButton = nullptr;
    QPushButton* m_pDeleteButton = nullptr;
    QPushButton* m_pMoveUpButton = nullptr;
    QPushButton* m_pMoveDownButton = nullptr;
    CPostProcessing* m_pPostProcessing = nullptr;
    bool m_bUserPreset = false;
    bool m_bCurrent = false;
    bool m_bPreviewDone = false;
    bool m_bVisible = true;
    bool m_bLoadFailed = false;

signals:
    void labelClicked(HDRPresetGroupBox* tile);
    void copyPresetClicked(HDRPresetGroupBox* tile, QString name);
    void favouritePresetClicked(HDRPresetGroupBox* tile);
    void deletePresetClicked(HDRPresetGroupBox* tile);
    void movePresetUpClicked(HDRPresetGroupBox* tile);
    void movePresetDownClicked(HDRPresetGroupBox* tile);

public slots:
    void labelClicked();
    void tagClicked();
    void renameClicked();
    void reloadButtonClicked();
    void reloadClicked(bool forceCurrent, bool ask);
    void saveClicked();
    void favouriteClicked();
    void copyClicked();
    void deleteClicked();
    void moveUpClicked();
    void moveDownClicked();

private:
    QPushButton* MakeButton(const char* icon, const char* tooltip);
    static void CountUse(const char* key);
};
