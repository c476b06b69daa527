// The slider control of every operator panel, tool window and settings page:
// one integer parameter as a horizontal slider under a row of small texts (a
// low text, the name with an editable value box and a unit, a high text).
// The control holds the authoritative range, value and single step in its
// QAbstractSlider base; the inner slider and the value box mirror it. Values
// set from code are never reported; valueUpdated() reports a user's change,
// controlUpdated() a live drag step, controlFinished() the end of an edit.
#pragma once

#include <QAbstractSlider>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

class QSpacerItem;

class _QSlider : public QSlider {
    Q_OBJECT
public:
    explicit _QSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Key presses closer together than this (ms) are swallowed.
    double m_dMinKeyInterval = 100.0;
    double m_dLastKeyPress = 0.0;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class _QSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit _QSpinBox(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* e) override;
};

class HDRSlider : public QAbstractSlider {
    Q_OBJECT
public:
    // The clock of the press and key timing, in milliseconds.
    using Clock = double (*)();
    // Replaces the clock (tests); null restores the engine's clock.
    static void SetClock(Clock clock);
    static double Now();

    HDRSlider(QWidget* parent, const QString& low, const QString& high, int min, int max);
    HDRSlider(QWidget* parent, const QString& low, const QString& high);
    HDRSlider(QWidget* parent, const QString& name, const QString& low, const QString& high, bool centred);
    HDRSlider(QWidget* parent, const QString& name, const QString& low, const QString& high, const QString& unit,
              int min, int max, bool centred);
    HDRSlider(QWidget* parent, const QString& name, const QString& low, const QString& high, const QString& unit,
              int min, int max, int singleStep, unsigned int valueStep, bool live, const QString& gradientStops,
              bool centred);
    ~HDRSlider() override;

    int GetValueInt() const { return value(); }
    // Snapped to the value step; shown without any report.
    void SetValueInt(int v);
    // (value - min) / (max - min); 0 for an empty range.
    float GetValueF() const;
    // min + trunc((max - min + 1) * f), f clamped to 0..1.
    void SetValueF(float f);
    // As SetValueF, and the change is not reported by the next update.
    void SetResetToValueF(float f);
    float GetValueFloat() const;
    // min + round((max - min) * f), clamped.
    void SetValueFloat(float f);

    int GetCenterValueInt() const { return m_iCenterValue; }
    void SetCenterValueInt(int v);
    float GetCenterValueF() const;
    void SetCenterValueF(float f);
    float GetCenterValueFloat() const;
    void SetCenterValueFloat(float f);
    // The value becomes the centre and the next update reports.
    void SetToCenterValue();

    void SetName(const QString& name);
    void SetValueWidth(int width);
    void SetMidAreaVisible(bool visible);
    void SetValueVisible(bool visible);
    // Gradient stops of the inner slider's groove; one character or less
    // changes nothing.
    void SetStyleSheet(const QString& stops);
    void SetEnabled(bool enabled);
    void SetValueFontStyle();
    void TriggerAction(QAbstractSlider::SliderAction action);
    void SetKeyPressInterval(double ms);
    void SetDoublePressEnabled(bool enabled) { m_bDoublePress = enabled; }

    _QSlider* InnerSlider() const { return m_pSlider; }
    _QSpinBox* ValueBox() const { return m_pSpinBox; }

    // A kernel radius in pixels: the range follows the calculation quality.
    bool m_bIsRadius = false;

signals:
    void valueUpdated();
    void controlUpdated();
    void controlFinished();

public slots:
    void spinboxUpdated();
    void sliderUpdated();
    void sliderClicked();

private slots:
    void updateSpinBoxValue(int v);
    void setValue(int v) { QAbstractSlider::setValue(v); }
    void setEnabled(bool enabled) { QAbstractSlider::setEnabled(enabled); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void Construct(const QString& name, const QString& low, const QString& high, const QString& unit, int min,
                   int max, int singleStep, unsigned int valueStep, const QString& gradientStops,
                   bool middleAreaVisible, bool centred);
    void BuildPlainMiddleArea(QLayout* row, const QString& name, const QString& unit);
    void BuildCentredMiddleArea(QLayout* row, const QString& name, const QString& unit);
    void BuildValueBox();
    void Report();
    int Snap(int v) const;
    void RescaleRadius();

    _QSpinBox* m_pSpinBox = nullptr;
    _QSlider* m_pSlider = nullptr;
    double m_dLastPress = 0.0;
    int m_iCenterValue = 0;
    unsigned int m_uValueStep = 1;
    bool m_bLive = false;
    bool m_bDoublePress = true;
    QLabel* m_pNameLabel = nullptr;
    QLabel* m_pUnitLabel = nullptr;
    QString m_sName;
    QString m_sUnit;
    QSpacerItem* m_pLeftSpacer = nullptr;
    QSpacerItem* m_pRightSpacer = nullptr;
    int m_iBaseMinimum = 0;
    int m_iBaseMaximum = 0;
    int m_iLastReported = 0;
};
