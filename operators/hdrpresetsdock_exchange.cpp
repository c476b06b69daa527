// Preset exchange with other installations: the check of a foreign preset
// file, importing files into new user presets with a report, and exporting
// the highlighted preset as a user preset file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "QZ_Global.h"
#include "hdrdialogs.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"
#include "postprocessing_services.h"
#include "presetexchangeenvironment.h"

namespace {
// The program's own preset version: 4.41, build 2511.
constexpr qint64 kOwnVersion = 44102511;

QString FileNameOf(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }

// The header keys compared by the duplicate test, each read as text.
struct SHeader {
    QString stamp;
    QString name;
    QString category;
    bool operator==(const SHeader& o) const = default;
};

SHeader ReadHeader(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    return {settings.value("TimeStamp").toString(), settings.value("DisplayName").toString(),
            settings.value("Category").toString()};
}

bool AnyDuplicate(const QString& folder, const QString& pattern, const SHeader& candidate)
{
    bool found = false;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        if (ReadHeader(dir.filePath(name)) == candidate) found = true;
    return found;
}
}  // namespace

QString HDRPresetsDockWidget::ExchangeStartFolder()
{
    IPresetExchangeEnvironment& env = PresetExchangeEnvironment::Get();
    const QString presets = env.PresetsFolder();
    return presets.isEmpty() ? env.LastDialogPath() : presets;
}

int HDRPresetsDockWidget::CheckSettingsImportable(QString const& path)
{
    QSettings settings(path, QSettings::IniFormat);
    int code = settings.contains("TimeStamp") ? 0 : 1;
    if (!settings.contains("DisplayName")) code = 2;
    if (!settings.contains("Category")) code = 3;

    if (settings.contains("VersionFamily") && settings.contains("VersionMajor") && settings.contains("VersionMinor") &&
        settings.contains("VersionBuild")) {
        // Computed wide enough for every stored value, so a large major
        // number can never wrap into an "older" version.
        const __int128 major = settings.value("VersionMajor").toLongLong();
        const __int128 minor = settings.value("VersionMinor").toLongLong();
        const __int128 build = settings.value("VersionBuild").toLongLong();
        if (settings.value("VersionFamily").toLongLong() != 0) code = 4;
        const __int128 version = major * 10000000 + minor * 100000 + build;
        if (version > kOwnVersion) return 4;
    }
    if (code != 0) return code;

    if (path.contains("pp_va_")) return 6;

    const SHeader candidate = ReadHeader(path);
    if (AnyDuplicate(FactoryPresetFolder(), "pp_v3_*.ini", candidate)) code = 5;
    if (AnyDuplicate(UserPresetFolder(), "pp_vu_*.ini", candidate)) code = 5;
    return code;
}

void HDRPresetsDockWidget::importButtonClicked()
{
    const QStringList chosen =
        GUI::GetOpenFileNames(this, tr("Presets importieren"), ExchangeStartFolder(), "ini (*.ini)");
    if (chosen.isEmpty()) return;

    struct SSection {
        QString text;
        int count = 0;
    };
    enum { eImported, ePresent, eIncompatible, eFaulty, eAddon, eSectionCount };
    SSection sections[eSectionCount] = {
        {"<font color=\"#5fbf5f\">" + tr("Importierte Presets:")},
        {"<font color=\"#bf5f5f\">" + tr("Bereits vorhandene Presets:")},
        {"<font color=\"#bf5f5f\">" + tr("Inkompatible Presets:")},
        {"<font color=\"#bf5f5f\">" + tr("Fehlerhafte Presets:")},
        {"<font color=\"#bf5f5f\">" + tr("Zu Addons gehörende Presets:")},
    };
    auto add = [&](int section, const QString& name) {
        sections[section].text += (section == eIncompatible ? "<br/> -  " : "<br/> - ") + name.toHtmlEscaped();
        ++sections[section].count;
    };

    IPostProcessingMainWindowService& main = PostProcessingServices::MainWindow();
    for (QString path : chosen) {
        path.replace('\\', '/');
        const QString name = FileNameOf(path);
        switch (CheckSettingsImportable(path)) {
        case 0: {
            QDir().mkpath(UserPresetFolder());
            const QString target = createNewPresetFilePath();
            // A copy that failed leaves no file for a tile: it is reported
            // as faulty and not counted.
            if (!QFile::copy(path, target)) {
                add(eFaulty, name);
                break;
            }
            if (main.HasStatistics()) main.HandleStatisticValue("m_iPresetsImported", 1);
            createNewPresetFromFilePath(target);
            add(eImported, name);
            break;
        }
        case 4: add(eIncompatible, name); break;
        case 5: add(ePresent, name); break;
        case 6: add(eAddon, name); break;
        default: add(eFaulty, name); break;
        }
    }

    QString message;
    for (int i = 0; i < eSectionCount; ++i) {
        if (sections[i].count == 0) continue;
        message += sections[i].text + "</font>";
        for (int k = i + 1; k < eSectionCount; ++k)
            if (sections[k].count > 0) {
                message += "<br/><br/>";
                break;
            }
    }
    FillFilterTagComboBoxFromPresets();
    HDRMessageBox box(this, QMessageBox::Information, tr("Preset Import Messagetitle"), message, QString(), tr("Ok"));
    GUI::HasModalAnswer() ? GUI::AnswerModal(&box) : box.exec();
}

QString HDRPresetsDockWidget::ExportFileName(const QString& displayName)
{
    QString name = displayName;
    name.remove('/');
    name.remove('\\');
    while (name.startsWith('.')) name.remove(0, 1);
    return name.isEmpty() ? tr("MyPreset") : name;
}

void HDRPresetsDockWidget::exportButtonClicked()
{
    HDRPresetGroupBox* tile = nullptr;
    for (HDRPresetGroupBox* t : m_PresetGroupBoxes)
        if (t->IsLabelHighlighted()) tile = t;
    if (!tile) return;
    CPostProcessing* preset = tile->m_pPostProcessing;
    const QString proposed = ExchangeStartFolder() + "/" + ExportFileName(preset->GetDisplayNameWithCategory());
    const QString path = GUI::GetSaveFileName(this, tr("Preset exportieren"), proposed, "ini (*.ini)");
    if (path.isEmpty()) return;
    IPostProcessingMainWindowService& main = PostProcessingServices::MainWindow();
    if (main.HasStatistics()) main.HandleStatisticValue("m_iPresetsExported", 1);
    preset->ToSettings(path, true);
}

void HDRPresetsDockWidget::SetSeriesCommandsEnabled(bool enabled)
{
    if (m_pGalleryButton) m_pGalleryButton->setEnabled(enabled);
    if (m_pCombineButton) m_pCombineButton->setEnabled(enabled);
}
