// The main window's add-on commands and the start-up load of the add-on table
// and the effect textures. The file work lives in the persistence library
// (addons.h, textureloader.h); here are the boxes, the dialogs and the order
// of the main window's start-up.
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <iostream>

#include "QZ_Global.h"
#include "hdrdialogs.h"
#include "hdrmainwindow.h"
#include "ppdockenvironment.h"
#include "InstallPaths.h"
#include "textureloader.h"

namespace {
const char* const kBoxStyle = "QPushButton{min-width:50px; min-height: 20px}";
}  // namespace

// What the post-processing dock reads of the add-on table while it is built.
struct HDRMainWindow::SAddonDockEnvironment : IPostProcessingDockEnvironment {
    // Keeps only the window pointer and passes each question on at the moment it is asked. The
    // window must therefore outlive this object, and a reloaded table shows through without a new
    // registration.
    explicit SAddonDockEnvironment(HDRMainWindow* w) : window(w) {}
    QString AddonGetXmlName(int i) const override { return window->AddonGetXmlName(i); }
    bool AddonIsValid(int i) const override { return window->AddonIsValid(i); }
    QString UserPath() const override { return window->UserFolder(); }
    HDRMainWindow* window;
    // Null until AddonLoadAllInformation stores here what Set returned, so that the earlier
    // environment can be put back on release.
    IPostProcessingDockEnvironment* previous = nullptr;
};

// Undoes the registration made in AddonLoadAllInformation. Because the pointer is cleared at the
// end, a second call returns at once, and a later load of the table may register a new
// environment.
void HDRMainWindow::ReleaseAddonDockEnvironment()
{
    if (!m_pAddonDockEnvironment) return;
    // The earlier environment comes back only while ours is still the current one; another one set
    // in the meantime stays in place. This has to precede the delete, or Get would go on handing
    // out a freed object.
    if (&PostProcessingDockEnvironment::Get() == m_pAddonDockEnvironment)
        PostProcessingDockEnvironment::Set(m_pAddonDockEnvironment->previous);
    delete m_pAddonDockEnvironment;
    m_pAddonDockEnvironment = nullptr;
}

// ---- the add-on table ---------------------------------------------------------------------------------------

void HDRMainWindow::AddonLoadToStructure(QString path, sAddon* record) { Addons::LoadToStructure(path, record); }

// The base textures' add-on comes with the installation: on a user's first
// start it is imported like any package, and from then on the add-on menu
// owns it (information, removal).
void HDRMainWindow::AddonInstallBase()
{
    const QString package = InstallPaths::folder("addons") + "/base_textures" + Addons::kPackageExtension;
    const Addons::SImportResult r = Addons::InstallOnce(m_sUserFolder, package);
    // Empty ends quietly, without a line in the log. Any other result than Imported is logged as
    // refused, and no box is shown for it.
    if (r.result == Addons::SImportResult::Empty) return;
    std::cout << "Installing Addon " << package.toStdString()
              << (r.result == Addons::SImportResult::Imported ? " -> imported" : " -> refused") << std::endl;
}

void HDRMainWindow::AddonCleanupFiles()
{
    // Both lists hold file names gathered since the start and feed the restart notes of
    // AddonInformationText. Emptying them here makes those notes disappear.
    m_lImportedAddons.clear();
    m_lRemovedAddons.clear();
    Addons::CleanupFiles(m_sUserFolder, std::cout);
}

// Has to run before the post-processing dock is built and before LoadAllTextures, since both go by
// m_Addons. A further call reads the table again but keeps the registered environment, which looks
// the table up through the window anyway.
void HDRMainWindow::AddonLoadAllInformation()
{
    Addons::LoadAllInformation(m_sUserFolder, m_Addons, std::cout);
    // The post-processing dock, built next, reads the valid add-ons' catalogues.
    if (!m_pAddonDockEnvironment) {
        m_pAddonDockEnvironment = new SAddonDockEnvironment(this);
        m_pAddonDockEnvironment->previous = PostProcessingDockEnvironment::Set(m_pAddonDockEnvironment);
    }
}

bool HDRMainWindow::AddonIsValid(int index) const
{
    // The range test comes first, so an index such as -1 or kMaxAddons gives false instead of
    // reading outside the table.
    return index >= 0 && index < Addons::kMaxAddons && m_Addons[size_t(index)].valid;
}

QString HDRMainWindow::AddonGetXmlName(int index) const
{
    // The valid flag is not consulted: an entry that is switched off still gives its name, so a
    // caller that cares must ask AddonIsValid as well. An index out of range gives a null string.
    return index >= 0 && index < Addons::kMaxAddons ? m_Addons[size_t(index)].ppxml : QString();
}

QString HDRMainWindow::AddonGetPresetPrefix(int index) const
{
    // Same bounds rule as AddonGetXmlName, and here too the valid flag is left to the caller.
    return index >= 0 && index < Addons::kMaxAddons ? m_Addons[size_t(index)].presets : QString();
}

// ---- boxes ----------------------------------------------------------------------------------------------------

QString HDRMainWindow::AddonProductName() const
{
    // The edition text is looked up in the translation context "Program", not in that of this
    // class; without a translation Qt returns the key itself.
    return QString("%1 %2").arg(ProductName(), QCoreApplication::translate("Program", "VERSION_PRO"));
}

// The box is modal, so the code after a call runs once the user has closed it. The icon is cast
// without a check and must be a value of QMessageBox::Icon. The text format is not set here, which
// is why infoAddonClicked builds its own box for marked-up text.
void HDRMainWindow::AddonMessage(int icon, const QString& title, const QString& text)
{
    HDRMessageBox box(this, QMessageBox::Icon(icon), title, text, QString(), tr("Ok"));
    box.setStyleSheet(kBoxStyle);
    box.exec();
}

// ---- import -----------------------------------------------------------------------------------------------------

void HDRMainWindow::importAddonClicked()
{
    QString start = pathfromFolderSettings("lastDialogPath");
    if (m_pOptionsWindow && !m_pOptionsWindow->GetPath(HDROptionsWindow::ePathResults).isEmpty())
        start = m_pOptionsWindow->GetPath(HDROptionsWindow::ePathPresets);
    const QString path = GUI::GetOpenFileName(this, tr("Addon importieren"), start,
                                              QString("quorbel Addon (*") + Addons::kPackageExtension + ")");
    // An empty path is turned away at the top of AddonImport, so it needs no test here.
    AddonImport(path);
}

// Every refusal listed in the switch leaves by its own return, so the success box and the entry in
// m_lImportedAddons belong to Imported alone. The table m_Addons is not read again here, hence the
// request to restart.
void HDRMainWindow::AddonImport(QString path)
{
    if (path.isEmpty()) return;
    const Addons::SImportResult r = Addons::Import(m_sUserFolder, path);
    switch (r.result) {
    case Addons::SImportResult::Empty:
        return;
    case Addons::SImportResult::Incompatible:
        AddonMessage(QMessageBox::Warning, tr("Warnung"),
                     tr("Dieses Addon ist nicht kompatibel zu") + " " + AddonProductName());
        return;
    case Addons::SImportResult::TooNew:
        AddonMessage(QMessageBox::Warning, tr("Warnung"),
                     tr("Dieses Addon benötigt mindestens die Programmversion") + " V" + r.neededVersion + "\r\n\r\n" +
                         tr("Ihre Programmversion ist") + " " + Addons::kProgramVersionText);
        return;
    case Addons::SImportResult::CopyFailed:
        // The files that are missing are named; the add-on is not announced
        // as imported.
        AddonMessage(QMessageBox::Warning, tr("Warnung"),
                     tr("Folgende Dateien des Addons konnten nicht kopiert werden:") + "\r\n\r\n" +
                         r.failed.join("\r\n"));
        return;
    case Addons::SImportResult::Imported:
        break;
    }
    AddonMessage(QMessageBox::Information, tr("Addon importiert"),
                 tr("Das Addon wurde erfolgtreich importiert.") + "\r\n\r\n\r\n" + tr("NEUSTART erforderlich:") +
                     "\r\n\r\n" +
                     tr("Um das Addon nutzen zu können, schließen Sie bitte das Programm und starten es erneut."));
    // Removing before appending keeps each name single: with "a" and "b" in the list, importing
    // "a" again leaves "b", "a".
    m_lImportedAddons.removeAll(r.packageFileName);
    m_lImportedAddons.append(r.packageFileName);
}

// ---- removal ----------------------------------------------------------------------------------------------------

void HDRMainWindow::removeAddonClicked()
{
    // Removal needs both a known entry in the loaded table and a package file in the user folder.
    // After a first import into an empty table it is therefore refused until the table has been
    // loaded again.
    if (Addons::KnownCount(m_Addons) == 0 || Addons::PackageFiles(m_sUserFolder).isEmpty()) {
        AddonMessage(QMessageBox::Warning, tr("Warnung"), tr("Es konnten keine importierten Addons gefunden werden."));
        return;
    }
    QString chosen = GUI::GetOpenFileName(this, tr("Addon entfernen"), m_sUserFolder + "Addons/",
                                          QString("quorbel Addon (*") + Addons::kPackageExtension + ")");
    if (chosen.isEmpty()) return;
    // With one kind of separator the search for the last slash covers both styles. A path without
    // any slash also works: lastIndexOf gives -1, and mid(0) returns the whole string.
    chosen.replace('\\', '/');
    // Only the bare name goes on to Remove, together with the user folder; the folder picked in
    // the dialog plays no part.
    const QString fileName = chosen.mid(chosen.lastIndexOf('/') + 1);

    HDRMessageBox ask(this, QMessageBox::Question, tr("Addon entfernen"),
                      fileName + "\r\n\r\n" + tr("Wollen Sie das Addon wirklich entfernen?"), tr("Ja"), tr("Nein"));
    ask.setStyleSheet(kBoxStyle);
    ask.exec();
    if (!ask.YesClicked()) return;

    if (!Addons::Remove(m_sUserFolder, fileName)) {
        // Without a usable index nothing was deleted: no success is claimed.
        AddonMessage(QMessageBox::Warning, tr("Warnung"),
                     fileName + "\r\n\r\n" +
                         tr("Für dieses Addon wurde keine gültige Indexdatei gefunden. Es wurde nichts entfernt."));
        return;
    }
    AddonMessage(QMessageBox::Information, tr("Addon entfernt"),
                 tr("Das Addon wurde erfolgtreich entfernt.") + "\r\n\r\n\r\n" + tr("NEUSTART erforderlich:") +
                     "\r\n\r\n" + tr("Diese Erweiterung wird mit dem nächsten Start der Hauptanwendung wirksam."));
    // The table still holds the removed add-on until the next load, so this list is what tells
    // AddonInformationText to show it as going away.
    m_lRemovedAddons.removeAll(fileName);
    m_lRemovedAddons.append(fileName);
}

// ---- information ------------------------------------------------------------------------------------------------

QString HDRMainWindow::AddonInformationText() const
{
    // The removed list needs no test here, because removeAddonClicked fills it only when the table
    // has a known entry, and it leaves the table as it is.
    if (Addons::KnownCount(m_Addons) == 0 && m_lImportedAddons.isEmpty())
        return tr("Es konnten keine importierten Addons gefunden werden.");
    QString text;
    for (const sAddon& a : m_Addons) {
        // Only a slot that is neither valid nor carries a state is passed over. An invalid entry
        // with a state is still listed, so the user learns why it is off.
        if (!a.valid && a.state == 0) continue;
        // Green needs valid and state 0. Invalid entries with state 0 are already skipped, so red
        // means a nonzero state: an entry with state 1 is red and names the required program
        // version, one with state 2 is red and reports changed files.
        text += (a.valid && a.state == 0) ? "<font color=\"#5fbf5f\">" : "<font color=\"#bf5f5f\">";
        // Names come from outside: shown as text, never as markup.
        text += tr("Addon") + " -> " + a.name.toHtmlEscaped() + " - ";
        if (a.state == 0)
            text += " " + tr("aktiv");
        else if (a.state == 1)
            text += " " + tr("deaktiviert") + " - " + tr("erfordert") + " " + AddonProductName().toHtmlEscaped() + " " +
                    Addons::kProgramVersionText;
        else
            text += " " + tr("deaktiviert") + " - " + tr("veränderte Dateien wurden festgestellt.");
        text += "</font><br/><br/>";
    }
    if (!m_lImportedAddons.isEmpty() || !m_lRemovedAddons.isEmpty()) {
        text += "<br/><font color=\"#bfbf5f\">" + tr("NEUSTART erforderlich") + "</font><br/><br/>";
        for (const QString& name : m_lImportedAddons)
            text += "<font color=\"#5fbf5f\">" + name.toHtmlEscaped() + " - " + tr("Aktivierung") + "</font><br/><br/>";
        for (const QString& name : m_lRemovedAddons)
            text +=
                "<font color=\"#bf5f5f\">" + name.toHtmlEscaped() + " - " + tr("Deaktivierung") + "</font><br/><br/>";
    }
    return text;
}

void HDRMainWindow::infoAddonClicked()
{
    HDRMessageBox box(this, QMessageBox::Information, tr("Addon Information"), AddonInformationText(), QString(),
                      tr("Ok"));
    // The text carries font and br tags, so the format is set outright instead of being left to
    // detection. This is also why the names in it have to be escaped.
    box.setTextFormat(Qt::RichText);
    box.setStyleSheet(kBoxStyle);
    box.exec();
}

// ---- effect textures ----------------------------------------------------------------------------------------

namespace {
TextureLoader::SFolders TextureFolders(const QString& userFolder)
{
    // The structure is filled by position: first the user's add-on textures, then the installed
    // ones. The user folder must already end in a slash, while InstallPaths::folder gets one added
    // here.
    return {userFolder + "Addons/textures/", InstallPaths::folder("textures") + "/"};
}
}  // namespace

void HDRMainWindow::LoadTexture(QString name, int slot, int width, int height, int bytesPerPixel, int type,
                                int convert)
{
    TextureLoader::LoadTexture(TextureFolders(m_sUserFolder), name, slot, width, height, bytesPerPixel, type,
                               convert);
}

void HDRMainWindow::LoadAllTextures()
{
    // The empty braces set every group to false; without them the flags would start with undefined
    // values.
    std::array<bool, TextureSlots::kGroupCount> groups{};
    for (const sAddon& a : m_Addons) {
        if (!a.valid) continue;
        // The flags gather over all valid add-ons: if one brings textures_2d and the next only
        // textures_li, both groups end up true. A plain assignment would let the later add-on wipe
        // out the earlier one.
        groups[TextureSlots::k2d] = groups[TextureSlots::k2d] || a.textures_2d;
        groups[TextureSlots::kCd0] = groups[TextureSlots::kCd0] || a.textures_cd0;
        groups[TextureSlots::kCd2] = groups[TextureSlots::kCd2] || a.textures_cd2;
        groups[TextureSlots::kAn] = groups[TextureSlots::kAn] || a.textures_an;
        groups[TextureSlots::kNat] = groups[TextureSlots::kNat] || a.textures_nat;
        groups[TextureSlots::kLi] = groups[TextureSlots::kLi] || a.textures_li;
    }
    // Offered, not read: the window comes up without reading hundreds of MB
    // of textures, and each is read when an effect first asks for it.
    TextureLoader::OfferAllTextures(TextureFolders(m_sUserFolder), groups, std::cout);
}

void HDRMainWindow::FreeAllTextures() { TextureLoader::FreeAllTextures(std::cout); }
