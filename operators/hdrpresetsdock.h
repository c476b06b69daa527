// The preset gallery of the post-processing step: one tile for every preset
// file of the installation, of the installed add-ons and of the user, each
// with a live thumbnail. Above the tiles: category filter buttons with
// counts, the gallery and combiner buttons, import and export, a search field
// and the list of search tags. A click on a tile makes its preset the main
// window's current post-processing (signal updatePostProcessing, connected
// to the parent's slot of the same signature).
//
// Thumbnails are rendered lazily on the GUI thread from a 20 ms timer, one or
// two per tick, the shown category first; the main window's computations
// pause the timer through HDRPresetTimerStopHelper.
//
// The operations are split by concern: hdrpresetsdock.cpp (tiles, layout,
// selection), _filters.cpp (categories, tags, search), _previews.cpp
// (thumbnails, stop guard), _commands.cpp (delete, move, favourite),
// _files.cpp (new preset files, copies, project keys).
//
// GUI thread only; there is exactly one instance (g_pHDRPresetsDockWidget).
#pragma once

#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVarLengthArray>
#include <QVector>

#include "hdrdockwidget.h"
#include "hdrpresetsdockstate.h"
#include "project.h"

class CPostProcessing;
class HDRPresetGroupBox;
class QGridLayout;
class QScrollArea;
namespace GUI {
class CComboBox;
class QLineEditExt;
}  // namespace GUI

// A category filter button: its category key and its text without count.
class _QPushButton : public QPushButton {
    Q_OBJECT
public:
    _QPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}
    QString m_strCategory;
    QString m_strBaseText;
};

class HDRPresetsDockWidget : public HDRDockWidget, public IProject {
    Q_OBJECT
public:
    HDRPresetsDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRPresetsDockWidget() override;

    // False when the installation holds no factory preset: the dock is then
    // empty and the program must not go on (the shell reports it and ends).
    bool HasFactoryPresets() const { return m_bHasFactoryPresets; }
    // The installation's factory preset folder (ends with "/").
    static QString FactoryPresetFolder();

    // ---- tiles, layout, selection ----
    HDRPresetGroupBox* CreateHDRPresetGroupBox(const QString& path);
    void ReLayout();
    int PresetCount() const { return m_PresetGroupBoxes.size(); }
    HDRPresetGroupBox* GetPresetGroupBox(unsigned index) const;
    int IndexOf(const HDRPresetGroupBox* tile) const;
    HDRPresetGroupBox* GetSelectedPresetGroupBox() const;
    void LabelClicked(HDRPresetGroupBox* tile);
    void SelectFirstVisiblePreset();
    void ScrollToActivePreset();
    void ScrollToEnd();
    void ScrollToStart();
    void ResetAllPresets();
    void SetAllGreyScale(float colour, float saturation);
    void SetAllStructureData(int type, float v0, float v1, float v2, float v3, float v4, bool show, int c0, int c1,
                             int c2, int c3);
    void SetAllFilmTypes(int type);
    void SetDynamicStyleSheets();
    QScrollArea* PresetScrollArea() const { return m_pPresetScrollArea; }
    QGridLayout* PresetGridLayout() const { return m_pPresetGridLayout; }

    // ---- categories, tags, search ----
    QWidget* CreateTitleWidget();
    _QPushButton* CreateCategoryButton(QWidget* parent, const QString& text, const QString& key, int height);
    void SelectFilterButton(int index);
    bool IsFilterButtonChecked(int index) const;
    void EnableFilterButtons();
    void UpdateFilterButtonsTexts();
    void FillFilterTagComboBoxFromPresets();
    void ClearSearchFilter();
    QString GetActiveCategoryName() const;
    QString GetCategoryName(int index) const;
    _QPushButton* FilterButton(int index) const;
    int FilterButtonCount() const { return m_FilterButtons.size(); }
    GUI::QLineEditExt* SearchLineEdit() const { return m_pSearchLineEdit; }
    GUI::CComboBox* FilterTagComboBox() const { return m_pFilterTagComboBox; }
    const QStringList& FilterTags() const { return m_FilterTags; }

    // ---- thumbnails ----
    void CreateAllPreviews(bool selectedFirst);
    void StopAllPreviews();
    void ClearAllPreviews();
    void SetAllPresetsCalculated();
    QTimer& PreviewTimer() { return m_PreviewTimer; }

    // ---- tile commands, files, project ----
    void UpdateAllMoveButtons();
    void GetInfoText(QString& text) override;
    QString UserPresetFolder() const;

    // ---- exchange: import check, import, export, gallery page ----
    // 0 importable, 1-3 a header key missing, 4 another family or a newer
    // version, 5 already present, 6 belongs to an add-on.
    int CheckSettingsImportable(QString const& path);
    // The presets folder of the settings, else the last dialog folder.
    static QString ExchangeStartFolder();
    // The proposed export file name: without path separators and leading
    // dots; "MyPreset" when nothing is left.
    static QString ExportFileName(const QString& displayName);
    // What the gallery page shows; the category and the file names are
    // already plain file names.
    struct SGalleryPage {
        QString versionName;
        QString versionPro;
        QString category;
        QString cameraModel;
        int isoSpeed = 0;
        QString date;
        QStringList files;
    };
    static QString GalleryPageText(const SGalleryPage& page);
    // A display name as a plain file name: no path separators, control or
    // reserved characters, no leading dots, at most 120 characters.
    static QString GallerySafeName(const QString& name);
    // Enables the gallery and combiner buttons (they need a series).
    void SetSeriesCommandsEnabled(bool enabled);
    QPushButton* GalleryButton() const { return m_pGalleryButton; }
    QPushButton* CombineButton() const { return m_pCombineButton; }
    void SaveProject(QSettings& settings, QString const& dataFolder) const override;
    void LoadProject(QSettings& settings, QString const& dataFolder) override;

    // Pending scroll positions from a project (-1: none).
    int m_iPendingScrollVer = -1;
    int m_iPendingScrollHor = -1;

signals:
    void updatePostProcessing(CPostProcessing* preset, HDRPresetGroupBox* tile);
    void updatePostProcessing(CPostProcessing* preset, HDRPresetGroupBox* tile, bool previewOnly);
    void combineClicked();

public slots:
    void createNewPresetFromFilePath(const QString& path);
    void labelClicked(HDRPresetGroupBox* tile);
    void resetLabelHighlights();
    void resetCalculatedStates();
    void filterButtonClicked();
    void setAllVisibleStates();
    void updateSearchFilterList();
    void filterTagComboBoxIndexChanged(int index);
    // One timer tick: renders up to two pending thumbnails.
    void createOnePreview();
    void deletePresetClicked(HDRPresetGroupBox* tile);
    void movePresetUpClicked(HDRPresetGroupBox* tile);
    void movePresetDownClicked(HDRPresetGroupBox* tile);
    void favouritePresetClicked(HDRPresetGroupBox* tile);
    void combineButtonClicked();
    QString createNewPresetFilePath();
    void copyPresetClicked(HDRPresetGroupBox* tile, QString name);
    void importButtonClicked();
    void exportButtonClicked();
    void galleryButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AddPresetFiles(const QString& folder, const QStringList& patterns);
    void MovePreset(HDRPresetGroupBox* tile, int step);
    // Makes a visible tile current after the current preset's tile went away.
    void KeepACurrentPreset();

    QWidget* m_pTitleWidget = nullptr;
    QVarLengthArray<_QPushButton*, 256> m_FilterButtons;
    QStringList m_FilterButtonTexts;
    GUI::CComboBox* m_pFilterTagComboBox = nullptr;
    GUI::QLineEditExt* m_pSearchLineEdit = nullptr;
    QStringList m_FilterTags;
    QPushButton* m_pGalleryButton = nullptr;
    QPushButton* m_pCombineButton = nullptr;
    QScrollArea* m_pPresetScrollArea = nullptr;
    QGridLayout* m_pPresetGridLayout = nullptr;
    QVector<HDRPresetGroupBox*> m_PresetGroupBoxes;
    QString m_strInfoText;
    bool m_bAutoSelect = true;
    QTimer m_PreviewTimer;
    int m_iPreviewBusy = 0;
    int m_iFavouriteButtonIndex = -1;
    bool m_bHasFactoryPresets = false;
};

// The one presets dock (null before it is built).
extern HDRPresetsDockWidget* g_pHDRPresetsDockWidget;
