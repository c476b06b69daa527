// The preset object, its names and its INI file; the helpers every processing
// pass shares for its kernel parameter blocks.
#include "postprocessing.h"
#include "operatorid.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSet>
#include <QSettings>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <limits>
#include <string>

#include "blocks/MP_calc_stats.h"
#include "core/MP_paramrows.h"
#include "core/MP_settings.h"
#include "kernelrecipe.h"
#include "keytable.h"
#include "options.h"
#include "postprocessing_services.h"
#include "presetheader.h"

// Shared by all preset objects; null with the invalid size -1 x -1 is the starting state.
unsigned short* CPostProcessing::_s_pusBuffer = nullptr;
QSize CPostProcessing::_s_Size(-1, -1);
unsigned short* CPostProcessing::_s_pusPreviewBuffer = nullptr;
QSize CPostProcessing::_s_PreviewSize(-1, -1);

namespace {
// Written to the file as the category of a user's preset and compared in GetDisplayName(), which
// leaves such names untranslated.
const char* const kUserCategory = "user";

// One operator's keys (in its group "Operator_%06i").
constexpr KeyTable::TKey<SOperator> kOperatorKeys[] = {
    {"Kernel", KeyTable::eString, HDRQ_KEY_FIELD(SOperator, sKernel)},
    {"eType", KeyTable::eInt, HDRQ_KEY_FIELD(SOperator, eType)},
    {"bActive", KeyTable::eBool, HDRQ_KEY_FIELD(SOperator, bActive)},
    {"iprecalcSmooth", KeyTable::eInt, HDRQ_KEY_FIELD(SOperator, iprecalcSmooth)},
    {"bReadBWPoint", KeyTable::eBool, HDRQ_KEY_FIELD(SOperator, bReadBWPoint)},
    {"bCalcBW", KeyTable::eBool, HDRQ_KEY_FIELD(SOperator, bCalcBW)},
    {"bCalcGradation", KeyTable::eBool, HDRQ_KEY_FIELD(SOperator, bCalcGradation)},
};

// One parameter's kind (in its group "Parameter_<k>"); its values are an
// array of thousandths.
constexpr KeyTable::TKey<SParameter> kParameterKeys[] = {
    {"eType", KeyTable::eInt, HDRQ_KEY_FIELD(SParameter, eType)},
};
const char* const kValuesArray = "pfValues";
const char* const kValueKey = "uiValue";

// How many values the reader takes at most for a parameter kind; kinds
// outside 0..6 are read over the whole array and then dropped.
int maxValuesOfKind(int kind)
{
    // FromSettings() uses the result as the upper bound for indexing pfValues, so no case may
    // exceed that array's length. A slider stored with five entries yields only its first.
    switch (kind) {
    case ePARAM_SLIDER: return 1;
    case ePARAM_POSITION: return 2;
    case ePARAM_LINE: return 4;
    case ePARAM_SPLINE: return 12;
    case ePARAM_COLOR: return 5;
    case ePARAM_LAYER: return 2;
    case ePARAM_GEO: return MP_MAX_PARAMETERSETS;
    default: return MP_MAX_PARAMETERSETS;
    }
}

// A value as stored: thousandths, truncated towards zero, as an unsigned
// int. The stored form holds no negative value and nothing beyond the
// unsigned range: negative values and NaN store 0, huge values the largest
// unsigned int.
uint32_t storedThousandths(float value)
{
    // 0.5 becomes 500 and 1.2345 becomes 1234. The product is widened to double because a float
    // cannot represent 4294967295 exactly for the comparison below.
    const double x = (double)(value * 1000.0f);
    // Written as a negation because NaN fails every comparison and so takes this exit too.
    if (!(x > 0.0)) return 0;
    // Converting a double beyond the target's range is undefined in C++, so the limit is applied
    // before the cast.
    if (x >= 4294967295.0) return std::numeric_limits<uint32_t>::max();
    return (uint32_t)x;
}

// Index 7 gives "Operator_000007", while parameters are not padded: "Parameter_7". Writer and
// reader both build their names here, and a changed form would no longer find the groups in
// existing files.
QString operatorGroupName(int index) { return QString::asprintf("Operator_%06i", index); }
QString parameterGroupName(int index) { return QStringLiteral("Parameter_%1").arg(index); }

void printLine(const QString& text)
{
    // Flushed at once so that the line also appears promptly when the output goes to a pipe or a
    // file.
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}
}  // namespace

CPostProcessing::CPostProcessing()
    : m_bAppendMode(false),
      m_bRecalcRequested(false),
      m_bModified(false),
      m_bAssistantModified(false),
      m_uiTimeStamp(0),
      m_fGreyScaleColor(0.0f),
      m_fGreyScaleSaturation(0.0f),
      m_iStructureType(0),
      m_fStructureValues{0.0f, 1.0f, 1.0f, 1.0f, 1.0f},
      m_iStructureColors{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
      m_bShowStructure(false),
      m_iFilmTyp(0),
      m_fFilmIntensity(0.0f),
      m_fFilmGrain(0.0f),
      m_pAccordingExposureSeries(nullptr),
      m_bForceCurrent(false)
{
}

CPostProcessing::~CPostProcessing() = default;

// ---- names and assistant values ------------------------------------------------------------

void CPostProcessing::SetSettingsPath(QString const& path) { m_sSettingsPath = path; }
void CPostProcessing::SetCategory(QString const& category) { m_sCategory = category; }
void CPostProcessing::SetDisplayName(QString const& name) { m_sDisplayName = name; }
void CPostProcessing::SetGreyScaleColor(float value) { m_fGreyScaleColor = value; }
void CPostProcessing::SetGreyScaleSaturation(float value) { m_fGreyScaleSaturation = value; }
float CPostProcessing::GetGreyScaleColor() const { return m_fGreyScaleColor; }
float CPostProcessing::GetGreyScaleSaturation() const { return m_fGreyScaleSaturation; }
void CPostProcessing::SetFilmTyp(int type) { m_iFilmTyp = type; }

void CPostProcessing::SetProcessData()
{
    IPostProcessingDockService& dock = PostProcessingServices::Dock();
    // Without a dock the three film values keep what they had.
    if (!dock.Exists()) return;
    m_iFilmTyp = dock.FilmTyp();
    m_fFilmIntensity = dock.FilmIntensity();
    m_fFilmGrain = dock.FilmGrain();
}

void CPostProcessing::SetStructureData(int type, float v0, float v1, float v2, float v3, float v4, bool show,
                                       int c0, int c1, int c2, int c3)
{
    m_iStructureType = type;
    m_fStructureValues[0] = v0;
    m_fStructureValues[1] = v1;
    m_fStructureValues[2] = v2;
    m_fStructureValues[3] = v3;
    m_fStructureValues[4] = v4;
    m_bShowStructure = show;
    m_iStructureColors[0] = c0;
    m_iStructureColors[1] = c1;
    m_iStructureColors[2] = c2;
    m_iStructureColors[3] = c3;
}

void CPostProcessing::SetAccordingExposureSeries(CExposureSeries* series) { m_pAccordingExposureSeries = series; }

QString CPostProcessing::GetDisplayName() const
{
    // getInstancePtr() does not create the options. While there are none, the locale is empty and
    // the name is translated like in any non-German interface.
    const COptions* options = COptions::getInstancePtr();
    const QString locale = options ? options->m_sLocale : QString();
    // The stored name doubles as the lookup key, and Qt returns it unchanged when it has no
    // translation. User presets and the German interface show it as stored.
    if (m_sCategory != QLatin1String(kUserCategory) && locale != QLatin1String("de_DE")) {
        const QByteArray source = m_sDisplayName.toUtf8();
        return QCoreApplication::translate("PPPreset", source.constData());
    }
    return m_sDisplayName;
}

QString CPostProcessing::GetDisplayNameWithCategory() const
{
    // The category is looked up under every locale and for user presets as well, unlike the name
    // that follows it.
    if (m_sCategory.isEmpty()) return GetDisplayName();
    const QByteArray source = m_sCategory.toUtf8();
    return QCoreApplication::translate("PPPresetCategory", source.constData()) + QLatin1Char(' ') +
           GetDisplayName();
}

int CPostProcessing::GetLayerIconIndex(int row)
{
    if (row < 0 || row >= m_vOperators.size()) return 4;
    const SOperator& op = m_vOperators[row];
    if (op.vParameters.isEmpty()) return 4;
    // A layer parameter sets the value to 0 or 1, and a used geometry after it adds 2, so a normal
    // blend mode with geometry gives 2 and another mode gives 3. Without a layer parameter the
    // base stays 4, and used geometry makes it 6. The order of the parameters matters, since the
    // layer assigns and the geometry adds.
    int icon = 4;
    for (const SParameter& parameter : op.vParameters) {
        if (parameter.eType == ePARAM_LAYER) {
            // The blend mode is a small integer; values beyond the int range
            // (and NaN) count as "not normal".
            const float mode = parameter.pfValues[MP_RowPlace::BlendMode];
            // Same outcome as truncating to an integer and comparing with 0, but without
            // converting a value that may not fit.
            const bool normal = std::fabs(mode) < 1.0f;
            icon = normal ? 0 : 1;
        } else if (parameter.eType == ePARAM_GEO) {
            // Each slot takes eight values, and the first tells whether it is used. One used slot
            // is enough, so the 2 is added once.
            for (int slot = 0; slot < MP_MAX_GEOMETRYSETS; ++slot) {
                if (parameter.pfValues[8 * slot] != 0.0f) {  // NaN compares unequal: counts as used
                    icon += 2;
                    break;
                }
            }
        }
    }
    return icon;
}

// ---- preset file ------------------------------------------------------------------------------

void CPostProcessing::ToSettings(bool toUser)
{
    QSettings settings(m_sSettingsPath, QSettings::IniFormat);
    // Without this, a preset that has become shorter would leave its old operator groups in the
    // file, and the reader would take them as part of the chain.
    settings.clear();

    uint32_t timeStamp = m_uiTimeStamp;
    // Only a preset that turns into a user preset gets a new time; one already in that category
    // keeps its own. The members themselves stay unchanged, so the object still carries its old
    // category and time after saving.
    if (toUser && m_sCategory != QLatin1String(kUserCategory))
        timeStamp = (uint32_t)QDateTime::currentSecsSinceEpoch();
    SPresetHeader header;
    header.uTimeStamp = timeStamp;
    header.sDisplayName = m_sDisplayName;
    header.sCategory = toUser ? QString::fromLatin1(kUserCategory) : m_sCategory;
    header.sSearchTag = m_sSearchTag;
    KeyTable::Write(settings, kPresetHeaderKeys, header);

    for (int i = 0; i < m_vOperators.size(); ++i) {
        const SOperator& op = m_vOperators[i];
        settings.beginGroup(operatorGroupName(i));
        KeyTable::Write(settings, kOperatorKeys, op);
        for (int k = 0; k < op.vParameters.size(); ++k) {
            const SParameter& parameter = op.vParameters[k];
            settings.beginGroup(parameterGroupName(k));
            KeyTable::Write(settings, kParameterKeys, parameter);
            int n = 0;
            // Searches from the end for the last value that is not 0. For 0.5, 0, 2.0 and zeros
            // after that, n is 3; entries 0 and 2 are stored as 500 and 2000, and entry 1 is left
            // out, which the reader allows for with contains().
            for (int v = MP_MAX_PARAMETERSETS - 1; v >= 0; --v) {
                if (parameter.pfValues[v] != 0.0f) {  // NaN counts as not 0
                    n = v + 1;
                    break;
                }
            }
            settings.beginWriteArray(kValuesArray, n);
            for (int v = 0; v < n; ++v) {
                if (parameter.pfValues[v] == 0.0f) continue;
                settings.setArrayIndex(v);
                settings.setValue(kValueKey, (unsigned int)storedThousandths(parameter.pfValues[v]));
            }
            settings.endArray();
            settings.endGroup();
        }
        settings.endGroup();
    }
}

void CPostProcessing::ToSettings(QString const& path, bool toUser)
{
    // The other overload works on the member path, so it is swapped for the call and put back; the
    // preset stays tied to its own file.
    const QString saved = m_sSettingsPath;
    m_sSettingsPath = path;
    ToSettings(toUser);
    m_sSettingsPath = saved;
}

bool CPostProcessing::FromSettings()
{
    QSettings settings(m_sSettingsPath, QSettings::IniFormat);
    // In append mode the header is not read and the present operators stay, so the file's chain is
    // added behind them under the current name and category.
    if (!m_bAppendMode) {
        m_vOperators.clear();
        SPresetHeader header;
        KeyTable::Read(settings, kPresetHeaderKeys, header);
        m_uiTimeStamp = header.uTimeStamp;
        m_sDisplayName = header.sDisplayName;
        m_sCategory = header.sCategory;
        m_sSearchTag = header.sSearchTag;
        // Filled again only for a non-empty tag; otherwise the text of a previously loaded preset
        // would remain.
        m_sSearchTagDisplay.clear();
        if (!m_sSearchTag.isEmpty()) {
            const QByteArray source = m_sSearchTag.toUtf8();
            m_sSearchTagDisplay = QCoreApplication::translate("PPPresetCategory", source.constData());
        }
    }

    IPostProcessingDockService& dock = PostProcessingServices::Dock();
    bool complete = true;
    // childGroups() lists relative to the current group, so the names are collected before the
    // loop enters the first operator.
    const QSet<QString> operatorGroups = [&] {
        const QStringList list = settings.childGroups();
        return QSet<QString>(list.begin(), list.end());
    }();
    // Operators are numbered without gaps from 0; the first missing number
    // ends the chain.
    for (int i = 0; operatorGroups.contains(operatorGroupName(i)); ++i) {
        settings.beginGroup(operatorGroupName(i));
        // Missing keys read as an operator of kind 0, off, with nothing on.
        SOperator op;
        op.bActive = false;
        KeyTable::Read(settings, kOperatorKeys, op);
        // Without a dock there is no list to compare with, and every kernel name is accepted.
        if (dock.Exists() && !dock.IsKernelInWidgetList(op.sKernel)) {
            printLine(QStringLiteral("Missing Effect: ") + op.sKernel);
            complete = false;
            // The group has to be closed before moving on, or the next operator would be looked up
            // inside this one. The dropped operator leaves no gap in memory: if number 1 of 0 to 2
            // is missing, number 2 ends up directly behind number 0.
            settings.endGroup();
            continue;
        }
        // The id is not stored in the file but derived from the kernel name on each load.
        op.uiId = OperatorId(op.sKernel);

        const QStringList children = settings.childGroups();
        const QSet<QString> parameterGroups(children.begin(), children.end());
        bool hasGeometry = false;
        // Parameters in numeric order; the first missing index ends the list.
        for (int k = 0; parameterGroups.contains(parameterGroupName(k)); ++k) {
            settings.beginGroup(parameterGroupName(k));
            SParameter parameter;
            KeyTable::Read(settings, kParameterKeys, parameter);
            int n = settings.beginReadArray(kValuesArray);
            // The stored array size comes from the file, so it is capped before it serves as an
            // index into pfValues.
            n = std::min(n, maxValuesOfKind(parameter.eType));
            for (int v = 0; v < n; ++v) {
                settings.setArrayIndex(v);
                // Entries the writer left out keep the parameter's initial value. A stored 1234
                // comes back as 1.234, so digits beyond thousandths are lost in a round trip.
                if (settings.contains(kValueKey))
                    parameter.pfValues[v] = (float)settings.value(kValueKey, QVariant()).toUInt() * 0.001f;
            }
            settings.endArray();
            settings.endGroup();
            // An unknown kind costs only this parameter; the numbering goes on and the result
            // stays complete. Both groups are already closed at this point, as the jump requires.
            if (parameter.eType < ePARAM_SLIDER || parameter.eType > ePARAM_GEO) continue;
            if (parameter.eType == ePARAM_GEO) hasGeometry = true;
            op.vParameters.append(parameter);
        }
        // After this, each loaded operator has at least one geometry parameter, placed last if it
        // had to be added.
        if (!hasGeometry) {
            printLine(op.sKernel + QStringLiteral(" - added missing eGEO Param"));
            SParameter geometry;
            geometry.eType = ePARAM_GEO;
            op.vParameters.append(geometry);
        }
        settings.endGroup();
        m_vOperators.append(op);
    }
    // False means that at least one kernel was not in the dock's list. An absent or empty file
    // also returns true, with no operators added.
    return complete;
}

void CPostProcessing::FromSettings(QString const& path)
{
    const QString saved = m_sSettingsPath;
    // This overload adds to the chain instead of replacing it. The flag is cleared again at the
    // end so that the next plain FromSettings() replaces as usual, and the result is not passed
    // on: skipped effects show only as printed lines.
    m_bAppendMode = true;
    m_sSettingsPath = path;
    FromSettings();
    m_sSettingsPath = saved;
    m_bAppendMode = false;
}

// ---- shared kernel block helpers ------------------------------------------------------------

void CPostProcessing::InitKernelParams(MP_Params& params, unsigned int referenceWidth,
                                       unsigned int referenceHeight, int width, int height)
{
    CKernelRecipe::InitParams(params, referenceWidth, referenceHeight, width, height);
}

void CPostProcessing::WriteHeaderLine(const char* title)
{
    constexpr int kWidth = 67;
    // A null title counts as empty. "Sharpen" and its space make 8 characters, so 59 dashes follow
    // to reach 67; a title of 66 or more gets the space and no dashes.
    std::string line(title ? title : "");
    line += ' ';
    while ((int)line.size() < kWidth) line += '-';
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}
