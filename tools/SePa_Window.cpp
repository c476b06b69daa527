/*
 * Builds the selective painter's dialog, wires its panels to each other and to the document, and
 * runs it from opening to closing. The document owns the painter, the masks and the images; the
 * window only reaches through to them, so the document must outlive it. Changes arrive as
 * SigUpdate flags at OnUpdate, and Update hands them on to the panels. Show drives the life cycle:
 * Init opens the document and then the panels, the dialog runs, and Exit shuts down in reverse,
 * with the document last.
 */
#include "SePa_Window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>

#include "SePa_Document.h"
#include "SePa_Log.h"
#include "SePa_MaskPanel.h"
#include "SePa_Panels.h"
#include "SePa_Thumbnail.h"
#include "SePa_View.h"
#include "ShortcutHelper.h"
#include "toolwindow.h"

// The document pointer is stored before the panels are created, because the accessors and the
// connections below go through it without a null check.
CSelectivePainter::CSelectivePainter(CSePa_Document* document, QWidget* parent)
    : GUI::CDialog(parent), m_pDocument(document)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the fallback gives a window of 870 x 652, as 0.85 times 1024 and
    // 768 is cut to whole pixels.
    const QRect geometry = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    iFixedWidth = int(0.85f * float(geometry.width()));
    iFixedHeight = int(0.85f * float(geometry.height()));
    SetToolWindowFrame(this);
    setFixedSize(iFixedWidth, iFixedHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(QCoreApplication::translate("CSelectivePainter", "Selective Painter Window"));

    qRegisterMetaType<Helper::CRectF>("CRectF");
    CSePa_MaskDescription::sRegisterMetaType();

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    layout->addLayout(left);
    layout->addLayout(right);
    pPaintControls = new CSePa_PaintControls(this);
    pCentralControls = new CSePa_CentralControls(this);
    pMainControls = new CSePa_MainControls(this);
    pMaskOpacityControls = new CSePa_MaskOpacityControls(this);
    pMaskControls = new CSePa_MaskControls(this);
    pPageControls = new CSePa_PageControls(this);
    left->addWidget(pPaintControls, 0);
    left->addWidget(pCentralControls, 0);
    right->addWidget(pMainControls, 0);
    right->addWidget(pMaskOpacityControls, 0);
    right->addWidget(pMaskControls, 0);
    right->addWidget(pPageControls, 0);

    CSePa_Image* view = pCentralControls->View();
    CSePa_Radar* radar = pMainControls->Radar();
    connect(Masks(), &CSePa_MaskContainer::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(Painter(), &CSePa_Painter::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(pPaintControls, &CSePa_PaintControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(pCentralControls, &CSePa_CentralControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(view, &CSePa_Image::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(pCentralControls, &CSePa_CentralControls::SigStopPainting, pPaintControls,
            &CSePa_PaintControls::OnStopPainting);
    // The view and the navigator know nothing of each other and meet only here: the view sends its
    // visible part, and the navigator answers clicks, drags and wheel turns with a new centre or a
    // wheel step. OnSetZoomAera emits nothing, so the exchange does not loop.
    connect(view, &CSePa_Image::SigSetZoomAera, radar, &CSePa_Radar::OnSetZoomAera);
    connect(pCentralControls->Selector(), &CSePa_Selector::SigTextureSelected, pMaskControls,
            &CSePa_MaskControls::OnTextureSelected);
    connect(pMainControls, &CSePa_MainControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(radar, &CSePa_Radar::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(radar, &CSePa_Radar::SigSetZoomCenter, view, &CSePa_Image::OnSetZoomCenter);
    connect(radar, &CSePa_Radar::SigWheel, view, &CSePa_Image::OnWheel);
    connect(pMaskOpacityControls, &CSePa_MaskOpacityControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(pMaskControls, &CSePa_MaskControls::SigStopPainting, pPaintControls, &CSePa_PaintControls::OnStopPainting);
    connect(pMaskControls, &CSePa_MaskControls::SigSelected, Masks(), &CSePa_MaskContainer::OnSelectMask);
    connect(pMaskControls, &CSePa_MaskControls::SigUpdate, this, &CSelectivePainter::OnUpdate);
    connect(pMaskControls, &CSePa_MaskControls::SigSelectTexture, pCentralControls,
            &CSePa_CentralControls::OnOpenSelector);

    // The panels start from their reset values; the document keeps its masks.
    pMaskOpacityControls->Clear();
    pPaintControls->Clear();
}

// The masks and the painter live on after the window. Cutting their signals first keeps a late
// SigUpdate from reaching OnUpdate while the window is being taken down.
CSelectivePainter::~CSelectivePainter()
{
    // The panels are children of the window; the document is the main window's.
    disconnect(Masks(), nullptr, this, nullptr);
    disconnect(Painter(), nullptr, this, nullptr);
}

CSePa_Painter* CSelectivePainter::Painter() const { return m_pDocument->GetPainter(); }
CSePa_MaskContainer* CSelectivePainter::Masks() const { return m_pDocument->GetMaskContainer(); }
CSePa_ImageContainer* CSelectivePainter::Images() const { return m_pDocument->GetImageContainer(); }
CSePa_PaintParam& CSelectivePainter::PaintParam() const { return m_pDocument->PaintParam(); }
const SSePa_Data* CSelectivePainter::GetData() const { return &m_pDocument->Data(); }
Helper::SImageMetric CSelectivePainter::GetSourceImage() const { return m_pDocument->GetSourceImage(); }
Helper::SImageMetric CSelectivePainter::GetHDRImage() const { return m_pDocument->GetHDRImage(); }

void CSelectivePainter::ShowCriticalError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Critical Error"), text, QMessageBox::Ok);
    // Plain text keeps Qt from reading parts of a message as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::NoButton);
    // With an answer already provided, the box is settled by AnswerModal, since exec would block
    // until someone clicks.
    if (GUI::HasModalAnswer())
        GUI::AnswerModal(&box);
    else
        box.exec();
}

bool CSelectivePainter::Init()
{
    // While the window opens, a failure is the user's business: the box,
    // not only the progress messages.
    CSePa_Document::Messenger previous =
        CSePa_Document::SetMessenger([](const QString&, const QString& text) { ShowCriticalError(text); });
    const bool opened = m_pDocument->Open();
    // The former messenger is put back before the result is checked, so that it returns after a
    // failed opening as well. On failure the panels are not initialised.
    CSePa_Document::SetMessenger(std::move(previous));
    if (!opened) return false;
    pCentralControls->Init();
    pMainControls->Init();
    pPaintControls->Init();
    return true;
}

void CSelectivePainter::Exit()
{
    // The panels let go of their images before the document is closed.
    pMainControls->Exit();
    pCentralControls->Exit();
    m_pDocument->Close();
}

// Returns true only if the document opened and the dialog ended in some other way than
// eCONTROLLED_CLOSED. Exit runs even after a failed Init, so the panels and the document must
// accept being shut down without having been started.
bool CSelectivePainter::Show()
{
    const bool initialised = Init();
    int result = GUI::CDialog::eCONTROLLED_CLOSED;
    if (initialised) result = GUI::CDialog::Show();
    Exit();
    const bool ok = initialised && result != GUI::CDialog::eCONTROLLED_CLOSED;
    GUI::LogLine(QStringLiteral("CSelectivePainter::Show() -> Return value: %1").arg(ok ? 1 : 0));
    return ok;
}

void CSelectivePainter::Clear()
{
    SePa::Log(QStringLiteral("CSelectivePainter::Clear()"));
    pMaskOpacityControls->Clear();
    pPaintControls->Clear();
    m_pDocument->Clear();
}

// Only the first three panels get the flags and can choose what to reload; the others refresh in
// full on each call, even for flags of 0.
void CSelectivePainter::Update(unsigned int flags)
{
    pCentralControls->Update(flags);
    pMainControls->Update(flags);
    pMaskOpacityControls->Update(flags);
    pPaintControls->Update();
    pMaskControls->Update();
    pPageControls->Update();
}

void CSelectivePainter::OnUpdate(quint32 flags) { Update(flags); }

void CSelectivePainter::OnClose() { QDialog::accept(); }

void CSelectivePainter::showEvent(QShowEvent* e)
{
    // 3 is 1 + 2, which asks for both the view's image and the navigator's thumbnail. The
    // thumbnail is made to the label's size, so it is requested when the window is shown and not
    // in Init.
    Update(3);
    QDialog::showEvent(e);
}

void CSelectivePainter::reject()
{
    // Escape and the title bar's close button only close the texture
    // selector while it is open; the program's own close always closes.
    if (pCentralControls->IsImageActive() || IsClosingControlled()) QDialog::reject();
}

void CSelectivePainter::CreateShortcuts(CShortcutHelper* pShortcuts)
{
    if (!pShortcuts) return;
    // The category is set before the panels add their shortcuts, so that these are created under
    // it.
    pShortcuts->SetCategory(QStringLiteral("SelectivePainter"));
    pMaskOpacityControls->CreateShortcuts(pShortcuts);
    pCentralControls->CreateShortcuts(pShortcuts);
    pPaintControls->CreateShortcuts(pShortcuts);
    pMaskControls->CreateShortcuts(pShortcuts);
}
