// What each control of the RAW adjust dialog shows: display range, factory
// default, texts, groove colours, tooltip and group of every value, in the
// order the dialog builds its sliders and spin boxes.
#pragma once

#include <QObject>
#include <QString>
#include <QVarLengthArray>

#include "rawmoduledata.h"

struct SRawModuleValueFloatDesc {
    SRawModuleData::EValueFloat eValue = SRawModuleData::EValueFloat(-1);
    int iMin = 0;
    int iMax = 0;
    int iDefault = 0;
    QString strStyle;    // slider: groove gradient stops; spin box: its style sheet
    QString strToolTip;  // translated

    SRawModuleValueFloatDesc() = default;
    SRawModuleValueFloatDesc(SRawModuleData::EValueFloat id, int min, int max, int def, const QString& style,
                             const QString& toolTip);
    // The default as a fraction of the range: the value's neutral position.
    float GetDefaultRel() const;
};

struct SRawModuleSliderDesc : SRawModuleValueFloatDesc {
    int iSpacing = 0;  // gap above the slider in unscaled pixels
    unsigned int uiGroup = static_cast<unsigned int>(-1);
    QString strCaption;
    QString strLeft;
    QString strRight;
    QString strUnit;

    SRawModuleSliderDesc() = default;
    SRawModuleSliderDesc(SRawModuleData::EValueFloat id, int spacing, const QString& caption, const QString& left,
                         const QString& right, const QString& unit, int min, int max, int def, const QString& style,
                         const QString& toolTip, unsigned int group);
};

struct SRawModuleSpinBoxDesc : SRawModuleValueFloatDesc {
    unsigned int uiGroup = static_cast<unsigned int>(-1);

    SRawModuleSpinBoxDesc() = default;
    SRawModuleSpinBoxDesc(SRawModuleData::EValueFloat id, int min, int max, int def, const QString& style,
                          const QString& toolTip, unsigned int group);
};

// A fixed table of descriptions, read by position; a position outside the
// rows reads the default description (id -1, no group).
template <typename T>
class CRawModuleDescContainer : public QObject {
public:
    int Count() const { return static_cast<int>(m_arrDescs.size()); }
    const T& At(int i) const { return i >= 0 && i < Count() ? m_arrDescs[i] : m_DefaultDesc; }
    const T& operator[](int i) const { return At(i); }

protected:
    void Append(const T& desc) { m_arrDescs.append(desc); }

private:
    T m_DefaultDesc;
    QVarLengthArray<T, 256> m_arrDescs;
};

// The 55 sliders: every value but the three white-balance colour channels.
class CRawModuleSliderDescContainer : public CRawModuleDescContainer<SRawModuleSliderDesc> {
    Q_OBJECT
public:
    CRawModuleSliderDescContainer();
};

// The three spin boxes of the white-balance reference colour.
class CRawModuleSpinBoxDescContainer : public CRawModuleDescContainer<SRawModuleSpinBoxDesc> {
    Q_OBJECT
public:
    CRawModuleSpinBoxDescContainer();
};

// The dialog's default set: every value at its described default, automatic
// fit on, panorama mode off, name and digest unset, version 1.0.
SRawModuleData RawModuleDefaultData(const CRawModuleSliderDescContainer& sliders,
                                    const CRawModuleSpinBoxDescContainer& spinBoxes);
SRawModuleData RawModuleDefaultData();
