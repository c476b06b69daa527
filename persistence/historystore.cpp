/*
 * Keeps a numbered history of series and projects: one INI file per entry, for series with a
 * result also a PNG thumbnail of the same number, and an index file with the last number given
 * out. Creating an entry takes the next number, writes the files, then removes older duplicates
 * and trims both lists to their limits. A new number is above every listed one, so number order is
 * the order of creation. Listing always reads the folder again and leaves out entries whose
 * project or pictures are gone.
 */
#include "historystore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <new>

#include "blocks/MP_calc_zoom.h"

namespace {

// Stands for a missing day; real Julian day numbers of our time are near 2.46 million, so it sorts
// after them.
constexpr int kNoDay = 134217727;

// The cap keeps a damaged count from causing a huge loop. A negative count passes through and
// gives the callers' loops no rounds.
int BoundedImages(const QSettings& ini)
{
    const int n = ini.value("Images").toInt();
    return std::min(n, CHistoryStore::kMaxImages);
}

// Writer and readers must share this key form: 7 gives ImagePath_00007.
QString ImageKey(int k) { return QString("ImagePath_%1").arg(k, 5, 10, QChar('0')); }

bool RemoveInside(const QString& folder, const QString& path)
{
    // Only a plain file directly inside the history folder is deleted.
    const QFileInfo fi(path);
    // Both sides are made absolute and cleaned, so a trailing slash does not matter. The
    // comparison is of text only; links are not resolved.
    if (QDir::cleanPath(fi.absolutePath()) != QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) return false;
    return QFile::remove(path);
}

} // namespace

CHistoryStore::CHistoryStore(QString userFolder) : m_sUserFolder(std::move(userFolder)) {}

// The user folder must end in a slash, because the name is appended directly.
QString CHistoryStore::Path() const { return m_sUserFolder + "History/"; }

// The padding to nine digits must match the pattern in ListedNumbers, or entries would not be
// found again: 42 gives hist_000000042.ini.
QString CHistoryStore::EntryPath(int n) const { return Path() + QString("hist_%1.ini").arg(n, 9, 10, QChar('0')); }

QString CHistoryStore::ThumbnailPath(int n) const
{
    return Path() + QString("image_%1.png").arg(n, 9, 10, QChar('0'));
}

// A missing, unreadable or negative value counts as 0. Reading 64 bits lets an oversized value be
// cut to kMaxIndex before it is narrowed to int.
int CHistoryStore::Index() const
{
    bool ok = false;
    const qlonglong v = QSettings(Path() + "index.ini", QSettings::IniFormat).value("Index").toLongLong(&ok);
    if (!ok || v < 0) return 0;
    return int(std::min<qlonglong>(v, kMaxIndex));
}

void CHistoryStore::SetIndex(int n)
{
    QSettings ini(Path() + "index.ini", QSettings::IniFormat);
    ini.setValue("Index", n);
    ini.sync();
}

std::vector<int> CHistoryStore::ListedNumbers() const
{
    // Exactly nine digits, so the number is at most 999999999 and fits an int.
    static const QRegularExpression re("^hist_([0-9]{9})\\.ini$");
    std::vector<int> numbers;
    const QFileInfoList files = QDir(Path()).entryInfoList({"hist_*.ini"}, QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo& fi : files) {
        if (fi.isSymLink()) continue;
        const QRegularExpressionMatch m = re.match(fi.fileName());
        if (m.hasMatch()) numbers.push_back(m.captured(1).toInt());
    }
    // The order is relied upon: CreateEntry takes the last number as the largest, and Cleanup
    // removes from the front as the oldest.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Scales to about 50000 pixels with the aspect ratio kept: for 6000 x 4000, m is sqrt(480) = 21.9,
// giving 273 x 182. Smaller pictures are enlarged. A very thin strip can round down to 0 on one
// side, which CreateEntry checks for.
void CHistoryStore::ThumbnailSize(int w, int h, int* tw, int* th)
{
    const float m = std::sqrt(float(w) * float(h) / 50000.0f);
    if (tw) *tw = m > 0.0f ? int(float(w) / m) : 0;
    if (th) *th = m > 0.0f ? int(float(h) / m) : 0;
}

// Only the part after the last slash is rewritten, so a folder with hist_ in its name stays as it
// is: hist_000000012.ini becomes image_000000012.png.
QString CHistoryStore::ThumbnailPathOf(const QString& entryPath)
{
    const int slash = int(entryPath.lastIndexOf('/'));
    QString name = entryPath.mid(slash + 1);
    name.replace(".ini", ".png", Qt::CaseInsensitive);
    name.replace("hist_", "image_", Qt::CaseInsensitive);
    return entryPath.left(slash + 1) + name;
}

int CHistoryStore::CreateEntry(const SHistoryEntryData& data)
{
    if (!QDir().mkpath(Path())) return -1;
    const std::vector<int> listed = ListedNumbers();
    // The index remembers numbers whose entries were deleted, and the folder list covers a lost
    // index file; taking the larger keeps a new entry from overwriting an existing one.
    const int largest = std::max(Index(), listed.empty() ? 0 : listed.back());
    if (largest >= kMaxIndex) {
        std::cout << "HistoryCreateEntry: entry numbers exhausted" << std::endl;
        return -1;
    }
    const int n = largest + 1;
    // Stored before the entry is written, so a failure further on costs a number instead of having
    // it given out twice.
    SetIndex(n);
    {
        const QDate date = data.date.isValid() ? data.date : QDate::currentDate();
        const QTime time = data.time.isValid() ? data.time : QTime::currentTime();
        const QLocale locale = QLocale::system();
        QSettings ini(EntryPath(n), QSettings::IniFormat);
        ini.setValue("IsProject", data.isProject);
        if (data.isProject) ini.setValue("ProjectPath", data.projectPath);
        // Date and time are display text in the system's language; the Julian day below is the
        // form that can be compared.
        ini.setValue("Date", locale.toString(date, QLocale::LongFormat));
        ini.setValue("Time", locale.toString(time, QLocale::LongFormat));
        ini.setValue("NumberOfDay", int(date.toJulianDay()));
        // IsValid refuses an entry that lacks this key or holds another value.
        ini.setValue("ProductFamily", 0);
        if (data.seriesLoaded) {
            int k = 0;
            for (const QString& p : data.imagePaths) {
                if (k >= kMaxImages) break;
                ini.setValue(ImageKey(k++), p);
            }
            // Counts the paths really written, at most kMaxImages, so each number below it has its
            // key.
            ini.setValue("Images", k);
            if (data.hasMaster) {
                ini.setValue("CameraData", data.cameraData);
                ini.setValue("Width", data.width);
                ini.setValue("Height", data.height);
            }
        }
        ini.sync();
    }
    if (data.seriesLoaded && data.result && data.resultWidth > 0 && data.resultHeight > 0) {
        int tw = 0, th = 0;
        ThumbnailSize(data.resultWidth, data.resultHeight, &tw, &th);
        std::vector<uint16_t> thumb;
        bool allocated = tw > 0 && th > 0;
        if (allocated) {
            try {
                // Too little memory only costs the thumbnail; the entry is kept and its number
                // returned.
                thumb.assign(size_t(tw) * size_t(th) * 3, 0);
            } catch (const std::bad_alloc&) {
                allocated = false;
            }
        }
        if (allocated) {
            MP_MT_zoomPreviewPicture(data.result, thumb.data(), 0, 0, 0, 0, float(tw), float(th), float(tw),
                                     float(data.resultWidth), float(data.resultHeight), 0.0f, 0.0f,
                                     float(data.resultWidth), float(data.resultHeight));
            QImage image(tw, th, QImage::Format_RGB888);
            for (int y = 0; y < th; ++y) {
                // QImage may pad its lines, so each row is addressed by itself instead of copying
                // one block.
                uchar* line = image.scanLine(y);
                const uint16_t* src = thumb.data() + size_t(y) * tw * 3;
                // Keeps the high byte of each 16-bit sample: 65535 becomes 255 and 32768 becomes
                // 128.
                for (int i = 0; i < tw * 3; ++i) line[i] = uchar(src[i] >> 8);
            }
            // The file appears under its final name only on commit, so a failed write leaves no
            // partial PNG.
            QSaveFile file(ThumbnailPath(n));
            if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG"))
                file.commit();
            else
                file.cancelWriting();
        }
    }
    // Duplicates go first so that they do not take up places when Cleanup counts against the
    // limits.
    RemoveDoubleEntriesByIndex(n);
    Cleanup();
    return n;
}

// Removes the other entries that match entry k in kind, image count, project path and stored image
// paths. Paths are compared by position, so the same pictures in another order are a different
// series. Date, size and camera data play no part.
void CHistoryStore::RemoveDoubleEntriesByIndex(int k)
{
    const QSettings entry(EntryPath(k), QSettings::IniFormat);
    const bool project = entry.value("IsProject", false).toBool();
    const int images = entry.value("Images", 0).toInt();
    const QString projectPath = entry.value("ProjectPath").toString();
    QStringList paths;
    for (int p = 0; p < std::min(images, kMaxImages); ++p) paths << entry.value(ImageKey(p)).toString();
    for (int i : ListedNumbers()) {
        if (i == k) continue;
        const QString other = EntryPath(i);
        bool same = false;
        {
            const QSettings ini(other, QSettings::IniFormat);
            if (ini.value("IsProject", false).toBool() != project) continue;
            if (ini.value("Images", 0).toInt() != images) continue;
            if (ini.value("ProjectPath").toString() != projectPath) continue;
            same = true;
            for (int p = 0; p < paths.size() && same; ++p) same = ini.value(ImageKey(p)).toString() == paths[p];
        }
        // The duplicate's thumbnail goes with it: nothing else would ever
        // name it again, and every reopening of a series would leave one.
        if (same) {
            RemoveInside(Path(), other);
            RemoveInside(Path(), ThumbnailPath(i));
        }
    }
}

// Counts valid entries only, since CreateLists drops the rest; an entry whose pictures are missing
// neither uses up a place nor is removed here.
void CHistoryStore::Cleanup()
{
    const std::string rule(63, '-');
    std::cout << rule << "\nCleanupHistoryEntries" << std::endl;
    QStringList projects, series;
    CreateLists(&projects, &series, true, true);
    std::cout << "Project entries found: " << projects.size() << " - " << kMaxProjects << " allowed" << std::endl;
    std::cout << "Image entries found: " << series.size() << " - " << kMaxSeries << " allowed" << std::endl;
    auto trim = [this](const QStringList& list, int limit) {
        // The lists run from oldest to newest: 12 entries with a limit of 10 lose the first two.
        // The size is cast to int so that a list below the limit gives a negative bound and no
        // rounds.
        for (int i = 0; i < int(list.size()) - limit; ++i) {
            const QString thumb = ThumbnailPathOf(list[i]);
            std::cout << "Remove: " << list[i].toStdString() << std::endl;
            RemoveInside(Path(), list[i]);
            std::cout << "Remove: " << thumb.toStdString() << std::endl;
            RemoveInside(Path(), thumb);
        }
    };
    trim(projects, kMaxProjects);
    trim(series, kMaxSeries);
    std::cout << rule << std::endl;
}

// This takes index.ini as well, so numbering starts again at 1 once the folder is empty.
// Subfolders stay.
void CHistoryStore::ClearAll()
{
    const QDir dir(Path());
    const QFileInfoList files = dir.entryInfoList({"*.*"}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : files) QFile::remove(fi.filePath());  // a link goes as a link
}

// A project needs its project file to exist; a series needs every stored picture, so one moved
// picture invalidates the whole entry. A series with a count of 0 passes.
bool CHistoryStore::IsValid(const QString& entryPath)
{
    if (!QFileInfo(entryPath).isFile()) return false;
    const QSettings ini(entryPath, QSettings::IniFormat);
    if (!ini.contains("IsProject")) return false;
    const bool project = ini.value("IsProject").toBool();
    if (!ini.contains("ProductFamily")) return false;
    if (ini.value("ProductFamily").toInt() != 0) return false;
    if (project) return ini.contains("ProjectPath") && QFileInfo::exists(ini.value("ProjectPath").toString());
    if (!ini.contains("Images")) return false;
    const int images = BoundedImages(ini);
    for (int k = 0; k < images; ++k) {
        const QString key = ImageKey(k);
        if (!ini.contains(key) || !QFileInfo::exists(ini.value(key).toString())) return false;
    }
    return true;
}

bool CHistoryStore::IsProject(const QString& entryPath)
{
    return QSettings(entryPath, QSettings::IniFormat).value("IsProject", false).toBool();
}

// Either list may be null. A given list is cleared even when its kind is not wanted, and is filled
// from oldest to newest.
void CHistoryStore::CreateLists(QStringList* projects, QStringList* series, bool withProjects, bool withSeries,
                                const std::function<void(float)>& progress) const
{
    if (projects) projects->clear();
    if (series) series->clear();
    const std::vector<int> numbers = ListedNumbers();
    const int n = int(numbers.size());
    for (int i = 0; i < n; ++i) {
        const QString path = EntryPath(numbers[size_t(i)]);
        if (IsValid(path)) {
            const bool project = IsProject(path);
            if (project && withProjects && projects) projects->append(path);
            if (!project && withSeries && series) series->append(path);
        }
        // Reports after every 64 entries and after the last one: 130 entries report at 64, 128 and
        // 130. An empty folder gives no report at all.
        if (progress && (i + 1 == n || (i + 1) % 64 == 0)) progress(float(i + 1) / float(n));
    }
}

namespace HistoryEntry {

namespace {
// The fallback applies only when the key is missing; a number that is present but unreadable comes
// back as 0. The file is opened anew for each value.
template <typename T, typename F>
T Read(const QString& path, const char* key, T fallback, F convert)
{
    const QSettings ini(path, QSettings::IniFormat);
    return ini.contains(key) ? convert(ini.value(key)) : fallback;
}
int ToInt(const QVariant& v) { return v.toInt(); }
QString ToString(const QVariant& v) { return v.toString(); }
} // namespace

int JulianDay(const QString& path) { return Read(path, "NumberOfDay", kNoDay, ToInt); }
QString TimeDate(const QString& path)
{
    return Read(path, "Date", QString(), ToString) + ", " + Read(path, "Time", QString(), ToString);
}
QString ProjectPath(const QString& path) { return Read(path, "ProjectPath", QString(), ToString); }
QString CameraData(const QString& path) { return Read(path, "CameraData", QString(), ToString); }
int Width(const QString& path) { return Read(path, "Width", -1, ToInt); }
int Height(const QString& path) { return Read(path, "Height", -1, ToInt); }
// An entry without a count gives 1 here, while FilePaths gives an empty list for it.
int Images(const QString& path)
{
    return std::min(Read(path, "Images", 1, ToInt), CHistoryStore::kMaxImages);
}
int ProductFamily(const QString& path) { return Read(path, "ProductFamily", -1, ToInt); }
QStringList FilePaths(const QString& path)
{
    const QSettings ini(path, QSettings::IniFormat);
    QStringList list;
    const int images = BoundedImages(ini);
    // A missing key adds an empty string, so list positions still match the image numbers.
    for (int k = 0; k < images; ++k) list << ini.value(ImageKey(k)).toString();
    return list;
}

} // namespace HistoryEntry
