// Parameter editing: every page control writes its value into the current
// chain entry and asks for a recalculation; the side buttons (texture,
// playback, geometry, blend-mode browser).
#include <QApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <vector>

#include "GUI_ComboBox.h"
#include "core/MP_math.h"
#include "core/MP_settings.h"
#include "hdrdialogs.h"
#include "hdrpositionpicker.h"
#include "hdrpostprocessingdock.h"
#include "hdrpostprocessinglists.h"
#include "hdrslider.h"
#include "ppdockenvironment.h"

namespace {

// Where each kind's parameters start in a chain entry: sliders, positions,
// lines, splines, colours, blends, geometries.
struct Offsets {
    // Each field is the index in vParameters where that kind's block begins, and the blocks lie
    // end to end. With 3 sliders, 2 positions and no lines, position is 3, line is 5 and spline is
    // also 5, since an empty kind takes no room. The order here must match the order in which a
    // chain entry stores its parameters, or edits land in another control's values.
    int slider, position, line, spline, colour, blend, geometry;
    explicit Offsets(const HDRPostProcessingDockWidget::SParameterSet& s)
    {
        slider = 0;
        position = slider + int(s.aSliders.size());
        line = position + int(s.aPositions.size());
        spline = line + int(s.aLines.size());
        colour = spline + int(s.aSplines.size());
        blend = colour + int(s.aColors.size());
        geometry = blend + int(s.aBlendCombos.size());
    }
};

// Compares by pointer identity and gives -1 when nothing matches. Callers pass it the result of a
// qobject_cast, so a sender of another type arrives as null and matches no real control.
template <typename T, typename W>
int indexOf(const T& array, W* w)
{
    for (int i = 0; i < array.size(); ++i)
        if (array[i] == w) return i;
    return -1;
}

// Turns Escape into the engine's key-pressed flag while a playback runs.
class EscapeWatcher : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Returning true swallows the key for the whole application while the filter is installed,
        // so Escape ends the playback and does not also reach the focused widget or a dialog.
        // Other events pass through unchanged.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            MP_UI_SetKeyPressedMode(1);
            return true;
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

// Shared slot for the page controls. It identifies the control through sender(), turns its place
// in the parameter set into an index with Offsets, stores the value and then emits the update. It
// must therefore run as a slot, or be called from within one, because sender() is null otherwise.
void HDRPostProcessingDockWidget::parameterValueChanged()
{
    if (m_pChosenFilterList->count() == 0 || !m_pCurrentPostProcessing) return;
    const int row = m_pChosenFilterList->currentRow();
    if (row < 0 || row >= m_pCurrentPostProcessing->m_vOperators.size()) return;
    const int c = FindOperatorListItemIdxByRow(unsigned(row));
    if (c >= m_aParameterSets.size()) return;
    const SParameterSet& set = ParameterSet(c);
    SOperator& entry = m_pCurrentPostProcessing->m_vOperators[row];
    const bool checked = m_pChosenFilterList->item(row)->checkState() == Qt::Checked;
    const Offsets off(set);
    QObject* s = sender();
    bool matched = false;
    // An entry may hold fewer parameters than the page has controls, so an index past the end
    // gives null and the write is skipped.
    auto param = [&](int index) -> SParameter* {
        return index >= 0 && index < entry.vParameters.size() ? &entry.vParameters[index] : nullptr;
    };

    if (int k = indexOf(set.aSliders, qobject_cast<HDRSlider*>(s)); k >= 0) {
        matched = true;
        if (SParameter* p = param(off.slider + k)) {
            const float v = set.aSliders[k]->GetValueF();
            // The threshold decides only whether the project counts as modified; the value is
            // stored either way. Going from 0.5 to 0.5001 is written but sets no flag. An
            // unchecked entry also takes the new value, without the flag and without a
            // recalculation.
            if (std::fabs(p->pfValues[0] - v) >= 0.0002f && checked) m_pCurrentPostProcessing->m_bModified = true;
            p->pfValues[0] = v;
        }
    } else if (auto* picker = qobject_cast<HDRPositionPicker*>(s)) {
        struct Kind {
            const QVarLengthArray<HDRPositionPicker*, 256>* pickers;
            int offset;
            int compared;
        };
        // The last number says how many leading values count as a change for that kind, so a
        // position is compared on its first 2 values only. The copy below still transfers all
        // kValues floats, so pfValues must have room for that many, and kValues must not be less
        // than the largest count here.
        const Kind kinds[5] = {{&set.aPositions, off.position, 2},
                               {&set.aLines, off.line, 4},
                               {&set.aSplines, off.spline, 12},
                               {&set.aColors, off.colour, 5},
                               {&set.aGeometries, off.geometry, 256}};
        for (const Kind& kind : kinds) {
            const int k = indexOf(*kind.pickers, picker);
            if (k < 0) continue;
            matched = true;
            if (SParameter* p = param(kind.offset + k)) {
                float values[HDRPositionPicker::kValues];
                picker->GetValues(values);
                bool differs = false;
                for (int i = 0; i < kind.compared; ++i) differs = differs || values[i] != p->pfValues[i];
                if (differs && checked) m_pCurrentPostProcessing->m_bModified = true;
                std::copy(std::begin(values), std::end(values), p->pfValues);
            }
            break;
        }
    } else {
        // Blend combo k and opacity spin box k share one parameter, with the mode in value 0 and
        // the opacity in value 1. Whichever of the two sent the signal, both are read again, so
        // the pair is stored together.
        int k = indexOf(set.aBlendCombos, qobject_cast<GUI::CComboBox*>(s));
        if (k < 0) k = indexOf(set.aOpacitySpinBoxes, qobject_cast<QDoubleSpinBox*>(s));
        if (k >= 0) {
            matched = true;
            if (SParameter* p = param(off.blend + k)) {
                GUI::CComboBox* combo = set.aBlendCombos[k];
                const float mode = float(combo->itemData(combo->currentIndex(), Qt::UserRole).toInt());
                const float opacity = float(set.aOpacitySpinBoxes[k]->value());
                if ((std::fabs(p->pfValues[0] - mode) >= 0.002f || std::fabs(p->pfValues[1] - opacity) >= 0.001f) &&
                    checked)
                    m_pCurrentPostProcessing->m_bModified = true;
                p->pfValues[0] = mode;
                p->pfValues[1] = opacity;
            }
            updateAllLayerIcons();
        }
    }
    // Emitted after the value is stored, so the receiver finds the new one. Any recognised control
    // of a checked entry triggers it, even when the change was too small to set the modified flag.
    if (matched && checked) emit updateCurrentPostProcessing();
}

// The direct call works because sender() still names the spin box inside this slot. A change that
// arrives while the calculating mode is 1 is not stored here; the next accepted change of this
// spin box or its combo box picks it up, since both are read together.
void HDRPostProcessingDockWidget::opactiySpinBoxValueChanged()
{
    if (MP_UI_GetIsCalculatingMode() == 1) return;
    parameterValueChanged();
}

void HDRPostProcessingDockWidget::textureButtonPressed()
{
    const int row = m_pChosenFilterList->currentRow();
    if (row < 0) return;
    const SParameterSet& set = ParameterSet(FindOperatorListItemIdxByRow(unsigned(row)));
    // Button k belongs to slider k, so the two arrays must be filled in step.
    const int k = indexOf(set.aSliderButtons, qobject_cast<QPushButton*>(sender()));
    if (k < 0) return;
    HDRSlider* slider = set.aSliders[k];
    const int index = PostProcessingDockEnvironment::Get().ChooseTexture(slider);
    // A negative index means no texture was chosen, and the slider keeps its value. Otherwise the
    // signal is emitted by hand to announce the new value to the slider's listeners.
    if (index >= 0) {
        slider->SetValueInt(index);
        emit slider->valueUpdated();
    }
}

// Runs a slider through its range and back, recalculating on the way. Kernel sample rate and
// exponent are changed for the duration and put back at the end. The loop runs inside this slot
// and pumps events itself, so other slots can run between two steps.
void HDRPostProcessingDockWidget::sliderButtonPressed()
{
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    if (!env.PreviewMode()) {
        HDRMessageBox box(this, QMessageBox::Question, tr("Titel Echtzeit-Wiedergabe"),
                          tr("Message Echtzeit-Wiedergabe nur im Preview Mode"), tr("Ja"), tr("Nein"));
        box.exec();
        if (!box.YesClicked()) return;
        env.TogglePreviewMode();
    }
    env.HandleStatisticValue("m_iAnimModeUsed", 1);
    const int row = m_pChosenFilterList->currentRow();
    if (row < 0 || !m_pCurrentPostProcessing || row >= m_pCurrentPostProcessing->m_vOperators.size()) return;
    const SParameterSet& set = ParameterSet(FindOperatorListItemIdxByRow(unsigned(row)));
    const int k = indexOf(set.aSliderButtons, qobject_cast<QPushButton*>(sender()));
    if (k < 0) return;

    const float sampleRate = MP_UI_GetKernelSampleRate();
    const float exponent = MP_UI_GetKernelExponent();
    MP_UI_SetKernelSampleRate(0.45f);
    // The exponent is only ever raised: 2.0 becomes 3.5, while 5.0 stays as it is.
    if (exponent < 3.5f) MP_UI_SetKernelExponent(3.5f);
    env.MarkResultChanged();
    QApplication::processEvents();
    MP_UI_SetAnimMode(1);
    // Cleared before the loop starts, so that a key press left over from earlier does not end the
    // playback on its first step.
    MP_UI_SetKeyPressedMode(0);
    EscapeWatcher watcher;
    qApp->installEventFilter(&watcher);

    HDRSlider* slider = set.aSliders[k];
    const float start = slider->GetValueF();
    float p = start;
    double t = 0.0;
    // 1500 steps of 1/750 add 2 to p, and the folding below turns that into one trip up, down and
    // back up to the start. From 0.25 the slider climbs to 1, falls to 0 and returns to 0.25, as p
    // ends near 2.25 and u is p - 2.
    for (int i = 0; i < 1500; ++i) {
        QApplication::processEvents();
        // Jumping to the last index instead of leaving the loop makes an aborted run pass through
        // the same closing step, which restores the settings and recalculates once more.
        if (MP_UI_GetKeyPressedMode() != 0 || MP_UI_GetAnimMode() == 0) i = 1499;
        p += 0.0013333333f;
        const float u = p <= 1.0f ? p : (p <= 2.0f ? 2.0f - p : p - 2.0f);
        slider->SetValueF(u);
        const bool last = i == 1499;
        // The kernel settings go back before the final recalculation, so the picture that remains
        // is computed with the user's own values. After a key press the slider stays where it was
        // stopped; otherwise it returns to its exact start, free of rounding drift.
        if (last) {
            MP_UI_SetKernelSampleRate(sampleRate);
            MP_UI_SetKernelExponent(exponent);
            MP_UI_SetAnimMode(0);
            if (MP_UI_GetKeyPressedMode() == 0) slider->SetValueF(start);
            QApplication::processEvents();
        } else if (t >= 3.5) {
            // Slow frames are made up for by dropping steps, so the movement keeps its pace. If
            // the last frame took 10, the next two steps only reduce t to 6.5 and then 3, and the
            // third is calculated. The last step is exempt and is always carried out.
            t -= 3.5;
            continue;
        }
        const double t0 = MP_UI_GetActualTime();
        // Checked again on each step because processEvents may have changed the chain meanwhile.
        // Sliders come first in an entry, so k serves as the parameter index without an offset.
        if (row < m_pCurrentPostProcessing->m_vOperators.size()) {
            SOperator& entry = m_pCurrentPostProcessing->m_vOperators[row];
            if (k < entry.vParameters.size()) entry.vParameters[k].pfValues[0] = slider->GetValueF();
        }
        if (m_pChosenFilterList->item(row) && m_pChosenFilterList->item(row)->checkState() == Qt::Checked) {
            m_pCurrentPostProcessing->m_bModified = true;
            m_pCurrentPostProcessing->m_bAssistantModified = true;
            emit updateCurrentPostProcessing();
        }
        t = MP_UI_CalcTimeDifference(t0);
        MP_UI_SetAnimModeFrameTime(float(t));
        // Maps the 0 to 1 position onto the slider's own range for display: with limits 0 and 200,
        // a position of 0.25 shows 50. The fraction is cut off.
        const int value = int(float(slider->minimum()) + float(slider->maximum() - slider->minimum()) * slider->GetValueF());
        env.SetDisplayText(slider->objectName() + " " + QString::number(value) + slider->property("unit").toString());
    }
    // The watcher lives on the stack, so it must be removed before this function returns.
    qApp->removeEventFilter(&watcher);
    MP_UI_SetKernelSampleRate(sampleRate);
    MP_UI_SetKernelExponent(exponent);
}

void HDRPostProcessingDockWidget::geometryButtonPressed()
{
    const int row = m_pChosenFilterList->currentRow();
    if (row < 0) return;
    const SParameterSet& set = ParameterSet(FindOperatorListItemIdxByRow(unsigned(row)));
    auto* button = qobject_cast<QPushButton*>(sender());
    int which = -1, i = -1;
    const QVarLengthArray<QPushButton*, 256>* arrays[4] = {&set.aGeometryEdit, &set.aGeometryCopy,
                                                           &set.aGeometryPaste, &set.aGeometryDelete};
    // The search stops at the first array that holds the button. The array number selects the
    // action (0 edit, 1 copy, 2 paste, 3 delete), and the index within it selects the geometry
    // picker.
    for (int a = 0; a < 4 && which < 0; ++a)
        if ((i = indexOf(*arrays[a], button)) >= 0) which = a;
    if (which < 0 || i >= set.aGeometries.size()) return;
    std::fputs("corresponding GeometryPicker found\n", stdout);
    std::fflush(stdout);
    HDRPositionPicker* picker = set.aGeometries[i];
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    switch (which) {
    case 0: {
        const bool preview = env.PreviewMode();
        if (!preview) env.TogglePreviewMode();
        const QString title =
            m_pCurrentPostProcessing && row < m_pCurrentPostProcessing->m_vOperators.size()
                ? m_pCurrentPostProcessing->m_vOperators[row].sName
                : QString();
        const bool edited = env.EditGeometry(picker, title);
        // Also after a close by the program (new project) the user's preview
        // mode comes back.
        if (env.PreviewMode() != preview) env.TogglePreviewMode();
        if (edited) updateAllLayerIcons();
        break;
    }
    case 1:
        // Pages not built yet take it up when they are.
        m_bGeometryCopied = true;
        for (const SParameterSet& s : m_aParameterSets)
            for (QPushButton* b : s.aGeometryPaste) b->setEnabled(true);
        // The clipboard holds 32 slots of 8 floats each, so slot 3 occupies floats 24 to 31. Paste
        // must read the same layout.
        for (unsigned j = 0; j < 32; ++j) {
            float* v = m_afGeometryClipboard + 8 * j;
            picker->GetGeometry(v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7, j);
        }
        break;
    case 2:
        if (!Ask(tr("Geometrien einfügen"), tr("Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?")))
            return;
        // All 32 slots are written, so pasting replaces the picker's geometries and does not add
        // to them. The update is forced once, after the last slot.
        for (unsigned j = 0; j < 32; ++j) {
            const float* v = m_afGeometryClipboard + 8 * j;
            picker->SetGeometry(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], j);
        }
        picker->ForceValueUpdate();
        updateAllLayerIcons();
        break;
    case 3:
        if (!Ask(tr("Alle Geometrien löschen"), tr("Sollen alle Geometrien für diesen Effekt entfernt werden?"))) {
            updateAllLayerIcons();
            return;
        }
        picker->ResetToDefaultValues();
        picker->ForceValueUpdate();
        updateAllLayerIcons();
        break;
    }
}

void HDRPostProcessingDockWidget::layermodeTypBrowserButtonClicked()
{
    const int row = m_pChosenFilterList->currentRow();
    if (row < 0) return;
    const SParameterSet& set = ParameterSet(FindOperatorListItemIdxByRow(unsigned(row)));
    if (set.aBlendCombos.isEmpty()) return;
    GUI::CComboBox* combo = set.aBlendCombos[0];
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    const IPostProcessingDockEnvironment::SProjectMark mark = env.ProjectMark();
    const bool preview = env.PreviewMode();
    env.StopAllPreviews();
    if (!preview) env.TogglePreviewMode();
    // Has to be read before the run, because showing a variant moves this same combo box.
    const int remembered = combo->currentIndex();
    // Each mode row recomputes through the combo box's own slot.
    const int chosen = RunVariants(
        combo->count(), [&](int k) { combo->setCurrentIndex(k); }, [&](int k) { return combo->itemText(k); });
    // On -2 the function stops at once: the combo box is not set again and FinishVariantRun is not
    // called. Other negative results fall back to the remembered row, so a run begun on row 3 ends
    // on 3 after -1 and on 5 if row 5 was chosen.
    if (chosen == -2) return;
    const int endRow = chosen >= 0 ? chosen : remembered;
    combo->setCurrentIndex(endRow);
    FinishVariantRun(preview, [&] { RequestRecalculation(true); });
    // Every mode shown marked the project changed; a run that ends on the
    // mode it began with changes nothing, so the project's state is given
    // back as the other variant runs do.
    if (endRow == remembered) env.RestoreProjectMark(mark);
}
