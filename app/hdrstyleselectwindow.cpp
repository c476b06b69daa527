/*
 * Lets the user pick a style colour and corner form, and keeps pending and confirmed values apart.
 * SetData must come before the dialog is shown, since showEvent derives the field's brightness and
 * the marker from the stored colour. Presses and drags on the field then arrive as fractions in
 * styleColorSelected, and updateColorSelectLabel repaints and takes over the colour at that point.
 * Only confirmClicked copies the pending values into the fields the caller reads.
 */
#include "hdrstyleselectwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "blocks/MP_calc_pickers.h"
#include "core/MP_math.h"
#include "hdrpixmapcreator.h"

namespace {
QString RichToolTip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

constexpr const char* kFrameSheet = "QLabel { border-style: solid; border-width: 1px; border-color: black; }";

// The picture through the thread-safe pixmap service.
QPixmap ToPixmap(QImage& image)
{
    HDRPixmapCreator creator;
    creator.m_pImage = &image;
    if (HDRPixmapService* service = HDRPixmapService::Instance()) service->CreatePixmapThreadSafe(&creator);
    return creator.m_Pixmap;
}
}  // namespace

// Divides by at least 1, so a label without size causes no division by zero. On a field 350 wide,
// x = 175 gives 0.5; a drag that has left the label, at x = -20, gives 0.001.
void HDRStyleColorLabel::Report(const QPointF& position)
{
    const float w = float(std::max(1, width()));
    const float h = float(std::max(1, height()));
    emit valueSelected(MP_clamp(float(position.x()) / w, 0.001f, 0.999f),
                       MP_clamp(float(position.y()) / h, 0.001f, 0.999f));
}

void HDRStyleColorLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    Report(event->position());
}

void HDRStyleColorLabel::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    // Moves without a button held can arrive when mouse tracking is on; they must not change the
    // colour.
    if (event->buttons() != Qt::NoButton) Report(event->position());
}

HDRStyleSelectWindow::HDRStyleSelectWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Interface Stil anpassen"));

    auto* layout = new QVBoxLayout;
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Index 0 puts this dialog's content above whatever the base class has placed in its main
    // layout.
    m_pMainLayout->insertLayout(0, layout);

    auto* group = new QGroupBox(tr("Stil anpassen"));
    group->setFixedWidth(550);
    auto* groupLayout = new QVBoxLayout(group);
    layout->addWidget(group);

    auto* rowOne = new QHBoxLayout;
    m_pColorSelectLabel = new HDRStyleColorLabel;
    m_pColorSelectLabel->setFixedSize(kFieldWidth, kFieldHeight);
    m_pColorSelectLabel->setScaledContents(true);
    m_pColorSelectLabel->setStyleSheet(kFrameSheet);
    m_pColorSelectLabel->setToolTip(RichToolTip(tr("Tooltip ColorSelectLabel")));
    connect(m_pColorSelectLabel, &HDRStyleColorLabel::valueSelected, this, &HDRStyleSelectWindow::styleColorSelected);
    rowOne->addWidget(m_pColorSelectLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Same class as the field, but its signal is not connected: the swatch only displays, and
    // clicking it changes nothing.
    m_pColorLabel = new HDRStyleColorLabel;
    m_pColorLabel->setFixedSize(kSwatchSize, kSwatchSize);
    m_pColorLabel->setScaledContents(true);
    m_pColorLabel->setStyleSheet(kFrameSheet);
    m_pColorLabel->setToolTip(RichToolTip(tr("Tooltip ColorLabel")));
    rowOne->addWidget(m_pColorLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
    groupLayout->addLayout(rowOne);

    auto* rowTwo = new QHBoxLayout;
    m_pBrightCheckBox = new QCheckBox(tr("helles Design"));
    m_pBrightCheckBox->setToolTip(RichToolTip(tr("Tooltip helles Design")));
    m_pBrightCheckBox->setChecked(true);
    // The clicked signal, unlike toggled, does not fire on setChecked, so SetData and showEvent
    // can set the boxes without running these slots. With toggled, showEvent would repaint the
    // field at an outdated marker position.
    connect(m_pBrightCheckBox, &QCheckBox::clicked, this, &HDRStyleSelectWindow::brightCheckBoxClicked);
    rowTwo->addWidget(m_pBrightCheckBox, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pBorderCheckBox = new QCheckBox(tr("rundes Design"));
    m_pBorderCheckBox->setToolTip(RichToolTip(tr("Tooltip rundes Design")));
    m_pBorderCheckBox->setChecked(true);
    connect(m_pBorderCheckBox, &QCheckBox::clicked, this, &HDRStyleSelectWindow::borderCheckBoxClicked);
    rowTwo->addWidget(m_pBorderCheckBox, 0, Qt::AlignLeft | Qt::AlignBottom);
    groupLayout->addLayout(rowTwo);

    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    m_pConfirmButton = new QPushButton(tr("Übernehmen"));
    m_pConfirmButton->setFixedSize(106, 34);
    m_pConfirmButton->setToolTip(RichToolTip(tr("tooltip Übernehmen")));
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDRStyleSelectWindow::confirmClicked);
    buttons->addWidget(m_pConfirmButton, 0, Qt::AlignRight | Qt::AlignBottom);
    m_pDiscardButton = new QPushButton(tr("Verwerfen"));
    m_pDiscardButton->setFixedSize(106, 34);
    m_pDiscardButton->setToolTip(RichToolTip(tr("tooltip Verwerfen")));
    connect(m_pDiscardButton, &QPushButton::clicked, this, &HDRStyleSelectWindow::discardClicked);
    buttons->addWidget(m_pDiscardButton, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addLayout(buttons);
}

// Sets confirmed and pending values alike, so a discarded dialog hands back exactly what was
// passed in.
void HDRStyleSelectWindow::SetData(int colour, bool border)
{
    m_iColor = m_iNewColor = colour;
    m_bBorder = m_bNewBorder = border;
    m_pBorderCheckBox->setChecked(border);
}

void HDRStyleSelectWindow::showEvent(QShowEvent* event)
{
    // The sum of the three channels, 0 to 765, decides between the bright and the dark field:
    // 0x5F5F5F gives 3 * 95 = 285 and is dark, 0x808080 gives 384 and is just bright.
    const int sum = ((m_iColor >> 16) & 0xFF) + ((m_iColor >> 8) & 0xFF) + (m_iColor & 0xFF);
    // Must precede the next two calls, which both read the box.
    m_pBrightCheckBox->setChecked(sum > 383);
    MP_UI_getStyleColorSelectPos(400, 100, m_iColor, m_pBrightCheckBox->isChecked() ? 1 : 0, &m_fPosX, &m_fPosY);
    updateColorSelectLabel(m_fPosX, m_fPosY);
    // The window has no info area: the plain dialog handling only.
    QDialog::showEvent(event);
}

// Painting and picking are one step: the call that fills the field also returns the colour, so the
// pending colour changes with every repaint, including the one on show. It does not store x and y;
// callers keep those.
void HDRStyleSelectWindow::updateColorSelectLabel(float x, float y)
{
    QImage field(kFieldWidth, kFieldHeight, QImage::Format_ARGB32);
    // The pixels are written straight into the image. With 32 bits per pixel the rows have no
    // padding, so the buffer is one run of kFieldWidth * kFieldHeight values.
    m_iNewColor = MP_UI_paintStyleColorSelect(reinterpret_cast<unsigned int*>(field.bits()), kFieldWidth,
                                              kFieldHeight, kFieldWidth, m_pBrightCheckBox->isChecked() ? 1 : 0, x,
                                              y);
    m_pColorSelectLabel->setPixmap(ToPixmap(field));

    QImage swatch(kSwatchSize, kSwatchSize, QImage::Format_ARGB32);
    // Only the low 24 bits of the colour are used and the alpha is set to opaque: 0x5F5F5F becomes
    // 0xFF5F5F5F.
    swatch.fill(QColor::fromRgb(0xFF000000u | unsigned(m_iNewColor & 0xFFFFFF)));
    m_pColorLabel->setPixmap(ToPixmap(swatch));
}

// Remembers the point so that the brightness box can repaint the field with the marker in the same
// place.
void HDRStyleSelectWindow::styleColorSelected(float x, float y)
{
    m_fPosX = x;
    m_fPosY = y;
    updateColorSelectLabel(x, y);
}

// The marker stays, but the field under it changes, so the pending colour changes too.
void HDRStyleSelectWindow::brightCheckBoxClicked() { updateColorSelectLabel(m_fPosX, m_fPosY); }

// Nothing is repainted, as the corner form does not show in this dialog.
void HDRStyleSelectWindow::borderCheckBoxClicked() { m_bNewBorder = m_pBorderCheckBox->isChecked(); }

void HDRStyleSelectWindow::discardClicked() { close(); }

// The values are copied before closing because the caller reads them once the dialog has returned.
// Neither button calls accept(), so the caller should compare the fields and not rely on a dialog
// result.
void HDRStyleSelectWindow::confirmClicked()
{
    m_iColor = m_iNewColor;
    m_bBorder = m_bNewBorder;
    close();
}

// Leaves the confirmed fields alone, so ending the dialog by any way other than the confirm button
// amounts to discarding.
void HDRStyleSelectWindow::done(int r)
{
    // No info area: the base's handling of it is not run.
    QDialog::done(r);
}
