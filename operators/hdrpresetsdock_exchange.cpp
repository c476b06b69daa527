// Preset exchange with other installations: the check of a foreign preset
// file, importing files into new user presets with a report, and exporting
// the highlighted preset as a user preset file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <array>
#include <iterator>

#include "QZ_Global.h"
#include "hdrdialogs.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"
#include "postprocessing_services.h"
#include "presetexchangeenvironment.h"
#include "presetheader.h"

namespace {
// A version as one number: major x 10,000,000 + minor x 100,000 + build,
// computed wide enough for every stored value, so a large major number can
// never wrap into an "older" version.
__int128 VersionNumber(const SPresetHeader& h)
{
    // The cast comes before each multiplication, so the products are already 128 bits wide.
    // Version 3, minor 2, build 15 becomes 30,200,015. The order is right while minor stays below
    // 100 and build below 100,000, because a minor of 100 weighs as much as one whole major.
    return __int128(h.iVersionMajor) * 10000000 + __int128(h.iVersionMinor) * 100000 + h.iVersionBuild;
}

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole text. Backslashes are not
// separators here, which is why the import converts them first.
QString FileNameOf(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }

bool Has(const QSettings& settings, EPresetHeaderKey key) { return settings.contains(kPresetHeaderKeys[key].name); }

// The keys the duplicate test compares, each read as the text it is (a
// missing one as empty text).
constexpr EPresetHeaderKey kIdentityKeys[] = {ePresetTimeStamp, ePresetDisplayName, ePresetCategory};
using SIdentity = std::array<QString, std::size(kIdentityKeys)>;

// The values are compared as text, not as numbers: time stamps "7" and "07" count as different.
SIdentity ReadIdentity(const QString& path)
{
    const QSettings settings(path, QSettings::IniFormat);
    SIdentity identity;
    for (std::size_t i = 0; i < identity.size(); ++i)
        identity[i] = settings.value(kPresetHeaderKeys[kIdentityKeys[i]].name).toString();
    return identity;
}

// All three texts must match for a duplicate; the same display name with another time stamp does
// not count. A folder that does not exist lists no files and gives false.
bool AnyDuplicate(const QString& folder, const QString& pattern, const SIdentity& candidate)
{
    bool found = false;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        if (ReadIdentity(dir.filePath(name)) == candidate) found = true;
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
    const QSettings settings(path, QSettings::IniFormat);
    // Each missing key replaces the finding before it.
    int code = 0;
    // A file without any of the three keys ends with 3. The import treats 1 to 3 alike, as faulty.
    if (!Has(settings, ePresetTimeStamp)) code = 1;
    if (!Has(settings, ePresetDisplayName)) code = 2;
    if (!Has(settings, ePresetCategory)) code = 3;

    // The version is judged only when all four version keys are present; a file lacking one of
    // them goes on to the remaining checks.
    if (Has(settings, ePresetVersionFamily) && Has(settings, ePresetVersionMajor) && Has(settings, ePresetVersionMinor) &&
        Has(settings, ePresetVersionBuild)) {
        SPresetHeader header;
        KeyTable::Read(settings, kPresetHeaderKeys, header);
        // Another family overrides a missing-key code, so such a file is reported as incompatible
        // rather than faulty.
        if (header.iVersionFamily != 0) code = 4;
        // A default-constructed header supplies the version to compare with. An equal version
        // passes; only a higher one is refused.
        if (VersionNumber(header) > VersionNumber(SPresetHeader())) return 4;
    }
    // Leaving here keeps incomplete files out of the duplicate test, where their missing keys
    // would be compared as empty texts.
    if (code != 0) return code;

    // This comes before the duplicate test, so an add-on preset that is also present gives 6, not
    // 5.
    if (path.contains("pp_va_")) return 6;

    const SIdentity candidate = ReadIdentity(path);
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
    // These values index the sections array, so its initialisers must keep the same order. It is
    // also the order of the report.
    enum { eImported, ePresent, eIncompatible, eFaulty, eAddon, eSectionCount };
    SSection sections[eSectionCount] = {
        {"<font color=\"#5fbf5f\">" + tr("Importierte Presets:")},
        {"<font color=\"#bf5f5f\">" + tr("Bereits vorhandene Presets:")},
        {"<font color=\"#bf5f5f\">" + tr("Inkompatible Presets:")},
        {"<font color=\"#bf5f5f\">" + tr("Fehlerhafte Presets:")},
        {"<font color=\"#bf5f5f\">" + tr("Zu Addons gehörende Presets:")},
    };
    // The report is rich text: an unescaped "<" in a file name would be read as markup.
    auto add = [&](int section, const QString& name) {
        sections[section].text += (section == eIncompatible ? "<br/> -  " : "<br/> - ") + name.toHtmlEscaped();
        ++sections[section].count;
    };

    IPostProcessingMainWindowService& main = PostProcessingServices::MainWindow();
    for (QString path : chosen) {
        path.replace('\\', '/');
        const QString name = FileNameOf(path);
        // The folders are read again for each chosen file, so copies made earlier in this loop
        // take part in the duplicate test.
        switch (CheckSettingsImportable(path)) {
        case 0: {
            // QFile::copy does not create folders, so the target folder has to exist first.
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
        // A blank line follows a section only if a later one has entries. With imported and faulty
        // files, the gap comes after the imported list and nothing trails the faulty one.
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
    // Separators go before the dots: "../../x" becomes "....x" and then "x". In the other order a
    // leading slash would shield the dots behind it.
    QString name = displayName;
    name.remove('/');
    name.remove('\\');
    while (name.startsWith('.')) name.remove(0, 1);
    return name.isEmpty() ? tr("MyPreset") : name;
}

void HDRPresetsDockWidget::exportButtonClicked()
{
    HDRPresetGroupBox* tile = nullptr;
    // The loop runs to the end, so the last highlighted tile would win; SaveProject picks its tile
    // the same way.
    for (HDRPresetGroupBox* t : m_PresetGroupBoxes)
        if (t->IsLabelHighlighted()) tile = t;
    if (!tile) return;
    CPostProcessing* preset = tile->m_pPostProcessing;
    const QString proposed = ExchangeStartFolder() + "/" + ExportFileName(preset->GetDisplayNameWithCategory());
    const QString path = GUI::GetSaveFileName(this, tr("Preset exportieren"), proposed, "ini (*.ini)");
    // An empty path means the dialog was cancelled; nothing is counted or written.
    if (path.isEmpty()) return;
    IPostProcessingMainWindowService& main = PostProcessingServices::MainWindow();
    if (main.HasStatistics()) main.HandleStatisticValue("m_iPresetsExported", 1);
    preset->ToSettings(path, true);
}

void HDRPresetsDockWidget::SetSeriesCommandsEnabled(bool enabled)
{
    // Either button may still be null, since both pointers start that way; the call then skips it.
    if (m_pGalleryButton) m_pGalleryButton->setEnabled(enabled);
    if (m_pCombineButton) m_pCombineButton->setEnabled(enabled);
}
