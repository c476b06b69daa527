// The four composite pictures of the selective painter: 16-bit RGB images of
// mask size that composite masks blend into the result. Like the masks they
// are created as a whole and follow the main image's transforms. Only
// enabled composite sub-types get storage.
#pragma once

#include <QObject>
#include <QSettings>

#include <array>

#include "SePa_BufferContainer.h"

class CSePa_ImageContainer : public QObject, public CSePa_BufferContainer<TSePa_ImageBuffer> {
    Q_OBJECT
public:
    static const QString ID_COMPOSITE_RESOLUTION;
    static const QString ID_COMPOSITE_IMAGE;

    explicit CSePa_ImageContainer(ISePa_Owner* owner, QObject* parent = nullptr);
    ~CSePa_ImageContainer() override;

    void tCreateImages(const Helper::CSize& size);
    void DestroyImages();
    void tInit();
    void Exit() { bInitialised = false; }
    void Reset() { bInitialised = false; }
    bool IsInitialised() const { return bInitialised; }
    // Never null: the fallback is emptied each time it is handed out.
    TSePa_ImageBuffer* AccessCompositeImage(unsigned index);

    void tSave(QSettings& settings, const QString& folder) const;
    void tLoad(QSettings& settings, const QString& folder);
    QString FilePath(const QString& folder, const QString& id, unsigned index) const;

protected:
    void tPerformCrop(const Helper::CRect& rect, TSePa_ImageBuffer& work) override;
    void tPerformMirror(TSePa_ImageBuffer& work) override;
    void tPerformFlip(TSePa_ImageBuffer& work) override;
    void tPerformRotateLeft(TSePa_ImageBuffer& work) override;
    void tPerformRotateRight(TSePa_ImageBuffer& work) override;
    void tPerformTask(ETask task, const Helper::CRect& rect, TSePa_ImageBuffer& work);

private:
    void CreateStructures();
    void DestroyStructures();

    bool bInitialised = false;
    std::array<TSePa_ImageBuffer*, 5> apImage{};
};
