// Shows the post-processing dock in "Experte" with three filters and an open
// page, and one position picker of each mode, for a look on a (virtual)
// display. Not shipped, not a test: hdrq_ppdock_show [seconds].
#include <QApplication>
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <clocale>

#include "core/MP_init.h"
#include "hdricons.h"
#include "hdroperatordock.h"
#include "hdrpositionpicker.h"
#include "hdrpostprocessingdock.h"
#include "hdrpostprocessinglists.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    HDRIcons::InstallTheme();
    // The engine's tables (the colour circle among them), as at start-up.
    MP_UI_Init("", QThread::idealThreadCount());
    // The operator dock first, as the main window makes them: the HDR
    // algorithm area copies its lists.
    auto* operators = new HDROperatorDockWidget("HDR Algorithmen", nullptr);
    auto* dock = new HDRPostProcessingDockWidget("Expertenmodus", nullptr);
    auto* preset = new CPostProcessing;
    preset->SetDisplayName("Vorschau");
    dock->SetCurrentPostProcessing(preset);
    dock->m_pExpertButton->click();
    for (const char* name : {"Tonemapping Fattal", "Helligkeit Kontrast Gamma", "Gradationskurve"})
        for (QListWidgetItem* item : dock->m_aOperatorItems)
            if (item && item->text() == QString::fromUtf8(name)) dock->addNewOperator(item);
    dock->m_pChosenFilterList->item(1)->setCheckState(Qt::Unchecked);
    dock->selectOperator(2);
    dock->RecalcExpertInfoArea();
    dock->setFloating(true);
    dock->resize(330, 980);
    dock->move(0, 0);
    dock->show();

    QWidget pickers;
    pickers.setWindowTitle("HDRPositionPicker");
    auto* grid = new QGridLayout(&pickers);
    int n = 0;
    const struct {
        HDRPositionPicker::EMode mode;
        const char* title;
    } modes[] = {{HDRPositionPicker::eMODE_POSITION, "Position"}, {HDRPositionPicker::eMODE_LINE, "Linie"},
                 {HDRPositionPicker::eMODE_THREEPOINTS, "Dreieck"}, {HDRPositionPicker::eMODE_SPLINE, "Kurve"},
                 {HDRPositionPicker::eMODE_COLOR, "Farbe"}, {HDRPositionPicker::eMODE_GEOMETRY, "Geometrie"}};
    for (const auto& m : modes) {
        auto* p = new HDRPositionPicker(m.mode, m.title, &pickers);
        p->SetDefaultValue(0.3f, 0.3f, 0u);
        p->SetDefaultValue(0.7f, 0.6f, 1u);
        p->SetDefaultValue(0.5f, 0.8f, 2u);
        if (m.mode == HDRPositionPicker::eMODE_COLOR) p->SetDefaultValue(0.9f, 0.5f, 0.1f);
        if (m.mode == HDRPositionPicker::eMODE_SPLINE) p->SetSplineMode(HDRPositionPicker::eSPLINE_GRADATION, 2);
        else p->ResetToDefaultValues();
        p->UpdateDisplay();
        grid->addWidget(p, n / 3, n % 3);
        ++n;
    }
    pickers.move(340, 0);
    pickers.show();
    const int seconds = argc > 1 ? QString(argv[1]).toInt() : 0;
    // "bottom" shows the end of the dock: the stack and the open page.
    if (argc > 2 && QString(argv[2]) == "bottom")
        QTimer::singleShot(500, dock, [dock] {
            if (auto* area = dock->findChild<QScrollArea*>())
                area->verticalScrollBar()->setValue(dock->m_pChosenFilterBox->mapTo(area->widget(), QPoint(0, 0)).y() - 8);
        });
    if (seconds > 0) QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    const int rc = app.exec();
    delete dock;
    delete operators;
    delete preset;
    return rc;
}
