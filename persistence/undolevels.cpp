/*
 * Prepares the thumbnail files of an undo level, checks and deletes level folders, and works out
 * how many levels the count and disk limits allow. ComposeCanvas fits and centres the picture; its
 * canvas goes straight to WritePng, and through RawThumbnail to WriteRawThumbnail, so it has to be
 * composed first. Deleting a level closes the gap in the numbering, because a level is found by
 * its index alone. The automatic deletion measures the disk afresh in each round through
 * MeasureDisk, whose figures an injected meter can replace; that meter is the state shared between
 * calls.
 */
#include "undolevels.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>

#include <sys/statvfs.h>

#include <cmath>
#include <new>

#include "blocks/MP_calc_zoom.h"
#include "projectfile.h"
#include "projectfolders.h"

namespace UndoLevels {

namespace {

// A function-local static, built on first use and kept for the whole run. An empty meter means
// that the real disk is measured.
DiskMeter& InjectedMeter()
{
    static DiskMeter meter;
    return meter;
}

constexpr double kGB = 1024.0 * 1024.0 * 1024.0;

// Bytes of the regular files below `path`; links are counted as nothing.
qint64 TreeBytes(const QString& path)
{
    qint64 total = 0;
    // The iterator is not told to follow links, so it does not descend into linked directories.
    // Hidden and System also bring in dot files and special files; the isFile() test drops the
    // special ones.
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (!fi.isSymLink() && fi.isFile()) total += fi.size();
    }
    return total;
}

// Turns bad_alloc into a false return, so callers can give up with an empty buffer. On success the
// samples start at 0.
bool Allocate(std::vector<uint16_t>& buffer, size_t count)
{
    try {
        buffer.assign(count, 0);
    } catch (const std::bad_alloc&) {
        buffer.clear();
        return false;
    }
    return true;
}

} // namespace

// The trailing slash lets callers append file names directly; code that renames or removes the
// folder chops it off again. "/u/" and 3 give "/u/temp3/".
QString LevelFolder(const QString& userFolder, int level) { return userFolder + QString("temp%1/").arg(level); }

QString LevelProjectPath(const QString& userFolder, int level) { return LevelFolder(userFolder, level) + kProjectName; }

bool IsLevelFolderName(const QString& name)
{
    // Anchored at both ends: "temp12" matches, "temp", "temp1a" and "mytemp1" do not.
    static const QRegularExpression re("^temp[0-9]+$");
    return re.match(name).hasMatch();
}

void TimelineImageSize(int screenHeight, int* width, int* height)
{
    // The division cuts off twice: 800 / 3 is 266, then 798 / 4 is 199. Taking 4:3 from the uncut
    // value would give 200.
    const int w = screenHeight / 3;
    if (width) *width = w;
    if (height) *height = w * 3 / 4;
}

// Both sides shrink by the same factor, which keeps the aspect ratio. 400 x 200 into 100 x 100
// ends just below 100 x 50 and is rounded to that; a picture that already fits skips the loop.
void FitInto(int w, int h, int tw, int th, int* nw, int* nh)
{
    float fw = float(w);
    float fh = float(h);
    // Bounded: each step shrinks by 0.01 %, so even 2^31 reaches 1 in about
    // 215,000 steps; a target of 0 stops at the first value below 1.
    while ((fw > float(tw) || fh > float(th)) && (fw >= 1.0f || fh >= 1.0f)) {
        fw *= 0.9999f;
        fh *= 0.9999f;
    }
    // A side that has shrunk below 0.5 becomes 0, and ComposeCanvas then paints the background
    // alone.
    if (nw) *nw = int(std::floor(fw + 0.5f));
    if (nh) *nh = int(std::floor(fh + 0.5f));
}

// The icons count from one: level 0 gives "UndoLaden01" and level 9 gives "UndoLaden10". Higher
// levels share "UndoLaden10p"; a negative index, meaning no level, gets the plain icon.
QString IconName(int level)
{
    if (level < 0) return "UndoLaden";
    if (level >= 10) return "UndoLaden10p";
    return QString("UndoLaden%1").arg(level + 1, 2, 10, QChar('0'));
}

// Index 0 and values outside 1 to 5 reach the default, so an unexpected index allows a single
// level.
int MaxLevelsForIndex(int index)
{
    switch (index) {
    case 1: return 5;
    case 2: return 10;
    case 3: return 20;
    case 4: return 50;
    case 5: return kUnlimitedLevels;
    default: return 1;
    }
}

QString DateTimeText(const QDateTime& when)
{
    const QLocale locale;
    return locale.toString(when.date(), "ddd MMM d yyyy") + " - " + when.time().toString("hh:mm:ss");
}

// Both buffers are allocated before anything is painted. Without a picture, or with a size that is
// not positive, the fitted size stays 0 x 0 and the canvas shows the background only. A target
// that is not positive returns false before *nw and *nh are set.
bool ComposeCanvas(const uint16_t* result, int w, int h, int tw, int th, uint32_t background,
                   std::vector<uint16_t>& canvas, int* nw, int* nh)
{
    canvas.clear();
    if (tw <= 0 || th <= 0) return false;
    int fw = 0, fh = 0;
    if (result && w > 0 && h > 0) FitInto(w, h, tw, th, &fw, &fh);
    if (nw) *nw = fw;
    if (nh) *nh = fh;
    std::vector<uint16_t> fitted;
    if (!Allocate(canvas, size_t(tw) * size_t(th) * 3)) return false;
    if (fw > 0 && fh > 0 && !Allocate(fitted, size_t(fw) * size_t(fh) * 3)) {
        canvas.clear();
        return false;
    }
    // Puts the colour byte into the high byte of the sample: 0x80 becomes 0x8000. WritePng shifts
    // by 8 and so gets the exact byte back.
    const uint16_t r = uint16_t(((background >> 16) & 0xFF) * 256);
    const uint16_t g = uint16_t(((background >> 8) & 0xFF) * 256);
    const uint16_t b = uint16_t((background & 0xFF) * 256);
    for (size_t i = 0; i < canvas.size(); i += 3) {
        canvas[i] = r;
        canvas[i + 1] = g;
        canvas[i + 2] = b;
    }
    if (fitted.empty()) return true;
    // The picture is scaled into a buffer of its own with rows of fw pixels and then copied row by
    // row, since the canvas rows are tw pixels long.
    MP_MT_zoomPreviewPicture(result, fitted.data(), 0, 0, 0, 0, float(fw), float(fh), float(fw), float(w), float(h),
                             0.0f, 0.0f, float(w), float(h));
    // An odd remainder goes to the bottom or right: th = 270 and fh = 203 give 33 rows above and
    // 34 below. The fitted size does not exceed the target, so neither offset is negative.
    const int top = (th - fh) / 2;
    const int left = (tw - fw) / 2;
    for (int y = 0; y < fh; ++y)
        std::copy_n(fitted.data() + size_t(y) * fw * 3, size_t(fw) * 3,
                    canvas.data() + (size_t(top + y) * tw + left) * 3);
    return true;
}

bool RawThumbnail(const std::vector<uint16_t>& canvas, int tw, int th, std::vector<uint16_t>& thumb)
{
    thumb.clear();
    // Also refuses the empty canvas that a failed ComposeCanvas leaves behind.
    if (tw <= 0 || th <= 0 || canvas.size() != size_t(tw) * size_t(th) * 3) return false;
    if (!Allocate(thumb, size_t(kThumbWidth) * kThumbHeight * 3)) return false;
    MP_MT_zoomPreviewPicture(canvas.data(), thumb.data(), 0, 0, 0, 0, float(kThumbWidth), float(kThumbHeight),
                             float(kThumbWidth), float(tw), float(th), 0.0f, 0.0f, float(tw), float(th));
    return true;
}

bool WritePng(const QString& levelFolder, const std::vector<uint16_t>& canvas, int tw, int th)
{
    if (tw <= 0 || th <= 0 || canvas.size() != size_t(tw) * size_t(th) * 3) return false;
    QImage image(tw, th, QImage::Format_RGB888);
    if (image.isNull()) return false;
    for (int y = 0; y < th; ++y) {
        // Each row is fetched through scanLine because QImage pads rows to a multiple of four
        // bytes, which 3 * tw need not be.
        uchar* line = image.scanLine(y);
        const uint16_t* src = canvas.data() + size_t(y) * tw * 3;
        for (int i = 0; i < tw * 3; ++i) line[i] = uchar(src[i] >> 8);
    }
    // QSaveFile moves its temporary file over the target in commit(), so an earlier "undo.png"
    // survives a failed write.
    QSaveFile file(levelFolder + kPngName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteRawThumbnail(const QString& levelFolder, const std::vector<uint16_t>& thumb)
{
    // Checked before the file is opened, so a thumbnail of another size touches nothing on disk.
    // The samples are then stored in the machine's own byte order.
    if (qint64(thumb.size() * sizeof(uint16_t)) != kThumbBytes) return false;
    QSaveFile file(levelFolder + kRawName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(reinterpret_cast<const char*>(thumb.data()), kThumbBytes) != kThumbBytes) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteDateTime(const QString& levelFolder, const QString& text)
{
    QSettings ini(levelFolder + kDateTimeName, QSettings::IniFormat);
    ini.setValue(kDateTimeKey, text);
    // setValue reports no errors; the file is written by sync(), and status() tells the outcome
    // after that.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QString ReadDateTime(const QString& levelFolder)
{
    return QSettings(levelFolder + kDateTimeName, QSettings::IniFormat).value(kDateTimeKey).toString();
}

bool IsLevelRestorable(const QString& userFolder, int level)
{
    if (level < 0) return false;
    const QString project = LevelProjectPath(userFolder, level);
    const QFileInfo file(project);
    if (file.isSymLink() || !file.isFile()) return false;
    const QFileInfo data(SProjectPaths::FromProjectPath(project).dataFolder);
    if (data.isSymLink() || !data.isDir()) return false;
    ProjectFile::SOpenInfo info;
    if (ProjectFile::CheckProject(project, &info) != ProjectFile::EOpenCheck::Ok) return false;
    // Every level is written with this key; a file without it is no level.
    return QSettings(project, QSettings::IniFormat).value("IsActualProjectUndo", false).toBool();
}

// Removing folder k frees its number, and the ascending loop then moves each folder into the
// number just freed. With k = 1 and lastIndex = 3, temp2 becomes temp1, then temp3 becomes temp2.
bool DeleteLevel(const QString& userFolder, int k, int lastIndex)
{
    if (k < 0 || k > lastIndex) return false;
    QString folder = LevelFolder(userFolder, k);
    // Without the slash the path names a link itself and not the directory it leads to.
    folder.chop(1);
    const QFileInfo fi(folder);
    bool ok = fi.isSymLink() ? QFile::remove(folder) : ProjectFolders::RemoveDir(folder);
    if (!ok) return false;
    for (int i = k + 1; i <= lastIndex; ++i) {
        QString from = LevelFolder(userFolder, i);
        QString to = LevelFolder(userFolder, i - 1);
        from.chop(1);
        to.chop(1);
        // exists() follows links and is false for a dangling one; the second test lets such a link
        // move along too.
        if (!QFileInfo::exists(from) && !QFileInfo(from).isSymLink()) continue;
        if (!QDir().rename(from, to)) ok = false;
    }
    return ok;
}

bool DeleteLevel(const QString& userFolder, int k, int lastIndex, const SFolderOps& ops, QString* failed)
{
    // Cleared first, so false with an empty name means that the index or the operations were
    // refused before any folder was touched.
    if (failed) failed->clear();
    if (k < 0 || k > lastIndex || !ops.remove || !ops.rename) return false;
    const QString removed = LevelFolder(userFolder, k).chopped(1);
    if (!ops.remove(removed)) {
        if (failed) *failed = removed;
        return false;
    }
    for (int i = k + 1; i <= lastIndex; ++i) {
        const QString from = LevelFolder(userFolder, i).chopped(1);
        if (!ops.rename(from, LevelFolder(userFolder, i - 1).chopped(1))) {
            if (failed) *failed = from;
            return false;
        }
    }
    return true;
}

int ClearLevels(const QString& userFolder, const std::function<void(float)>& progress)
{
    const QDir dir(userFolder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // The list is taken before anything is removed, so n stays fixed and progress ends at exactly
    // 1. An empty folder gives no progress call.
    const int n = int(entries.size());
    int removed = 0;
    for (int i = 0; i < n; ++i) {
        const QFileInfo& fi = entries[i];
        if (IsLevelFolderName(fi.fileName())) {
            const QString path = fi.filePath();
            bool ok = false;
            if (fi.isSymLink())
                ok = QFile::remove(path);
            else if (fi.isDir())
                ok = ProjectFolders::RemoveDir(path);
            if (ok) ++removed;
        }
        if (progress) progress(float(i + 1) / float(n));
    }
    return removed;
}

SDiskFigures MeasureDisk(const QString& userFolder, int lastIndex)
{
    if (InjectedMeter()) return InjectedMeter()(userFolder, lastIndex);
    SDiskFigures f;
    qint64 used = 0;
    for (int k = 0; k <= lastIndex; ++k) {
        QString folder = LevelFolder(userFolder, k);
        folder.chop(1);
        const QFileInfo fi(folder);
        if (fi.isSymLink() || !fi.isDir()) continue;
        used += TreeBytes(folder);
    }
    struct statvfs vfs {};
    const QByteArray native = QFile::encodeName(userFolder);
    // On failure f still holds 0 for both figures, so the used space is dropped as well and the
    // deletion rules treat the disk as not measurable.
    if (statvfs(native.constData(), &vfs) != 0) return f;
    f.usedGB = double(used) / kGB;
    // f_bavail counts the blocks open to ordinary users, without those reserved for root; its unit
    // is f_frsize.
    f.freeGB = double(vfs.f_bavail) * double(vfs.f_frsize) / kGB;
    return f;
}

void SetDiskMeter(DiskMeter meter) { InjectedMeter() = std::move(meter); }

// With L = 11, 6 GB used, 3 GB free, at most 10 levels and a minimum of 5 GB, the count asks for
// 11 - 10 + 1 = 2 and the space for floor(2 / 0.5) = 4, so the result is 4. A shortage smaller
// than one level can give 0.
int AutoDeleteAmount(int lastIndex, double usedGB, double freeGB, int maxCount, double minFreeGB)
{
    const int L = lastIndex;
    // Written as a negated comparison so that NaN is turned away too.
    if (!(usedGB > 0.0) || !(freeGB > 0.0) || L < 1) return -1;
    if (freeGB >= minFreeGB && L < maxCount) return -1;
    int amount = L >= maxCount ? L - maxCount + 1 : 0;
    if (freeGB < minFreeGB) {
        const double perLevel = usedGB / double(L + 1);
        // Stays a double until it has been compared, because converting a value beyond the range
        // of int is undefined.
        const double bySpace = std::floor((minFreeGB - freeGB) / perLevel);
        // More than every level is never needed.
        const int space = bySpace >= double(L + 1) ? L + 1 : int(bySpace);
        amount = std::max(amount, space);
    }
    return amount;
}

int AutoDeleteAmount(const QString& userFolder, int lastIndex, int maxCount, double minFreeGB)
{
    const SDiskFigures f = MeasureDisk(userFolder, lastIndex);
    return AutoDeleteAmount(lastIndex, f.usedGB, f.freeGB, maxCount, minFreeGB);
}

int AutoDeleteCheck(const QString& userFolder, int maxCount, double minFreeGB, int amount,
                    const std::function<int()>& lastIndex, const std::function<void()>& deleteOldest,
                    const std::function<void(float)>& progress)
{
    // The amount only gates the start and scales the progress; how many levels really go is
    // decided by the figures measured in the loop.
    if (amount < 1) return 0;
    int deleted = 0;
    for (;;) {
        const int L = lastIndex();
        if (L <= 0) break;
        const SDiskFigures f = MeasureDisk(userFolder, L);
        if (!(f.usedGB > 0.0) || !(f.freeGB > 0.0)) break;
        if (!(f.freeGB < minFreeGB || L >= maxCount)) break;
        deleteOldest();
        if (lastIndex() >= L) break;  // nothing was deleted: do not spin
        ++deleted;
        if (progress) progress(float(deleted) / float(amount));
    }
    // Sent even when fewer levels were deleted than announced, so a progress display still ends
    // full.
    if (progress) progress(1.0f);
    return deleted;
}

} // namespace UndoLevels
