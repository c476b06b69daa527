// The status row below the picture: the loaded series on the left, the
// position (in pixels of the loaded files) and colour of the pixel under the
// mouse on the right.
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/MP_settings.h"
#include "exposure.h"
#include "exposureseries.h"
#include "hdrimagepreview.h"
#include "hdrimagepreviewhost.h"
#include "options.h"

#include <algorithm>

namespace {

// The series field: where the row is too narrow, the file path gives way
// first (shortened in its middle, then left out), then the megapixels in
// brackets, so that the picture size stays readable; the text itself is kept
// as set.
class CSeriesStatusLabel : public QLabel {
public:
    explicit CSeriesStatusLabel(QWidget* parent) : QLabel(parent) {}
    // As narrow as the picture size alone allows.
    QSize minimumSizeHint() const override
    {
        const int shortest = fontMetrics().horizontalAdvance(Shortest(text()));
        return QSize(std::max(20, shortest + 2 * margin() + frameWidth() * 2), QLabel::minimumSizeHint().height());
    }

protected:
    // The part after the path: " - <size> Pixel (<megapixels>)"; all of a
    // text without a path.
    static QString Tail(const QString& full)
    {
        const int cut = full.lastIndexOf(" - ");
        return cut > 0 ? full.mid(cut) : full;
    }
    // The size without the megapixels in brackets.
    static QString Shortest(const QString& full)
    {
        const QString tail = Tail(full);
        const int bracket = tail.lastIndexOf(" (");
        return bracket > 0 ? tail.left(bracket) : tail;
    }
    void paintEvent(QPaintEvent* event) override
    {
        const QFontMetrics fm = fontMetrics();
        const QRect area = contentsRect();
        const QString full = text();
        if (fm.horizontalAdvance(full) <= area.width()) {
            QLabel::paintEvent(event);
            return;
        }
        const QString tail = Tail(full);
        QString shown = Shortest(full);
        if (fm.horizontalAdvance(tail) <= area.width()) {
            const QString head = full.left(full.size() - tail.size());
            const QString elided = fm.elidedText(head, Qt::ElideMiddle, area.width() - fm.horizontalAdvance(tail));
            shown = (elided == QStringLiteral("…") ? QString() : elided) + tail;
        }
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(area, int(alignment()), shown);
    }
};

}  // namespace

void HDRImagePreview::CreateStatusRow()
{
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QHBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* right = new QHBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rowLayout->addLayout(left);
    rowLayout->addLayout(right);

    auto* spacer = new QLabel(row);
    spacer->setFixedWidth(4);
    left->addWidget(spacer);
    // Only the series field may be narrower than its text; the others keep
    // the width of theirs (at least the given one), so they stay readable.
    auto text = [row](QHBoxLayout* group, Qt::Alignment align, int minWidth, QLabel* label) {
        label->setAlignment(align | Qt::AlignVCenter);
        label->setMinimumWidth(minWidth);
        group->addWidget(label);
        return label;
    };
    m_pStatusInfoLabel = text(left, Qt::AlignLeft, 20, new CSeriesStatusLabel(row));
    left->setStretchFactor(m_pStatusInfoLabel, 1);
    m_pStatusExifLabel = text(left, Qt::AlignLeft, 0, new QLabel(row));
    m_pStatusPositionTitleLabel = text(right, Qt::AlignRight, 0, new QLabel(row));
    m_pStatusPositionLabel = text(right, Qt::AlignRight, 0, new QLabel(row));
    auto swatch = [row, right](const char* sheet) {
        auto* label = new QLabel(row);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFixedSize(25, 20);
        if (sheet) label->setStyleSheet(sheet);
        right->addWidget(label);
        return label;
    };
    m_pStatusRedLabel = swatch("QLabel { color: #ff3f3f; }");
    m_pStatusGreenLabel = swatch("QLabel { color: #3fff3f; }");
    m_pStatusBlueLabel = swatch("QLabel { color: #4f4fff; }");
    m_pStatusColorLabel = swatch(nullptr);

    static_cast<QVBoxLayout*>(layout())->addWidget(row);
}

void HDRImagePreview::updateStatusBar(QPoint pos, QRgb color)
{
    CExposureSeries* series = g_pExposureSeries;
    if (!series || !series->m_pMaster) return;
    const CExposure* master = series->m_pMaster;
    const unsigned w = series->m_uiWidth;
    const unsigned h = series->m_uiHeight;

    const float mp = float(w) * float(h) / 1000000.0f;
    const QString mpText = QString::asprintf(" (%.2f ", mp) + tr("Abkürzung Megapixel") + ")";
    if (master->m_iISOSpeedRatings < 0 && master->m_sCameraModel.isEmpty()) {
        m_pStatusInfoLabel->setText(QString("%1x%2 ").arg(w).arg(h) + tr("Pixel") + mpText);
        m_pStatusExifLabel->setText(QString());
    } else {
        QString info = master->m_sFilePath;
        const int count = int(series->m_vExposures.size());
        if (count > 1) info += QString(" (+%1)").arg(count - 1);
        info += QString(" - %1x%2 ").arg(w).arg(h) + tr("Pixel") + mpText;
        m_pStatusInfoLabel->setText(info);
        QString exif;
        if (master->m_iISOSpeedRatings >= 0) exif += " - " + tr("ISO") + QString(" %1").arg(master->m_iISOSpeedRatings);
        if (!master->m_sCameraModel.isEmpty()) exif += " - " + master->m_sCameraModel;
        m_pStatusExifLabel->setText(exif);
    }
    m_pStatusPositionTitleLabel->setText(tr("Position"));

    const bool preview = COptions::getInstance()->m_bPreviewMode;
    const float W = float(preview ? series->m_uiWidthPrev : w);
    const float H = float(preview ? series->m_uiHeightPrev : h);
    // A series without pixels has no relative position.
    const float rx = W > 0.0f ? (float(pos.x()) + 0.5f) / W : 0.0f;
    const float ry = H > 0.0f ? (float(pos.y()) + 0.5f) / H : 0.0f;
    const float s = float(MP_UI_GetImageSizeMode());
    const int px = int(s * (float(w) * rx));
    const int py = int(s * (float(h) * ry));
    m_pStatusPositionLabel->setText(QString("(%1,%2)").arg(px).arg(py) + " -");

    const int r = qRed(color);
    const int g = qGreen(color);
    const int b = qBlue(color);
    m_pStatusRedLabel->setText(QString("%1").arg(r));
    m_pStatusGreenLabel->setText(QString("%1").arg(g));
    m_pStatusBlueLabel->setText(QString("%1").arg(b));
    m_pStatusColorLabel->setStyleSheet(
        QString("QLabel { background: rgb(%1, %2, %3); border: 1px solid; border-color: #6f6f7f; }")
            .arg(r)
            .arg(g)
            .arg(b));

    IImagePreviewHost& host = ImagePreviewHost::Get();
    if (host.HasPostProcessingDock()) host.UpdateRadarLabel(rx, ry);
}

void HDRImagePreview::clearStatusBar()
{
    for (QLabel* label : {m_pStatusInfoLabel, m_pStatusExifLabel, m_pStatusPositionTitleLabel, m_pStatusPositionLabel,
                          m_pStatusRedLabel, m_pStatusGreenLabel, m_pStatusBlueLabel})
        label->setText(QString());
    m_pStatusColorLabel->setStyleSheet(QString());
}
