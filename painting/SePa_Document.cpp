#include "SePa_Document.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

#include "SePa_Log.h"

const QString CSePa_Document::STR_DIR_NAME = QStringLiteral("SelectivePainter");
const QString CSePa_Document::ID_FILE_VERSION_MAJOR = QStringLiteral("VersionMajor");
const QString CSePa_Document::ID_FILE_VERSION_MINOR = QStringLiteral("VersionMinor");

namespace {
CSePa_Document::Messenger& messenger()
{
    static CSePa_Document::Messenger m;
    return m;
}

// Removes a path without following it: a link is removed itself, a folder
// with its content, a file as it is.
bool removePath(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || info.isFile()) return QFile::remove(path);
    if (info.isDir()) return QDir(path).removeRecursively();
    return !info.exists();
}

// A real folder (a link to one counts as absent).
bool isRealDir(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}
}  // namespace

CSePa_Document::Messenger CSePa_Document::SetMessenger(Messenger m)
{
    Messenger old = std::move(messenger());
    messenger() = std::move(m);
    return old;
}

CSePa_Document::CSePa_Document()
    : m_pMasks(new CSePa_MaskContainer(this)), m_pImages(new CSePa_ImageContainer(this)),
      m_pPainter(new CSePa_Painter(this))
{
}

CSePa_Document::~CSePa_Document()
{
    m_pPainter.reset();
    m_pImages.reset();
    m_pMasks.reset();
}

void CSePa_Document::SetImages(const Helper::SImageMetric& hdr, const Helper::SImageMetric& source)
{
    m_HDR = hdr;
    m_Source = source;
}

void CSePa_Document::ProcessException(const std::exception& e, bool clear)
{
    if (clear) Clear();
    const QString title = QStringLiteral("Critical Error");
    const QString text = QStringLiteral("Something just went wrong: %1.").arg(QString::fromLocal8Bit(e.what()));
    if (messenger())
        messenger()(title, text);
    else
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
}

bool CSePa_Document::Open()
{
    try {
        // The painter refuses what is checked here only after the masks have
        // been sized (and emptied on a size change): check it first.
        if (!m_Source.IsValid() || !m_HDR.IsValid() || m_HDR.m_Size != m_Source.m_Size)
            throw Helper::CExceptionInvalidParameter();
        m_pMasks->tCreateMasks(m_Source.m_Size);
        m_pImages->tCreateImages(m_Source.m_Size);
        m_pMasks->tInit();
        m_pImages->tInit();
        m_pPainter->tInit();
        return true;
    } catch (const std::exception& e) {
        ProcessException(e, false);
        return false;
    }
}

void CSePa_Document::Close()
{
    m_pPainter->Exit();
    m_pMasks->Exit();
    m_pImages->Exit();
}

void CSePa_Document::Clear()
{
    m_pPainter->Reset();
    m_pMasks->DestroyMasks();
    m_pMasks->Reset();
    m_pImages->DestroyImages();
    m_pImages->Reset();
}

template <typename F>
bool CSePa_Document::Transform(F f)
{
    try {
        f(static_cast<CSePa_BufferContainer<TSePa_MaskBuffer>&>(*m_pMasks));
        f(static_cast<CSePa_BufferContainer<TSePa_ImageBuffer>&>(*m_pImages));
        m_pPainter->PrepareData(false);
        return true;
    } catch (const std::exception& e) {
        // The first container may already have changed size: nothing is
        // kept rather than masks and pictures of different sizes.
        ProcessException(e, true);
        return false;
    }
}

bool CSePa_Document::Crop(const Helper::CRect& rect)
{
    // A rectangle that keeps nothing is refused before anything changes.
    const Helper::CRect kept(QPoint(rect.left(), rect.top()), QPoint(rect.right() - 1, rect.bottom() - 1));
    if ((m_pMasks->IsCreated() || m_pImages->IsCreated()) && !kept.IsGreater(Helper::CSize(0, 0))) {
        ProcessException(Helper::CExceptionInvalidParameter(), false);
        return false;
    }
    return Transform([&](auto& c) { c.tCrop(rect); });
}
bool CSePa_Document::Mirror()
{
    return Transform([](auto& c) { c.tTransform(std::decay_t<decltype(c)>::Mirror); });
}
bool CSePa_Document::Flip()
{
    return Transform([](auto& c) { c.tTransform(std::decay_t<decltype(c)>::Flip); });
}
bool CSePa_Document::RotateLeft()
{
    return Transform([](auto& c) { c.tTransform(std::decay_t<decltype(c)>::RotateLeft); });
}
bool CSePa_Document::RotateRight()
{
    return Transform([](auto& c) { c.tTransform(std::decay_t<decltype(c)>::RotateRight); });
}

// ---- project ---------------------------------------------------------------------------------

QString CSePa_Document::SettingsFilepath(const QString& folder)
{
    return folder + QLatin1Char('/') + STR_DIR_NAME + QStringLiteral(".ini");
}

// Everything is written into a fresh sibling folder first and swapped in
// only when all of it is on disk, so a failed save keeps the previous masks.
bool CSePa_Document::SaveProject(const QString& dataFolder) const
{
    SePa::Log(QStringLiteral("CSelectivePainter::SaveProject() -> ") + dataFolder);
    const QString target = dataFolder + QLatin1Char('/') + STR_DIR_NAME;
    const QString temp = target + QStringLiteral(".saving");
    const QString old = target + QStringLiteral(".old");
    auto* self = const_cast<CSePa_Document*>(this);
    try {
        removePath(temp);
        removePath(old);
        if (!QDir().mkdir(temp)) throw Helper::CExceptionIOFailure();
        try {
            {
                QSettings settings(SettingsFilepath(temp), QSettings::IniFormat);
                settings.setValue(ID_FILE_VERSION_MAJOR, 1);
                settings.setValue(ID_FILE_VERSION_MINOR, 3);
                SePa::Log(QStringLiteral("CSelectivePainter::SaveProject() -> Saving data version  V1.3"));
                m_pMasks->tSave(settings, temp);
                m_pImages->tSave(settings, temp);
                settings.sync();
                if (settings.status() != QSettings::NoError) throw Helper::CExceptionIOFailure();
            }
            const QFileInfo targetInfo(target);
            if (targetInfo.exists() || targetInfo.isSymLink()) {
                if (targetInfo.isSymLink()) {
                    if (!QFile::remove(target)) throw Helper::CExceptionIOFailure();
                } else if (!QDir().rename(target, old)) {
                    throw Helper::CExceptionIOFailure();
                }
            }
            if (!QDir().rename(temp, target)) {
                if (isRealDir(old)) QDir().rename(old, target);
                throw Helper::CExceptionIOFailure();
            }
            removePath(old);
            return true;
        } catch (...) {
            removePath(temp);
            throw;
        }
    } catch (const std::exception& e) {
        self->ProcessException(e, false);
    }
    return false;
}

bool CSePa_Document::LoadProject(const QString& dataFolder)
{
    SePa::Log(QStringLiteral("CSelectivePainter::tLoadProject() -> ") + dataFolder);
    Clear();
    try {
        const QString folder = dataFolder + QLatin1Char('/') + STR_DIR_NAME;
        if (!isRealDir(folder)) return true;
        const QFileInfo ini(SettingsFilepath(folder));
        if (!ini.isFile() || ini.isSymLink()) return true;
        QSettings settings(SettingsFilepath(folder), QSettings::IniFormat);
        const int major = settings.value(ID_FILE_VERSION_MAJOR, -1).toInt();
        const int minor = settings.value(ID_FILE_VERSION_MINOR, -1).toInt();
        SePa::Log(QStringLiteral("CSelectivePainter::tLoadProject() -> Found data version  V%1.%2").arg(major).arg(minor));
        if (major != 1) return true;
        m_pMasks->tLoad(settings, folder);
        m_pImages->tLoad(settings, folder);
        m_pPainter->PrepareData(false);
        return true;
    } catch (const std::exception& e) {
        ProcessException(e, true);
        return false;
    }
}
