// The small value controls of the tool windows and the labelled slider built
// from them. Each value control knows a neutral value (at which it counts as
// not modified, otherwise it is marked in its modified colour) and reports a
// change once through its own SigValueChanged(); values set with the silent
// flag are never reported.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>

#include "QZ_Global.h"

namespace GUI {

class COpacitySlider : public COpacityBase<QSlider> {
    Q_OBJECT
public:
    COpacitySlider(int min, int max, QWidget* parent);

    void SetValue(int value, bool silent);
    int GetValue() const { return value(); }
    void SetResetValue(int value);
    int GetResetValue() const { return m_iResetValue; }
    void SetNeutralValue(int value);
    void SetNeutralValueEnabled(bool enabled) { m_bNeutralValueEnabled = enabled; }
    bool HasNeutralValue() const { return m_bNeutralValueEnabled && value() == m_iNeutralValue; }
    void SetModifiedColor(const QColor& color) { m_ModifiedColor = color; }
    // Gradient stops of the groove ("stop:0 #3f3f3f, stop:1 #bfbfbf"); empty
    // stops clear the base style sheet.
    void SetStyleSheet(const QString& stops);
    // Interval in ms (0..1000) during which further key presses are dropped.
    void SetInputDelay(int ms);
    void EmitSigValueChanged(bool silent);
    void EmitSigSliderReleased(bool silent);
    QString GetModifiedStyle() const;
    void Update();

signals:
    void SigValueChanged();
    void SigSliderReleased();

public slots:
    void SingleStepMinus();
    void SingleStepPlus();

private slots:
    void ValueChanged();
    void SliderReleased();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QRect HandleRect() const;
    bool IsOnHandle(const QPoint& pos) const;
    void UpdateActiveSubconstrols(const QPoint& pos);

    bool m_bResetDone = false;
    bool m_bNeutralValueEnabled = false;
    int m_iResetValue = 0;
    int m_iNeutralValue = 0;
    int m_iLastReportedValue = 0;
    QTimer* m_pInputDelayTimer = nullptr;
    int m_iHoveredSubControl = QStyle::SC_None;
    QColor m_ModifiedColor = Qt::red;
    QString m_sBaseStyleSheet;
};

class CSpinBox : public QSpinBox {
    Q_OBJECT
public:
    CSpinBox(int min, int max, QWidget* parent);

    void SetValue(int value, bool silent);
    int GetValue() const { return value(); }
    void SetResetValue(int value);
    bool HasResetValue() const { return value() == m_iResetValue; }
    void Reset(bool silent);
    void SetNeutralValue(int value);
    void SetNeutralValueEnabled(bool enabled) { m_bNeutralValueEnabled = enabled; }
    bool HasNeutralValue() const { return m_bNeutralValueEnabled && value() == m_iNeutralValue; }
    void SetModifiedColor(const QColor& color) { m_ModifiedColor = color; }
    // Replaces the base style sheet (the hidden-button rules included).
    void SetStyleSheet(const QString& styleSheet);
    void EmitSigValueChanged(bool silent);
    QString GetModifiedStyle() const;
    void Update();

signals:
    void SigValueChanged();

private slots:
    void ValueChanged();

protected:
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int m_iResetValue = 0;
    int m_iNeutralValue = 0;
    int m_iLastReportedValue = 0;
    bool m_bNeutralValueEnabled = false;
    QColor m_ModifiedColor = Qt::red;
    QString m_sBaseStyleSheet;
};

class CCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CCheckBox(QWidget* parent);

    void SetValue(bool checked, bool silent);
    bool GetValue() const { return isChecked(); }
    void SetNeutralValue(bool state) { m_bNeutralState = state; }
    void SetNeutralValueEnabled(bool enabled) { m_bNeutralValueEnabled = enabled; }
    bool HasNeutralValue() const { return m_bNeutralValueEnabled && isChecked() == m_bNeutralState; }
    void SetModifiedColor(const QColor& color) { m_ModifiedColor = color; }
    void EmitSigValueChanged(bool silent);
    QString GetModifiedStyle() const;
    void Update();

signals:
    void SigValueChanged();

private slots:
    void Toggled(bool bState);

private:
    bool m_bNeutralValueEnabled = false;
    bool m_bNeutralState = false;
    bool m_bLastReportedState = false;
    QColor m_ModifiedColor = Qt::red;
    QString m_sBaseStyleSheet;
};

// Draws only its text (word-wrapped, left-aligned) at its opacity.
class COpacityLabel : public COpacityBase<QLabel> {
    Q_OBJECT
public:
    COpacityLabel(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
};

class COpacityGroupBox : public COpacityBase<QGroupBox> {
    Q_OBJECT
public:
    explicit COpacityGroupBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The labelled integer control of the tool windows: a slider under a row of
// small texts and, in its full form, a spin box with a unit. It owns the
// committed value; slider and spin box are views updated silently.
class CSlider : public QWidget {
    Q_OBJECT
public:
    CSlider(QWidget* parent, const QString& name, const QString& left, const QString& right, const QString& unit,
            int min, int max, int spinWidth);
    CSlider(QWidget* parent, const QString& name, const QString& left, const QString& right);

    int GetValue() const { return m_iValue; }
    float GetValueFloat() const;
    void SetValue(int value, bool silent);
    void SetValueFloat(float fraction, bool silent);
    void SetResetValue(int value);
    void SetResetValueFloat(float fraction);
    void SetNeutralValue(int value);
    void SetNeutralValueFloat(float fraction);
    void SetNeutralValueEnabled(bool enabled);
    bool HasNeutralValue() const;
    void SetModifiedColor(const QColor& color);
    void SetStyleSheet(const QString& stops);
    void SetSmoothUpdate(bool smooth) { m_bSmoothUpdate = smooth; }
    // step <= 0 selects the automatic step; ends any grating.
    void SetSingleStep(int step);
    // Values snap to minimum + k * grating (1..1000).
    void SetGrating(int grating);
    int CalcSingleStep() const;
    void TriggerAction(QAbstractSlider::SliderAction action);
    void SetEnabled(bool enabled);
    // A control with a spin box is never faded.
    void SetOpacity(float opacity);
    void EmitSigValueChanged(bool silent);
    void EmitSigControlFinished(bool silent);

    COpacitySlider* Slider() const { return m_pSlider; }
    CSpinBox* SpinBox() const { return m_pSpinBox; }

signals:
    void SigValueChanged();
    void SigControlFinished();

public slots:
    void SingleStepMinus();
    void SingleStepPlus();

private slots:
    void SliderUpdated();
    void SpinBoxUpdated();

protected:
    bool event(QEvent* e) override;

private:
    void Construct(const QString& name, const QString& left, const QString& right, const QString& unit, int min,
                   int max, bool withSpinBox, int spinWidth);
    int ApplyGrating(int value) const;
    void CommitValue(int value);
    int FractionToValue(float fraction) const;

    int m_iMin = 0;
    int m_iMax = 0;
    int m_iGrating = 1;
    int m_iValue = 0;
    int m_iLastReportedValue = 0;
    bool m_bHasSpinBox = false;
    bool m_bSmoothUpdate = false;
    bool m_bEditPending = false;
    COpacitySlider* m_pSlider = nullptr;
    CSpinBox* m_pSpinBox = nullptr;
    COpacityLabel* m_pLeftLabel = nullptr;
    COpacityLabel* m_pNameLabel = nullptr;
    COpacityLabel* m_pRightLabel = nullptr;
    COpacityLabel* m_pUnitLabel = nullptr;
};

}  // namespace GUI
