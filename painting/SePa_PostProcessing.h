// The painted masks in the post-processing pass: a copy of the document's
// block pointed at the picture being processed (source and destination, in
// place), the whole picture, and the engine's effect pass.
#pragma once

#include "postprocessing_services.h"

class CSePa_Document;
class IStencilStore;

class CSePa_PostProcessingPaint : public IPostProcessingPaintService {
public:
    explicit CSePa_PostProcessingPaint(const CSePa_Document* document) : m_pDocument(document) {}
    // An HDR picture of another size than the buffer is not used (the pass
    // reads all pictures at the buffer's size); the buffer stands in for it.
    void CalcSPEffects(unsigned short* buffer, QSize size, unsigned short* hdr, int hdrWidth, int hdrHeight) override;
    // The effect pass's result of the last call (0, -1, -2).
    int LastResult() const { return m_iLastResult; }
    // The stencil painter whose stencils retouch every result (null: none).
    void SetStencilStore(IStencilStore* store) { m_pStencils = store; }
    // The painter's packed stencils, in its raw order.
    int GetStencilRawData(const float* arrays[5]) const override;

private:
    const CSePa_Document* m_pDocument;
    IStencilStore* m_pStencils = nullptr;
    int m_iLastResult = 0;
};
