// The selective painter's model owned by the main window: the document with
// the painted masks, its part of the project file, its step in the
// post-processing pass, the picture files its masks load and save, and where
// its failures are shown.
#include "hdrmainwindow.h"

#include <QImage>
#include <QImageReader>

#include <cstring>

#include "QZ_Global.h"
#include "SePa_Document.h"
#include "SePa_Window.h"
#include "hdrdialogs.h"
#include "SePa_PostProcessing.h"
#include "SePa_ProjectPart.h"
#include "core/MP_calc.h"
#include "hdrprogress.h"
#include "project.h"
#include "savedialog.h"

namespace {

// Larger pictures are not read as masks (the reader would allocate them whole).
constexpr qint64 kMaxMaskPicturePixels = qint64(1) << 28;

int loadGrey16(const QString& path, int width, int height, unsigned short* dst)
{
    if (path.isEmpty()) return -8;
    if (width < 1 || height < 1) return -7;
    if (!dst) return -2;
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxMaskPicturePixels) return -1;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return -1;
    image = image.convertToFormat(QImage::Format_Grayscale16)
                .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.width() != width || image.height() != height) return -1;
    for (int y = 0; y < height; ++y)
        std::memcpy(dst + size_t(y) * size_t(width), image.constScanLine(y), size_t(width) * sizeof(unsigned short));
    return 0;
}

QString maskFilter() { return QCoreApplication::translate("HDRMainWindow", "Bilder") + " (*.png *.tif *.tiff *.jpg *.jpeg *.bmp)"; }

}  // namespace

void HDRMainWindow::InstallSelectivePainter()
{
    m_pSePaDocument = new CSePa_Document();
    m_pSePaProjectPart = new CSePa_ProjectPart(m_pSePaDocument);
    m_pSePaPaint = new CSePa_PostProcessingPaint(m_pSePaDocument);
    PostProcessingServices::SetPaint(m_pSePaPaint);
    // Failures go to the message path of whatever runs: the project's
    // progress category while saving or loading, the general one otherwise.
    CSePa_Document::SetMessenger([](const QString& title, const QString& text) {
        const unsigned category = IProject::s_bSaving ? 9u : 10u;
        HDRProgressThread::AddMessage(category, title + ": " + text, 2);
    });
    SePa::SImageFiles files;
    files.ImageFileDialog = [this] {
        const QString start = SaveDialog::StartFolder(QString(), QString());
        return GUI::GetOpenFileName(this, tr("Maske laden"), start, maskFilter());
    };
    files.LoadImageToGrey16Buffer = [this](const QString& path, int width, int height, unsigned short* dst) {
        const int r = loadGrey16(path, width, height, dst);
        // The mask stays as it was; the user learns why nothing changed.
        if (r != 0 && !path.isEmpty()) {
            HDRMessageBox box(this, QMessageBox::Warning, tr("Maske laden"),
                              tr("Die Datei kann nicht als Maske gelesen werden:") + "\n" + path, QString(), tr("Ok"));
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
        return r;
    };
    files.LoadImageToRGB48Buffer = [this](const QString& path, int width, int height, unsigned short* dst,
                                          int* origWidth, int* origHeight) {
        return LoadImageToRGB48Buffer(path, width, height, dst, origWidth, origHeight);
    };
    files.SaveGrey16BufferToImage = [this](int width, int height, unsigned short* grey) {
        if (!grey || width < 1 || height < 1) return;
        const QString start = SaveDialog::StartFolder(QString(), QString());
        const QString path = GUI::GetSaveFileName(this, tr("Maske speichern"), start, maskFilter());
        if (path.isEmpty()) return;
        QImage image(width, height, QImage::Format_Grayscale16);
        if (image.isNull()) return;
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), grey + size_t(y) * size_t(width), size_t(width) * sizeof(unsigned short));
        // PNG keeps all 16 bits; any other ending takes the writer's format.
        if (!image.save(path)) HDRProgressThread::AddMessage(10, tr("Dateifehler:") + " " + path, 2);
    };
    SePa::SetImageFiles(files);
}

void HDRMainWindow::RemoveSelectivePainter()
{
    // The window shows the document: it goes first.
    delete m_pSelectivePainter;
    m_pSelectivePainter = nullptr;
    if (&PostProcessingServices::Paint() == static_cast<IPostProcessingPaintService*>(m_pSePaPaint))
        PostProcessingServices::SetPaint(nullptr);
    SePa::SetImageFiles(SePa::SImageFiles{});
    CSePa_Document::SetMessenger({});
    delete m_pSePaPaint;
    m_pSePaPaint = nullptr;
    delete m_pSePaProjectPart;
    m_pSePaProjectPart = nullptr;
    delete m_pSePaDocument;
    m_pSePaDocument = nullptr;
}

void HDRMainWindow::ResetSelectivePainter()
{
    if (m_pSelectivePainter)
        m_pSelectivePainter->Clear();
    else if (m_pSePaDocument)
        m_pSePaDocument->Clear();
}

bool HDRMainWindow::RunSelectivePainter()
{
    if (!m_pSelectivePainter || !m_pSePaDocument) return false;
    int w = 0, h = 0, hw = 0, hh = 0;
    unsigned short* result = GetActualPPBuffer(&w, &h);
    unsigned short* hdr = GetActualHDRBuffer(&hw, &hh);
    m_pSePaDocument->SetImages(Helper::SImageMetric(hdr, Helper::CSize(hw, hh)),
                               Helper::SImageMetric(result, Helper::CSize(w, h)));
    const bool shown = m_pSelectivePainter->Show();
    // The buffers belong to the main window and change with every pass.
    m_pSePaDocument->SetImages(Helper::SImageMetric(), Helper::SImageMetric());
    return shown;
}
