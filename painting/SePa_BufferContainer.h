// A set of equally sized buffers that is created and destroyed as a whole and
// follows the geometric transforms of the main image (crop, mirror, flip,
// quarter turns), so that masks and pictures stay aligned with the picture
// they were painted on.
#pragma once

#include <QString>
#include <QVarLengthArray>

#include <cstring>
#include <memory>

#include "QZ_Global.h"
#include "SePa_Log.h"
#include "SePa_Param.h"
#include "SePa_Transform.h"

class ISePa_Owner;

// An image buffer with its owner kind, index and occupied flag.
template <typename B>
class CSePa_Buffer : public B {
public:
    CSePa_Buffer(SSePa_ParamBase::EType type, unsigned int index) : m_pParam(new SSePa_BufferParam(type, index)) {}
    // The pointer stays owned by the buffer, and even a const buffer lets the caller change the
    // flag through it.
    SSePa_BufferParam* Param() const { return m_pParam.get(); }
    // Width x height x samples per pixel fits the storage.
    uint64_t SampleCount() const
    {
        // Negative sizes are raised to 0 before the cast, which would otherwise turn them into
        // huge counts. The product is formed in 64 bits: 40000 x 30000 x 3 gives 3,600,000,000,
        // too much for a 32-bit int.
        return uint64_t(std::max(this->Width(), 0)) * uint64_t(std::max(this->Height(), 0)) * B::kSamplesPerPixel;
    }
    bool HasPositiveSize() const { return this->Width() > 0 && this->Height() > 0; }
    // Frees the storage and the size, and resets the flag.
    void Free()
    {
        this->Destroy();
        m_pParam->Reset();
    }

private:
    // Sole owner of the parameters, which also makes the buffer impossible to copy.
    std::unique_ptr<SSePa_BufferParam> m_pParam;
};

using TSePa_MaskBuffer = CSePa_Buffer<Helper::CMono16Buffer>;
using TSePa_ImageBuffer = CSePa_Buffer<Helper::CRGB48Buffer>;

namespace Helper {
// The IO batch of one container: {path, buffer} entries turned into the five
// columns of the parallel save or load.
template <typename T>
class CImageBufferIO : public CImageBufferIOBase {
public:
    CImageBufferIO() { m_Entries.reserve(256); }
    void ClearEntries() { m_Entries.clear(); }
    void AddEntry(const QString& path, T* buffer) { m_Entries.append({path, buffer}); }
    int EntryCount() const { return int(m_Entries.size()); }
    void tSetUpIOBuffer()
    {
        // The old columns go first, so a batch without entries throws with nothing left over from
        // the previous one.
        ClrIOBuffer();
        if (m_Entries.isEmpty()) throw CExceptionIOFailure();
        // Bytes per pixel, not bits: three 16-bit samples give 6.
        const int bpp = int(T::kSamplesPerPixel * sizeof(unsigned short));
        for (const Entry& e : m_Entries) {
            // The address is taken now, so a buffer must not be resized or freed between this call
            // and the end of the save or load.
            unsigned char* p = reinterpret_cast<unsigned char*>(e.pBuffer->Data());
            AddIOBuffer(e.strPath, p, e.pBuffer->Width(), e.pBuffer->Height(), bpp);
            SePa::Log(QStringLiteral("%1  0x%2   %3   %4   %5")
                          .arg(e.strPath)
                          .arg(quintptr(p), 0, 16)
                          .arg(e.pBuffer->Width())
                          .arg(e.pBuffer->Height())
                          .arg(bpp));
        }
    }

private:
    struct Entry {
        QString strPath;
        // Borrowed; the buffer must outlive the entry.
        T* pBuffer;
    };
    QVarLengthArray<Entry, 256> m_Entries;
};
}  // namespace Helper

// Base for a group of buffers of one common size. It owns only the work buffer; the derived class
// owns the real ones, creates them with CreateBuffer and then reports the size with SetCreated.
// tCrop and tTransform prepare the work buffer at the target size and call a tPerform hook, which
// is to bring the derived buffers through tPerformTask.
template <typename T>
class CSePa_BufferContainer {
public:
    enum ETask { Crop = 0, Mirror = 1, Flip = 2, RotateLeft = 3, RotateRight = 4 };

    explicit CSePa_BufferContainer(ISePa_Owner* owner)
        : pOwner(owner), bufWork(SSePa_ParamBase::NoGroup, static_cast<unsigned>(-1))
    {
        io.ClrIOBuffer();
        io.ClearEntries();
    }

    bool IsCreated() const { return bCreated; }
    Helper::CSize Size() const { return sizeBuffers; }

    bool IsBufferValid(const T& buffer, const Helper::CSize& size) const
    {
        // Compares the dimensions only; whether the buffer has storage is not asked.
        const bool valid = buffer.Width() == size.width() && buffer.Height() == size.height();
        SePa::Log(QStringLiteral("CSePa_BufferContainer< T_BUFFER >::IsBufferValid() -> Buffer size ( %1 / %2 ) - "
                                 "Requested size: ( %3 / %4 ) -> %5")
                      .arg(buffer.Width())
                      .arg(buffer.Height())
                      .arg(size.width())
                      .arg(size.height())
                      .arg(valid ? QStringLiteral("Valid") : QStringLiteral("Invalid")));
        return valid;
    }

    void SetCreated(const Helper::CSize& size)
    {
        // Allocates nothing: from here on the transforms run, relying on the size given here.
        bCreated = true;
        sizeBuffers = size;
        if (nBufferCount > 0)
            SePa::Log(QStringLiteral("CSePa_BufferContainer::SetCreated() -> %1 Buffer created (%2/%3 = %4).")
                          .arg(nBufferCount)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(GUI::CreateMemorySizeString((unsigned long)nByteTotal)));
    }

    // The main image's crop: right and bottom lie one pixel beyond the kept
    // area.
    void tCrop(const Helper::CRect& rect)
    {
        if (!bCreated) return;
        // The rectangle handed on has inclusive edges: a crop from 10/20 to 110/70 becomes 10..109
        // and 20..69, while w and h below are 100 and 50.
        Helper::CRect r(QPoint(rect.left(), rect.top()), QPoint(rect.right() - 1, rect.bottom() - 1));
        if (!r.IsGreater(Helper::CSize(0, 0))) throw Helper::CExceptionInvalidParameter();
        SePa::Log(QStringLiteral("CSePa_BufferContainer::Crop() -> TL = %1/%2   BR = %3/%4")
                      .arg(r.top())
                      .arg(r.left())
                      .arg(r.bottom())
                      .arg(r.right()));
        const int w = rect.right() - rect.left(), h = rect.bottom() - rect.top();
        PrepareWork(w, h);
        try {
            tPerformCrop(r, bufWork);
        } catch (...) {
            // The work buffer can be as large as a whole picture, so it is released on failure
            // too.
            bufWork.Free();
            throw;
        }
        bufWork.Free();
        // Reached only when the hook did not throw; a failed crop leaves the recorded size as it
        // was.
        sizeBuffers = Helper::CSize(w, h);
    }
    // Mirror, flip and the quarter turns, run the same way on every buffer.
    void tTransform(ETask task)
    {
        if (!bCreated) return;
        const int W = sizeBuffers.width(), H = sizeBuffers.height();
        if (W < 1 || H < 1) throw Helper::CExceptionInvalidParameter();
        const bool turn = task == RotateLeft || task == RotateRight;
        // A quarter turn swaps the sides: 600 x 400 needs a work buffer of 400 x 600.
        PrepareWork(turn ? H : W, turn ? W : H);
        try {
            switch (task) {
            case Mirror: tPerformMirror(bufWork); break;
            case Flip: tPerformFlip(bufWork); break;
            case RotateLeft: tPerformRotateLeft(bufWork); break;
            case RotateRight: tPerformRotateRight(bufWork); break;
            // Crop needs a rectangle and so has to go through tCrop; here it changes nothing.
            default: break;
            }
        } catch (...) {
            bufWork.Free();
            throw;
        }
        bufWork.Free();
        if (turn) sizeBuffers = Helper::CSize(H, W);
    }

    // Transforms one buffer through the work buffer. An occupied buffer
    // carries the transformed content; an unoccupied one comes out black at
    // the new size; a failed transform leaves it black but occupied.
    void tPerformTask(ETask task, const Helper::CRect& rect, T& work, T& buffer)
    {
        // Stays false for an unoccupied buffer or a failed transform, and then nothing is copied
        // back.
        bool done = false;
        if (buffer.Param()->bOccupied) {
            SePa::Log(QStringLiteral(
                "CSePa_BufferContainer< T_BUFFER >::tPerformTask() -> Buffer is occupied -> Performing task."));
            done = Transform(task, rect, work, buffer);
        }
        if (buffer.HasStorage()) {
            // Ensure would keep the old pixels of a storage that is large enough, so the storage
            // is dropped first to come back black. Unlike Free, this leaves the occupied flag
            // alone.
            buffer.Destroy();
            if (work.Width() < 1 || work.Height() < 1) throw Helper::CExceptionInvalidParameter();
            if (!buffer.Ensure(work.Width(), work.Height())) throw std::bad_alloc();
            buffer.SetSize(work.Width(), work.Height());
        }
        // The work buffer is shared and may still hold the previous buffer's picture, hence the
        // test of done. Equal sample counts keep the copy inside both storages.
        if (done && buffer.HasStorage() && work.HasStorage() && buffer.SampleCount() == work.SampleCount())
            std::memcpy(buffer.Data(), work.Data(), size_t(work.SampleCount()) * sizeof(unsigned short));
    }

protected:
    // The hooks run between PrepareWork and the release of the work buffer; they may throw, and
    // the caller then frees it and passes the exception on.
    virtual void tPerformCrop(const Helper::CRect& rect, T& work) = 0;
    virtual void tPerformMirror(T& work) = 0;
    virtual void tPerformFlip(T& work) = 0;
    virtual void tPerformRotateLeft(T& work) = 0;
    virtual void tPerformRotateRight(T& work) = 0;

    void LogDestroyed() const
    {
        SePa::Log(QStringLiteral("CSePa_BufferContainer< T_BUFFER >::CommitDestroy() -> %1 Buffer destroyed (%2).")
                      .arg(nBufferCount)
                      .arg(GUI::CreateMemorySizeString((unsigned long)nByteTotal)));
    }
    // Ensures zero-filled storage for a buffer at the size (an existing
    // storage large enough keeps its content); counts it.
    void CreateBuffer(T& buffer, const Helper::CSize& size)
    {
        if (size.width() < 1 || size.height() < 1) throw Helper::CExceptionInvalidParameter();
        if (!buffer.Ensure(size.width(), size.height())) throw std::bad_alloc();
        buffer.SetSize(size);
        // Content kept from an earlier storage counts as unoccupied from here on.
        buffer.Param()->Reset();
        ++nBufferCount;
        // Capacity counts 16-bit samples, hence the factor 2. It is the allocated amount, which
        // can exceed what the current size needs.
        nByteTotal += uint64_t(buffer.Capacity()) * 2;
    }
    void FreeCounted(T& buffer)
    {
        // Buffers without storage are left out, so the log counts only those really freed.
        if (!buffer.HasStorage()) return;
        ++nBufferCount;
        // Has to be read before Free, which drops the storage.
        nByteTotal += uint64_t(buffer.Capacity()) * 2;
        buffer.Free();
    }

    ISePa_Owner* pOwner;
    bool bCreated = false;
    Helper::CSize sizeBuffers = Helper::CSize(0, 0);
    T bufWork;
    Helper::CImageBufferIO<T> io;
    // Totals for the log texts. Creating and freeing both add to them and nothing in this class
    // sets them back, so a derived class has to zero them before a run that is to be counted
    // alone.
    uint64_t nBufferCount = 0;
    uint64_t nByteTotal = 0;

private:
    void PrepareWork(int w, int h)
    {
        if (w < 1 || h < 1) throw Helper::CExceptionInvalidParameter();
        // Allocation failure is raised here, before a hook has touched any buffer.
        if (!bufWork.Ensure(w, h)) throw std::bad_alloc();
        bufWork.SetSize(w, h);
        bufWork.Param()->Reset();
    }

    static bool Transform(ETask task, const Helper::CRect& rect, T& work, const T& p)
    {
        constexpr unsigned c = T::kSamplesPerPixel;
        const int W = p.Width(), H = p.Height();
        // Problems are reported as false, not thrown; tPerformTask then leaves the buffer black.
        if (!p.HasStorage() || W < 1 || H < 1 || !work.HasStorage()) return false;
        // The job carries bare pointers without capacities, so both storages are checked against
        // their sizes before it is built.
        if (p.Capacity() < p.SampleCount()) return false;
        if (work.Capacity() < work.SampleCount()) return false;
        SePa::STransformJob job;
        job.samples = int(c);
        job.src = p.Data();
        job.srcWidth = W;
        job.srcHeight = H;
        job.dst = work.Data();
        job.dstWidth = work.Width();
        job.dstHeight = work.Height();
        switch (task) {
        case Crop:
            job.task = SePa::ETransform::Crop;
            job.left = rect.left();
            job.top = rect.top();
            // The work size must equal the inclusive rectangle's: 10..109 is 100 wide. The other
            // tasks rely on the size chosen in tTransform.
            if (job.dstWidth != rect.width() || job.dstHeight != rect.height()) return false;
            break;
        case Mirror: job.task = SePa::ETransform::Mirror; break;
        case Flip: job.task = SePa::ETransform::Flip; break;
        case RotateLeft: job.task = SePa::ETransform::RotateLeft; break;
        case RotateRight: job.task = SePa::ETransform::RotateRight; break;
        default: return false;
        }
        return SePa::Transform(job);
    }
};
