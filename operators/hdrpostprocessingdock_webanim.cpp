// The web animation area: title, author and JPEG quality of the animation
// exports, and the buttons that start them through the dock's environment.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "hdrpostprocessingdock.h"
#include "hdrslider.h"
#include "ppdockenvironment.h"

namespace {

// Both widgets belong to the box, and the edit is returned for the caller to keep. Rows are
// appended, so they appear in the order of the calls.
QLineEdit* LabelledEdit(QGroupBox* box, const QString& label, const QString& toolTip)
{
    auto* row = new QHBoxLayout();
    auto* text = new QLabel(label, box);
    text->setFixedWidth(70);
    auto* edit = new QLineEdit(box);
    edit->setFixedHeight(22);
    edit->setToolTip(toolTip);
    row->addWidget(text);
    row->addWidget(edit);
    // addLayout belongs to QBoxLayout and not to QLayout, hence the cast. It is unchecked, so the
    // box must already have a QVBoxLayout.
    static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
    return edit;
}

QPushButton* SaveButton(QGroupBox* box, const char* icon, const QString& text, const QString& toolTip)
{
    auto* button = new QPushButton(QIcon::fromTheme(icon), text, box);
    button->setCheckable(false);
    button->setFixedHeight(40);
    button->setToolTip(toolTip);
    box->layout()->addWidget(button);
    return button;
}

}  // namespace

void HDRPostProcessingDockWidget::InitializeWebAnimArea()
{
    // Has to come first, because both helpers reach for the layout of the area made here.
    m_pWebAnimArea = NewArea(tr("Web-Animationen"));
    m_pWebAnimArea->setToolTip(tr("tooltip Web-Animationen"));
    m_pWebAnimTitleEdit = LabelledEdit(m_pWebAnimArea, tr("Titel:"), tr("Tooltip WebAnim Title"));
    m_pWebAnimAuthorEdit = LabelledEdit(m_pWebAnimArea, tr("Autor:"), tr("Tooltip WebAnim Autor"));
    m_pWebAnimQualitySlider = new HDRSlider(
        m_pWebAnimArea, tr("Jpg-Qualität"), tr("gering"), tr("hoch"), "%", 10, 100, 10, 1, false,
        "stop:0 #af3f3f, stop:0.25 #af3f3f, stop:0.35 #afaf3f, stop:0.65 #afaf3f, stop:0.75 #3faf3f, stop:1 #3faf3f",
        false);
    // Set as a fraction of the span from 10 to 100, not in percent: 0.778 * 90 + 10 = 80.02, which
    // WebAnimQuality turns into 80.
    m_pWebAnimQualitySlider->SetValueF(0.778f);
    m_pWebAnimQualitySlider->setToolTip(tr("tooltip Jpg-Qualität"));
    m_pWebAnimArea->layout()->addWidget(m_pWebAnimQualitySlider);
    m_pWebAnimSaveButton =
        SaveButton(m_pWebAnimArea, "AnimWeb", tr("Web-Animation speichern"), tr("tooltip Web-Animation speichern"));
    m_pWebAnimVideoSaveButton =
        SaveButton(m_pWebAnimArea, "AnimVideo", tr("Video speichern"), tr("tooltip Video speichern"));
    connect(m_pWebAnimSaveButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::webAnimSaveButtonClicked);
    connect(m_pWebAnimVideoSaveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::webAnimVideoSaveButtonClicked);
}

int HDRPostProcessingDockWidget::WebAnimQuality(float fraction)
{
    return static_cast<int>(std::clamp(fraction * 90.0f + 10.0f, 1.0f, 100.0f));
}

void HDRPostProcessingDockWidget::webAnimSaveButtonClicked()
{
    // Quality and texts are read at the click, so no copies have to be kept in step with the
    // widgets. The author is passed before the title, the reverse of the rows on screen; both are
    // strings, so a swap would still compile.
    PostProcessingDockEnvironment::Get().CalcWebAnim(false, 1, WebAnimQuality(m_pWebAnimQualitySlider->GetValueF()),
                                                      0, 0, 0, 0, 0, m_pWebAnimAuthorEdit->text(),
                                                      m_pWebAnimTitleEdit->text());
}

void HDRPostProcessingDockWidget::webAnimVideoSaveButtonClicked()
{
    PostProcessingDockEnvironment::Get().CalcVideoAnim(false, 1, WebAnimQuality(m_pWebAnimQualitySlider->GetValueF()),
                                                        0, 0, 0, 0, 0, m_pWebAnimAuthorEdit->text(),
                                                        m_pWebAnimTitleEdit->text());
}
