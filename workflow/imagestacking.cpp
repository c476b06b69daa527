/*
 * Averages a list of pictures into one 16-bit image, batch by batch. For each batch StackImages
 * decodes the files on one scheduler, then rotates, converts and re-exposes them one at a time on
 * the calling thread, queues alignment jobs for light frames and finally sums the finished
 * buffers. The accumulator, the reference bitmap and the size of the first usable picture live
 * across batches, while decoded bitmaps and 16-bit buffers last for one batch at most. The small
 * functions before it map slider and brightness values and build the proposed file name.
 */
#include "imagestacking.h"

#include <FreeImage.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>

#include "alignmentthread.h"
#include "align/MP_calc_align.h"
#include "blocks/MP_calc_stats.h"
#include "core/MP_calc.h"
#include "core/MP_settings.h"
#include "exposure.h"
#include "hdr/MP_calc_fusion.h"
#include "hdrprogress.h"
#include "openclmanager.h"
#include "orientation.h"
#include "rawsettings.h"

namespace Stacking {

// The two branches meet at 0.5 (0.5 x 0.6 + 0.2 = 0.5), so the factor has no jump there. A slider
// at 0 still gives 0.2.
float SliderFactor(float f) { return f < 0.5f ? f * 0.6f + 0.2f : f; }

float ReExposeValue(float previewLuminance, float averageLuminance)
{
    const float d = previewLuminance - averageLuminance;
    const float sign = d < 0.0f ? -1.0f : (d > 0.0f ? 1.0f : 0.0f);
    // pow gets the absolute difference because a negative base with a fractional exponent gives
    // NaN; the sign is put back by the factor. Equal luminances give 0.5. The small exponent makes
    // the curve steep near zero: d = 0.1 gives about 0.83 and d = -0.1 about 0.17. At d = -1 the
    // result would be 0, which the clamp lifts to 0.01.
    const float v = 0.5f + 0.5f * sign * std::pow(std::fabs(d), 0.175f);
    return std::clamp(v, 0.01f, 1.0f);
}

// Backslashes become slashes before the folder is cut off, so both separators work:
// "C:\shots\a.cr2" with 5 pictures and eLightFrames gives "a_plus_4_Masterlight". A kind that is
// neither dark nor flat also ends in "Masterlight".
QString DefaultName(const QString& referenceFile, int stackedCount, int kind)
{
    const qsizetype dot = referenceFile.lastIndexOf('.');
    QString name = (dot < 0 ? referenceFile : referenceFile.left(dot)) + "_plus_" + QString::number(stackedCount - 1);
    name.replace('\\', '/');
    name = name.mid(name.lastIndexOf('/') + 1);
    if (name.isEmpty()) name = "MyImage";
    const char* suffix = kind == eDarkFrames ? "Masterdark" : (kind == eFlatFrames ? "Masterflat" : "Masterlight");
    return name + "_" + suffix;
}

namespace {

void progress(float value) { HDRProgressThread::AddMessage(1, value); }

void title(const QString& base, int a, int n) { HDRProgressThread::SetTitle(base + QString::asprintf(" - %d/%d", a, n)); }

// Brings a RAW file's picture to its preview's brightness.
void reExpose(uint16_t* buffer, int w, int h, float previewLuminance)
{
    const float average = MP_UI_GetAverageLuminance(buffer, float(w), float(h));
    MP_Params p;
    // Only two parameters are set below, so the rest must be zeroed or the kernel would get stack
    // garbage.
    std::memset(&p, 0, sizeof(p));
    p.p[0][0] = 0.5f;
    p.p[1][0] = ReExposeValue(previewLuminance, average);
    OpenCLManager::getInstance()->executeKernel("MP_calcPixelReExposePicture", unsigned(w), unsigned(h), buffer,
                                                buffer, 6, 6, &p, -1, 0.0f, 0.0f, true, true);
}

// One file's place in a batch. It owns the bitmap and the buffer but has no destructor, so
// release() must run before the batch goes out of scope. A negative luminance means there is no
// brightness to match.
struct SSlot {
    QString path;
    FIBITMAP* bitmap = nullptr;
    float luminance = -1.0f;
    uint16_t* buffer = nullptr;
    void release()
    {
        if (bitmap) FreeImage_Unload(bitmap);
        bitmap = nullptr;
        delete[] buffer;
        buffer = nullptr;
    }
};

}  // namespace

SResult StackImages(const QStringList& files, const SSettings& settings)
{
    SResult result;
    const QString baseTitle = QCoreApplication::translate("ProgressWindowTitle", "Bildsequenz Stapeln");
    // The cap also keeps the 32-bit sums in range: 30000 x 65535 = 1,966,050,000, which a uint32_t
    // still holds.
    const int n = int(std::min<qsizetype>(kMaxImages, files.size()));
    const int T = settings.batch > 0 ? settings.batch : std::max(1, MP_UI_GetIdealThreadCount());
    QElapsedTimer total;
    total.start();

    std::unique_ptr<uint32_t[]> accumulator;
    std::unique_ptr<unsigned char[]> reference;
    int64_t pixels = 0;
    bool sizeSet = false;

    for (int j = 0; j < n; ++j) {
        title(baseTitle, j, n);
        progress(float(j) / float(n));
        // With n = 10 and T = 4 the work is done at j = 0, 4 and 8, for files 0-3, 4-7 and 8-9.
        // The other rounds only move the title and the progress.
        if (j % T != 0) {
            progress(float(j + 1) / float(n));
            continue;
        }
        const int end = std::min(j + T, n);
        std::vector<SSlot> batch(size_t(end - j));

        // Decoding, one job per file.
        MP_ClearBuffer();
        QElapsedTimer timer;
        timer.start();
        {
            CAlignmentScheduler loaders(T);
            for (int k = j; k < end; ++k) {
                batch[size_t(k - j)].path = files[k];
                loaders.Enqueue(eLoadImageFile)->m_sPath = files[k];
            }
            loaders.Process();
            // Relies on At(i) giving the jobs in the order they were queued. The slots take over
            // the bitmaps here, before the scheduler goes out of scope.
            for (int i = 0; i < loaders.Count(); ++i) {
                batch[size_t(i)].bitmap = loaders.At(i)->m_pBitmap;
                batch[size_t(i)].luminance = loaders.At(i)->m_fLuminance;
            }
        }
        std::printf("%6.2f ms Load\n", double(timer.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        progress(float(j) / float(n));

        // Conversion, brightness and the alignment jobs.
        CAlignmentScheduler aligners(T);
        for (int k = j; k < end; ++k) {
            SSlot& slot = batch[size_t(k - j)];
            if (!slot.bitmap) continue;
            // Turning comes before measuring, since a quarter turn swaps width and height.
            slot.bitmap = Orientation::RotateFreeImageByExifOrientation(slot.bitmap, RawDevelopmentOptions().m_bAutoRotate);
            const int w = int(FreeImage_GetWidth(slot.bitmap));
            const int h = int(FreeImage_GetHeight(slot.bitmap));
            // sizeSet is kept apart from the accumulator so that a failed allocation is reported
            // once and not tried again for every further picture.
            if (!sizeSet && w > 0 && h > 0) {
                pixels = int64_t(w) * int64_t(h);
                accumulator.reset(new (std::nothrow) uint32_t[size_t(pixels) * 3]);
                if (!accumulator) {
                    HDRProgressThread::AddMessage(
                        1, QCoreApplication::translate("HDRMainWindow", "Nicht genug Speicher für das Stacking-Ergebnisbild"),
                        2);
                    result.accumulatorAllocated = false;
                } else {
                    std::memset(accumulator.get(), 0, size_t(pixels) * 3 * sizeof(uint32_t));
                }
                sizeSet = true;
                result.width = w;
                result.height = h;
                result.referenceFile = slot.path;
            }
            if (accumulator && w == result.width && h == result.height) {
                slot.buffer = new (std::nothrow) uint16_t[size_t(pixels) * 3];
                if (!slot.buffer) {
                    HDRProgressThread::AddMessage(
                        1, QCoreApplication::translate("HDRMainWindow", "Nicht genug Speicher für die Bildverrechnung"), 2);
                } else {
                    // The conversion runs in row bands on every core: it is the largest
                    // step the GUI thread does between decoding and alignment.
                    CExposure::own_FreeImage_ConvertToRGB16(slot.bitmap, slot.buffer, true);
                    if (slot.luminance >= 0.0f) reExpose(slot.buffer, w, h, slot.luminance);
                    if (settings.kind == eLightFrames) {
                        // The first picture counted becomes the reference and is not aligned
                        // itself. Its bitmap is made after the re-exposure. If memory for it is
                        // short, reference stays null and later light frames are summed without
                        // alignment.
                        if (result.stacked == 0) {
                            reference.reset(new (std::nothrow) unsigned char[size_t(pixels)]);
                            std::unique_ptr<unsigned char[]> work(new (std::nothrow) unsigned char[size_t(pixels)]);
                            if (reference && work) {
                                MP_convertToMTB(slot.buffer, reference.get(), w, h, nullptr, nullptr, nullptr);
                                MP_smoothMTB(2, w, h, reference.get(), work.get());
                            } else {
                                reference.reset();
                            }
                        } else if (reference) {
                            CAlignmentThread* job = aligners.Enqueue(eStackingAlign);
                            // The job reads and writes the same buffer, so the aligned picture
                            // replaces the converted one. It only borrows the buffer and the
                            // reference; both must stay alive until aligners.Process() returns.
                            job->m_pSource = slot.buffer;
                            job->m_pImage = slot.buffer;
                            job->m_iWidth = w;
                            job->m_iHeight = h;
                            job->m_fParam1 = settings.accuracy;
                            job->m_fParam2 = settings.radius;
                            job->m_pReference = reference.get();
                            job->m_fQuality = 0.9f;
                            job->m_iPass = 6;
                            job->m_iAlignMode = 1;
                            job->m_pScratch = nullptr;
                        }
                    }
                    // Counted only once a buffer exists, and exactly the slots with a buffer are
                    // summed below, so the divisor matches the number of summands.
                    ++result.stacked;
                }
            }
            FreeImage_Unload(slot.bitmap);
            slot.bitmap = nullptr;
        }
        // All alignments must be finished before the buffers are summed.
        aligners.Process();

        if (accumulator) {
            for (int k = j; k < end; ++k) {
                SSlot& slot = batch[size_t(k - j)];
                if (!slot.buffer) continue;
                QElapsedTimer add;
                add.start();
                MP_UI_calcAddToStack(result.width, result.height, accumulator.get(), slot.buffer);
                std::cout << "Add to Stack: " << add.elapsed() << " ms" << std::endl;
                title(baseTitle, k + 1, n);
                progress(float(k + 1) / float(n));
            }
        }
        for (SSlot& slot : batch) slot.release();
        progress(float(j + 1) / float(n));
    }
    std::printf("%6.2f ms Stacking Time\n", double(total.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    reference.reset();
    MP_ClearBuffer();

    if (accumulator && result.stacked >= 1) {
        result.image.resize(size_t(pixels) * 3);
        const uint32_t count = uint32_t(result.stacked);
        // The division cuts the fraction off (100001 / 3 = 33333). A mean of 16-bit values fits in
        // 16 bits, so the cast loses nothing more.
        for (size_t i = 0; i < result.image.size(); ++i) result.image[i] = uint16_t(accumulator[i] / count);
    }
    return result;
}

}  // namespace Stacking
