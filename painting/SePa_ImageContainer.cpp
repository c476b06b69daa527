#include "SePa_ImageContainer.h"

#include "SePa_Exceptions.h"
#include "SePa_MaskDescription.h"

const QString CSePa_ImageContainer::ID_COMPOSITE_RESOLUTION = QStringLiteral("CompositeImageResolution");
const QString CSePa_ImageContainer::ID_COMPOSITE_IMAGE = QStringLiteral("CompositeImage");

namespace {
bool enabled(int i) { return CSePa_MaskDescription::sIsEnabled(CSePa_MaskDescription::Composite, unsigned(i)); }
}  // namespace

CSePa_ImageContainer::CSePa_ImageContainer(ISePa_Owner* owner, QObject* parent)
    : QObject(parent), CSePa_BufferContainer<TSePa_ImageBuffer>(owner)
{
    CreateStructures();
    Reset();
}

CSePa_ImageContainer::~CSePa_ImageContainer()
{
    DestroyImages();
    DestroyStructures();
}

void CSePa_ImageContainer::CreateStructures()
{
    SePa::Log(QStringLiteral("CSePa_ImageContainer::CreateStructures()"));
    apImage[4] = new TSePa_ImageBuffer(SSePa_ParamBase::NoGroup, static_cast<unsigned>(-1));
    for (unsigned i = 0; i < 4; ++i) apImage[i] = new TSePa_ImageBuffer(SSePa_ParamBase::ImageComposite, i);
}

void CSePa_ImageContainer::DestroyStructures()
{
    SePa::Log(QStringLiteral("CSePa_ImageContainer::DestroyStructures()"));
    for (auto*& p : apImage) {
        delete p;
        p = nullptr;
    }
}

void CSePa_ImageContainer::tCreateImages(const Helper::CSize& size)
{
    if (bCreated) {
        for (int i = 0; i < 4; ++i)
            if (enabled(i) && !IsBufferValid(*apImage[size_t(i)], size)) {
                DestroyImages();
                break;
            }
        if (bCreated) return;
    }
    bCreated = false;
    sizeBuffers = Helper::CSize(0, 0);
    nBufferCount = nByteTotal = 0;
    for (int i = 0; i < 4; ++i)
        if (enabled(i)) CreateBuffer(*apImage[size_t(i)], size);
    SetCreated(size);
}

void CSePa_ImageContainer::DestroyImages()
{
    bCreated = false;
    sizeBuffers = Helper::CSize(0, 0);
    nBufferCount = nByteTotal = 0;
    for (int i = 0; i < 4; ++i) FreeCounted(*apImage[size_t(i)]);
    if (nBufferCount > 0) LogDestroyed();
}

void CSePa_ImageContainer::tInit()
{
    Exit();
    Reset();
    if (!bCreated) throw CSePa_ExceptionImagesNotAvailable();
    if (sizeBuffers.width() <= 0 || sizeBuffers.height() <= 0) throw Helper::CExceptionInvalidParameter();
    bInitialised = true;
}

TSePa_ImageBuffer* CSePa_ImageContainer::AccessCompositeImage(unsigned index)
{
    if (bCreated && index < 4) return apImage[index];
    apImage[4]->Free();
    return apImage[4];
}

void CSePa_ImageContainer::tPerformTask(ETask task, const Helper::CRect& rect, TSePa_ImageBuffer& work)
{
    for (int i = 0; i < 4; ++i)
        if (enabled(i)) CSePa_BufferContainer<TSePa_ImageBuffer>::tPerformTask(task, rect, work, *apImage[size_t(i)]);
}

void CSePa_ImageContainer::tPerformCrop(const Helper::CRect& rect, TSePa_ImageBuffer& work)
{
    SePa::Log(QStringLiteral("CSePa_ImageContainer::tPerformCrop()"));
    tPerformTask(Crop, rect, work);
}
void CSePa_ImageContainer::tPerformMirror(TSePa_ImageBuffer& work)
{
    SePa::Log(QStringLiteral("CSePa_ImageContainer::tPerformMirror()"));
    tPerformTask(Mirror, Helper::CRect(0, 0, 0, 0), work);
}
void CSePa_ImageContainer::tPerformFlip(TSePa_ImageBuffer& work)
{
    SePa::Log(QStringLiteral("CSePa_ImageContainer::tPerformFlip()"));
    tPerformTask(Flip, Helper::CRect(0, 0, 0, 0), work);
}
void CSePa_ImageContainer::tPerformRotateLeft(TSePa_ImageBuffer& work)
{
    SePa::Log(QStringLiteral("CSePa_ImageContainer::tPerformRotateLeft()"));
    tPerformTask(RotateLeft, Helper::CRect(0, 0, 0, 0), work);
}
void CSePa_ImageContainer::tPerformRotateRight(TSePa_ImageBuffer& work)
{
    SePa::Log(QStringLiteral("CSePa_ImageContainer::tPerformRotateRight()"));
    tPerformTask(RotateRight, Helper::CRect(0, 0, 0, 0), work);
}
