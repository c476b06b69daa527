// Saving and loading the masks and the composite pictures: settings in the
// INI file, one raw data file per occupied buffer, written and read in
// parallel through the main window's buffer IO.
#include <QFileInfo>
#include <QSize>

#include "SePa_Exceptions.h"
#include "SePa_Owner.h"
#include "SePa_ImageContainer.h"
#include "SePa_MaskContainer.h"
#include "core/MP_calc.h"

namespace {
const QString& idOf(CSePa_MaskDescription::EType type)
{
    switch (type) {
    case CSePa_MaskDescription::Composite: return CSePa_MaskContainer::ID_COMPOSITE_MASK;
    case CSePa_MaskDescription::Texture: return CSePa_MaskContainer::ID_TEXTURE_MASK;
    default: return CSePa_MaskContainer::ID_STANDARD_MASK;
    }
}

// A stored resolution, refused like a damaged file when the buffers it asks
// for would exceed the allocation limit.
Helper::CSize storedSize(QSettings& settings, const QString& key, uint64_t buffers, uint64_t bytesPerPixel)
{
    const QSize size = settings.value(key, QSize(0, 0)).toSize();
    if (size.width() < 1 || size.height() < 1) return Helper::CSize(0, 0);
    uint64_t bytes = 0;
    if (!MP_CheckedSize4(size.width(), size.height(), int64_t(bytesPerPixel), int64_t(buffers), &bytes) ||
        bytes > MP_GetAllocationLimit())
        throw Helper::CExceptionIOFailure();
    return Helper::CSize(size);
}

// Data files are read only when they are regular files (a link is refused).
const QString& regularFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink()) throw Helper::CExceptionIOFailure();
    return path;
}
}  // namespace

QString CSePa_MaskContainer::FilePath(const QString& folder, const QString& id, unsigned index) const
{
    return QStringLiteral("%1/%2%3.dat").arg(folder, id).arg(index, 2, 10, QLatin1Char('0'));
}

void CSePa_MaskContainer::tSave(QSettings& settings, const QString& folder) const
{
    SePa::Log(QStringLiteral("CSePa_MaskContainer::Save()"));
    if (!bCreated) {
        SePa::Log(QStringLiteral("CSePa_MaskContainer::Save() -> There is nothing to save..."));
        return;
    }
    auto& batch = const_cast<Helper::CImageBufferIO<TSePa_MaskBuffer>&>(io);
    batch.ClrIOBuffer();
    batch.ClearEntries();
    settings.setValue(ID_RESOLUTION, QSize(sizeBuffers));
    ForEachEnabled([&](CSePa_MaskDescription::EType type, int index, int slot, int param) {
        apParam[size_t(param)]->Save(settings);
        TSePa_MaskBuffer* buffer = apMask[size_t(slot)];
        buffer->Param()->Save(settings);
        if (buffer->Param()->bOccupied) batch.AddEntry(FilePath(folder, idOf(type), unsigned(index)), buffer);
    });
    if (batch.EntryCount() > 0) {
        batch.tSetUpIOBuffer();
        batch.tSaveIOBuffer();
    }
}

void CSePa_MaskContainer::tLoad(QSettings& settings, const QString& folder)
{
    SePa::Log(QStringLiteral("CSePa_MaskContainer::tLoad()"));
    DestroyMasks();
    // Clipboard, undo and every enabled mask.
    const uint64_t buffers = 2 + uint64_t(CSePa_MaskDescription::sNumEnabled(CSePa_MaskDescription::Standard) +
                                          CSePa_MaskDescription::sNumEnabled(CSePa_MaskDescription::Composite) +
                                          CSePa_MaskDescription::sNumEnabled(CSePa_MaskDescription::Texture));
    const Helper::CSize size = storedSize(settings, ID_RESOLUTION, buffers, 2);
    if (size.width() < 1 || size.height() < 1) {
        SePa::Log(QStringLiteral("CSePa_MaskContainer::tLoad() -> There is nothing to load..."));
        return;
    }
    tCreateMasks(size);
    if (!bCreated) throw CSePa_ExceptionMasksNotAvailable();
    io.ClrIOBuffer();
    io.ClearEntries();
    ForEachEnabled([&](CSePa_MaskDescription::EType type, int index, int slot, int param) {
        apParam[size_t(param)]->Load(settings);
        TSePa_MaskBuffer* buffer = apMask[size_t(slot)];
        buffer->Param()->Load(settings);
        if (buffer->Param()->bOccupied) io.AddEntry(regularFile(FilePath(folder, idOf(type), unsigned(index))), buffer);
    });
    if (io.EntryCount() > 0) {
        io.tSetUpIOBuffer();
        io.tLoadIOBuffer();
    }
}

void CSePa_MaskContainer::SaveSelectedMask() const
{
    if (!IsMaskSelected()) return;
    const TSePa_MaskBuffer& mask = AccessSelectedMask();
    if (!mask.HasStorage() || !mask.HasPositiveSize()) return;
    SePa::Log(QStringLiteral("CSePa_MaskContainer::SaveSelectedMask() -> Resolution: %1/%2")
                  .arg(mask.Width())
                  .arg(mask.Height()));
    SePa::ImageFiles().SaveGrey16BufferToImage(mask.Width(), mask.Height(), mask.Data());
}

QString CSePa_ImageContainer::FilePath(const QString& folder, const QString& id, unsigned index) const
{
    return QStringLiteral("%1/%2%3.dat").arg(folder, id).arg(index, 2, 10, QLatin1Char('0'));
}

void CSePa_ImageContainer::tSave(QSettings& settings, const QString& folder) const
{
    SePa::Log(QStringLiteral("CSePa_ImageContainer::Save()"));
    if (!bCreated) {
        SePa::Log(QStringLiteral("CSePa_ImageContainer::Save() -> There is nothing to save..."));
        return;
    }
    auto& batch = const_cast<Helper::CImageBufferIO<TSePa_ImageBuffer>&>(io);
    batch.ClrIOBuffer();
    batch.ClearEntries();
    settings.setValue(ID_COMPOSITE_RESOLUTION, QSize(sizeBuffers));
    for (unsigned i = 0; i < 4; ++i) {
        if (!CSePa_MaskDescription::sIsEnabled(CSePa_MaskDescription::Composite, i)) continue;
        TSePa_ImageBuffer* buffer = apImage[i];
        buffer->Param()->Save(settings);
        if (buffer->Param()->bOccupied) batch.AddEntry(FilePath(folder, ID_COMPOSITE_IMAGE, i), buffer);
    }
    if (batch.EntryCount() > 0) {
        batch.tSetUpIOBuffer();
        batch.tSaveIOBuffer();
    }
}

void CSePa_ImageContainer::tLoad(QSettings& settings, const QString& folder)
{
    SePa::Log(QStringLiteral("CSePa_ImageContainer::tLoad()"));
    DestroyImages();
    const uint64_t buffers =
        std::max<uint64_t>(1, uint64_t(CSePa_MaskDescription::sNumEnabled(CSePa_MaskDescription::Composite)));
    const Helper::CSize size = storedSize(settings, ID_COMPOSITE_RESOLUTION, buffers, 6);
    if (size.width() < 1 || size.height() < 1) {
        SePa::Log(QStringLiteral("CSePa_ImageContainer::tLoad() -> There is nothing to load..."));
        return;
    }
    tCreateImages(size);
    if (!bCreated) throw CSePa_ExceptionImagesNotAvailable();
    io.ClrIOBuffer();
    io.ClearEntries();
    for (unsigned i = 0; i < 4; ++i) {
        if (!CSePa_MaskDescription::sIsEnabled(CSePa_MaskDescription::Composite, i)) continue;
        TSePa_ImageBuffer* buffer = apImage[i];
        buffer->Param()->Load(settings);
        if (buffer->Param()->bOccupied) io.AddEntry(regularFile(FilePath(folder, ID_COMPOSITE_IMAGE, i)), buffer);
    }
    if (io.EntryCount() > 0) {
        io.tSetUpIOBuffer();
        io.tLoadIOBuffer();
    }
}
