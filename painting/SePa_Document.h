// The selective painter without its window: the masks, the composite
// pictures, the paint settings and the painter, the pictures they work on,
// and the painter's part of the project (a "SelectivePainter" folder in the
// project's data folder). The window owns one and shows what it does.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>

#include "SePa_ImageContainer.h"
#include "SePa_MaskContainer.h"
#include "SePa_Owner.h"
#include "SePa_Painter.h"

class CSePa_Document : public ISePa_Owner {
public:
    static const QString STR_DIR_NAME;
    static const QString ID_FILE_VERSION_MAJOR;
    static const QString ID_FILE_VERSION_MINOR;

    CSePa_Document();
    ~CSePa_Document() override;

    // The pictures the painter works on (not owned; 16-bit RGB of one size).
    void SetImages(const Helper::SImageMetric& hdr, const Helper::SImageMetric& source);

    Helper::SImageMetric GetHDRImage() const override { return m_HDR; }
    Helper::SImageMetric GetSourceImage() const override { return m_Source; }
    const CSePa_PaintParam& GetPaintParam() const override { return m_PaintParam; }
    CSePa_PaintParam& PaintParam() { return m_PaintParam; }
    CSePa_Painter* GetPainter() override { return m_pPainter.get(); }
    CSePa_MaskContainer* GetMaskContainer() override { return m_pMasks.get(); }
    CSePa_ImageContainer* GetImageContainer() override { return m_pImages.get(); }

    // Opening on the working picture: masks and pictures at its size (kept
    // when the size is unchanged), containers and painter ready. False with
    // the message shown when it fails; a working or HDR picture that is
    // missing or of another size is refused before any mask is touched.
    bool Open();
    // Closing: the painter prepares the block for the post-processing pass.
    void Close();
    // Everything painted is discarded.
    void Clear();
    // The main image's transforms; the block is prepared again afterwards.
    // A failed transform discards every mask and composite picture, so that
    // the two containers never differ in size.
    bool Crop(const Helper::CRect& rect);
    bool Mirror();
    bool Flip();
    bool RotateLeft();
    bool RotateRight();

    // The block for the post-processing pass (masks and settings, no images).
    const SSePa_Data& Data() const { return m_pPainter->Data(); }

    // The painter's part of a project; false when it could not be written or
    // read whole (the failure has been shown).
    bool SaveProject(const QString& dataFolder) const;
    bool LoadProject(const QString& dataFolder);
    static QString SettingsFilepath(const QString& folder);

    // Where failures are shown: a title and a text. Default: standard error.
    // Returns the messenger it replaces.
    using Messenger = std::function<void(const QString& title, const QString& text)>;
    static Messenger SetMessenger(Messenger m);

private:
    void ProcessException(const std::exception& e, bool clear);
    template <typename F>
    bool Transform(F f);

    Helper::SImageMetric m_HDR;
    Helper::SImageMetric m_Source;
    CSePa_PaintParam m_PaintParam;
    std::unique_ptr<CSePa_MaskContainer> m_pMasks;
    std::unique_ptr<CSePa_ImageContainer> m_pImages;
    std::unique_ptr<CSePa_Painter> m_pPainter;
};
