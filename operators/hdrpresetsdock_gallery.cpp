// The gallery page: the current image rendered with every preset the gallery
// shows, each saved as a JPEG picture, and an HTML page that arranges them in
// rows of four and opens in the browser. Every name that ends up in a file
// path comes from display names the user can type, so each is made a plain
// file name and every resolved path is checked to lie inside the run folder;
// every text on the page is HTML-escaped and every link percent-encoded.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QTime>
#include <QUrl>

#include "QZ_Global.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "hdrdialogs.h"
#include "hdrpresetgroupbox.h"
#include "hdrpresetsdock.h"
#include "postprocessing.h"
#include "presetexchangeenvironment.h"

namespace {
// Limit in UTF-16 units for one name, before the number prefix and the extension are added.
constexpr int kMaxNameLength = 120;

// A path inside `root` after cleaning, never root itself.
bool IsInside(const QString& path, const QString& root)
{
    // Cleaning resolves ".." in the text of the path alone, so a file that does not exist yet can
    // be tested.
    const QString cleanRoot = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The added slash makes the comparison end at a folder border: "/a/run2/x" does not count as
    // inside "/a/run".
    return cleanPath.startsWith(cleanRoot + "/");
}

// The picture's path below the page: each segment percent-encoded.
QString EncodedLink(const QString& relative)
{
    // Split first, because encoding the whole path would turn its slashes into %2F.
    // "images/Natürlich/001_a b.jpg" becomes "images/Nat%C3%BCrlich/001_a%20b.jpg".
    QStringList parts = relative.split('/');
    for (QString& p : parts) p = QString::fromLatin1(QUrl::toPercentEncoding(p));
    return parts.join('/');
}
}  // namespace

// Turns a display text into a single file name without separators: "../My: Sky." becomes "My Sky".
// The result can be empty, for example for "..", so callers supply a fallback.
QString HDRPresetsDockWidget::GallerySafeName(const QString& name)
{
    static const QString reserved = QStringLiteral("/\\<>:\"|?*");
    QString out;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || reserved.contains(c)) continue;
        out += c;
    }
    out = out.trimmed();
    while (out.startsWith('.')) out.remove(0, 1);
    // Cutting can leave a dot or space at the end, so the trailing ones are removed after this
    // step and not before.
    if (out.size() > kMaxNameLength) out.truncate(kMaxNameLength);
    while (out.endsWith('.') || out.endsWith(' ')) out.chop(1);
    return out;
}

QString HDRPresetsDockWidget::GalleryPageText(const SGalleryPage& page)
{
    // The two-argument form of arg replaces both markers in one pass, so a "%2" inside the version
    // name is not taken for a marker.
    const QString title = QString("%1 %2").arg(page.versionName, page.versionPro).toHtmlEscaped();
    const QString gallery = tr("Gallery").toHtmlEscaped();
    const QString imagePart = "images/" + page.category + "/";
    QString text;
    QTextStream s(&text);
    s << "<!DOCTYPE html>\n";
    s << "    <html>\n";
    s << "    <head>\n";
    s << "        <meta charset=\"utf-8\">\n";
    s << "        <title>" << title << " - " << gallery << "</title>\n";
    s << "    </head>\n";
    s << "\n";
    s << "    <h1 align=\"center\">" << title << " - " << gallery << " '" << page.category.toHtmlEscaped() << "'"
      << "</h1>\n";
    s << "    <hr>\n";
    s << "\n";
    // The camera line appears if the model has at least two characters or the ISO value is above
    // 0, and the dash only if both hold.
    const bool model = page.cameraModel.size() >= 2;
    const bool iso = page.isoSpeed > 0;
    if (model || iso) {
        s << "    <p align=\"center\">" << tr("Kamera").toHtmlEscaped() << ": ";
        if (model) s << page.cameraModel.toHtmlEscaped();
        if (model && iso) s << " - ";
        if (iso) s << tr("ISO").toHtmlEscaped() << " " << page.isoSpeed;
        s << "</p>\n";
        s << "\n";
    }
    s << "    <body bgcolor=\"#bebebe\">\n";
    for (int i = 0; i < page.files.size(); ++i) {
        // Opens a new table for every fourth picture; the matching close below also fires on the
        // last one. Six files give one table with pictures 0 to 3 and one with 4 and 5, and an
        // empty list gives no table.
        if (i % 4 == 0) {
            if (i > 0) s << "\n";
            s << "        <table border=\"2\" bordercolor=\"#2e2e2e\" cellspacing=\"4\" align=\"center\">\n";
            s << "            <tr>\n";
        }
        const QString& file = page.files[i];
        const QString link = EncodedLink(imagePart + file).toHtmlEscaped();
        // Cuts the four-character number prefix and ".jpg": "001_Sky.jpg" has 11 characters, so 3
        // are taken from position 4, which gives "Sky".
        const QString caption = file.mid(4, file.size() - 8).toHtmlEscaped();
        s << "                <td align=\"center\">" << "<a href=\"" << link << "\">" << "<img border=\"0\" src=\""
          << link << "\" alt=\"" << file.toHtmlEscaped() << "\" width=\"400\">" << "</a>\n";
        s << "                    <br/> <a href=\"" << link << "\">" << caption << "</a>\n";
        s << "                </td>\n";
        if (i % 4 == 3 || i == page.files.size() - 1) {
            s << "            </tr>\n";
            s << "        </table>\n";
        }
    }
    s << "    </body>\n";
    s << "\n";
    s << "    <hr>\n";
    s << "    <p align=\"center\">" << tr("created with").toHtmlEscaped() << " " << title << " " << "V4.41.02511"
      << " - " << page.date.toHtmlEscaped() << "</p>\n";
    s << "\n";
    s << "</html>\n";
    s.flush();
    return text;
}

// Selects each visible tile in turn, saves the result, and then writes the page from the list of
// saved names. Afterwards it restores the earlier selection and restarts the thumbnails.
void HDRPresetsDockWidget::galleryButtonClicked()
{
    IPresetExchangeEnvironment& env = PresetExchangeEnvironment::Get();
    // Without a series there is no picture to render.
    if (!env.HasSeries()) return;
    const QString folder = GUI::GetExistingDirectory(this, tr("Speicherpfad auswählen"), env.LastDialogPath());
    if (folder.isEmpty()) return;

    const QDate today = QDate::currentDate();
    // Date and time in the name keep runs apart; the colons of the time are removed, so 14:05:09
    // becomes 140509.
    QString runName = env.VersionName() + " Gallery " +
                      QString::asprintf("%04d%02d%02d", today.year(), today.month(), today.day()) + "_" +
                      QTime::currentTime().toString(Qt::TextDate).remove(':');
    runName = GallerySafeName(runName);
    if (runName.isEmpty()) runName = "Gallery";

    // Events are processed between the pictures, so a running preview timer could start thumbnail
    // renderings in the middle of the run. CreateAllPreviews starts it again at the end.
    StopAllPreviews();
    MP_UI_SetShowPreviewGenerationMode(2);
    // Clears an earlier key press, which the loop would otherwise take for a request to cancel.
    MP_UI_SetKeyPressedMode(0);

    HDRPresetGroupBox* highlighted = nullptr;
    int visibleCount = 0;
    for (HDRPresetGroupBox* tile : m_PresetGroupBoxes) {
        if (tile->IsLabelHighlighted()) highlighted = tile;
        if (tile->m_bVisible) ++visibleCount;
    }

    QString category = GallerySafeName(GetActiveCategoryName());
    if (category.size() < 2) category = "gallery";
    const QString runFolder = folder + "/" + runName;
    const QString imageFolder = runFolder + "/images/" + category + "/";
    // Creates the run folder along with the image folder, so the page can be written there later.
    QDir().mkpath(imageFolder);

    QStringList files;
    auto savePicture = [&](const QString& file, unsigned short* buffer, int width, int height) {
        const QString path = imageFolder + file;
        if (!IsInside(path, runFolder)) return;
        // Reached only by names that passed the path check; the page is built from this list.
        files << file;
        if (buffer) env.SaveImage(path, buffer, width, height);
    };

    int w = 0;
    int h = 0;
    unsigned short* hdr = env.HDRBuffer(w, h);
    savePicture("000_" + GallerySafeName(tr("HDR Ergebnis")) + ".jpg", hdr, w, h);
    MP_UI_SetPreviewGenerationProgressTime(0.0f);
    const double start = MP_UI_GetActualTime();
    double paused = 0.0;
    int number = 0;
    // Iterates over a copy of the list, because the events processed inside the loop may change
    // the member while it runs.
    const QVector<HDRPresetGroupBox*> tiles = m_PresetGroupBoxes;
    for (HDRPresetGroupBox* tile : tiles) {
        if (!tile->m_bVisible) continue;
        // Uses the count before the increment, so four visible tiles report 0, 0.25, 0.5 and 0.75.
        MP_UI_SetPreviewGenerationProgress(visibleCount > 0 ? float(number) / float(visibleCount) : 0.0f);
        ++number;
        // The tile has to be selected before the result buffer is fetched below, or the picture
        // would not belong to the name it is saved under.
        LabelClicked(tile);
        ScrollToActivePreset();
        QString name = GallerySafeName(tile->m_pPostProcessing->GetDisplayNameWithCategory());
        if (name.isEmpty()) name = "Preset";
        unsigned short* result = env.ResultBuffer(w, h);
        // The number keeps two presets with the same name apart. Only the number goes through
        // asprintf, so a percent sign in a preset name is not read as a format.
        savePicture(QString::asprintf("%03d_", number) + name + ".jpg", result, w, h);
        env.ProcessEvents();
        MP_UI_SetPreviewGenerationProgressTime(float(MP_UI_CalcTimeDifference(start) - paused));
        if (MP_UI_GetKeyPressedMode() != 0) {
            const double asked = MP_UI_GetActualTime();
            MP_UI_SetShowPreviewGenerationMode(0);
            HDRMessageBox box(this, QMessageBox::Question, tr("Berechnung abbrechen?"),
                              tr("Soll die Berechnung der Galerie wirklich abgebrochen werden?"), tr("Ja"), tr("Nein"));
            box.setStyleSheet("QPushButton{min-width:50px; min-height: 20px}");
            GUI::HasModalAnswer() ? GUI::AnswerModal(&box) : box.exec();
            // Stops rendering only; the page is still written with the pictures saved so far.
            if (box.YesClicked()) break;
            MP_UI_SetKeyPressedMode(0);
            MP_UI_SetShowPreviewGenerationMode(2);
            // Time spent in the question is subtracted from the displayed time: 30 seconds since
            // the start with 8 in the dialog show as 22.
            paused += MP_UI_CalcTimeDifference(asked);
        }
    }

    MP_UI_SetShowPreviewGenerationMode(0);
    // The tile may have left the gallery during the run, so it is looked up before it is selected
    // again.
    if (highlighted && m_PresetGroupBoxes.contains(highlighted)) {
        LabelClicked(highlighted);
        ScrollToActivePreset();
    }
    CreateAllPreviews(true);

    SGalleryPage page;
    page.versionName = env.VersionName();
    page.versionPro = env.VersionPro();
    page.category = category;
    page.cameraModel = env.CameraModel();
    page.isoSpeed = env.IsoSpeed();
    page.date = QDate::currentDate().toString(Qt::TextDate);
    page.files = files;
    const QString pagePath = runFolder + "/" + category + ".html";
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves no half-finished page.
    QSaveFile out(pagePath);
    bool written = IsInside(pagePath, folder) && out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (written) {
        out.write(GalleryPageText(page).toUtf8());
        written = out.commit();
    }
    if (!written) {
        HDRMessageBox box(this, QMessageBox::Warning, tr("Galerie"),
                          tr("Die Galerieseite konnte nicht geschrieben werden:") + "<br/>" + pagePath.toHtmlEscaped(),
                          QString(), tr("Ok"));
        GUI::HasModalAnswer() ? GUI::AnswerModal(&box) : box.exec();
        return;
    }
    GUI::OpenExternalUrl(QUrl::fromLocalFile(pagePath));
}
