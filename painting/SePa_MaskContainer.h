// The selective painter's masks: one 16-bit buffer per mask slot (10
// standard, 4 composite, 16 texture) plus a clipboard and an undo buffer, all
// of one size, with one settings record per slot, and everything the
// interface does to a mask: select, commit a dab or a fill, clear, invert,
// undo once, copy and paste, load a picture, and the grey overlay of the
// selected mask. Only enabled sub-types get storage.
#pragma once

#include <QImage>
#include <QObject>
#include <QSettings>

#include <array>

#include "SePa_Brush.h"
#include "SePa_BufferContainer.h"
#include "SePa_MaskDescription.h"
#include "SePa_Param.h"

namespace SePa {
// Ties a kind to its storage: sub-type i has its samples in apMask[firstSlot + i] and its settings
// in apParam[firstParam + i].
struct SKind {
    CSePa_MaskDescription::EType type;
    int count;
    int firstSlot;
    int firstParam;
    // CreateStructures tags the buffers with maskKind and the settings records with typeKind.
    SSePa_ParamBase::EType maskKind;
    SSePa_ParamBase::EType typeKind;
};
// The ranges follow each other without gaps: slots 2 to 11, 12 to 15 and 16 to 31, records 0 to 9,
// 10 to 13 and 14 to 29. A changed count shifts the rows after it and must be matched in the sizes
// of apMask and apParam and in sMaxSubTypes.
inline const SKind kKinds[3] = {
    {CSePa_MaskDescription::Standard, 10, 2, 0, SSePa_ParamBase::MaskStandard, SSePa_ParamBase::TypeStandard},
    {CSePa_MaskDescription::Composite, 4, 12, 10, SSePa_ParamBase::MaskComposite, SSePa_ParamBase::TypeComposite},
    {CSePa_MaskDescription::Texture, 16, 16, 14, SSePa_ParamBase::MaskTexture, SSePa_ParamBase::TypeTexture},
};
}  // namespace SePa

class CSePa_MaskContainer : public QObject, public CSePa_BufferContainer<TSePa_MaskBuffer> {
    Q_OBJECT
public:
    struct SCommitBrushParam {
        bool bAdd;
        bool bClip;
        // Read only when bClip is set.
        unsigned short usClipValue;
        SCommitBrushParam() { Reset(); }
        SCommitBrushParam(bool add, bool clip, unsigned short clipValue) : bAdd(add), bClip(clip), usClipValue(clipValue) {}
        void Reset()
        {
            // A default dab subtracts, without clipping.
            bAdd = false;
            bClip = false;
            usClipValue = 0;
        }
    };
    struct SFillParam {
        Helper::CPoint ptPos;
        unsigned short usValue;
        SFillParam() { Reset(); }
        SFillParam(const Helper::CPoint& pos, unsigned short value)
        {
            Reset();
            ptPos = pos;
            usValue = value;
        }
        void Reset()
        {
            // Lies outside any mask, so a fill whose position was not set is refused.
            ptPos = Helper::CPoint(-1, -1);
            usValue = 0;
        }
    };

    static const QString ID_RESOLUTION;
    static const QString ID_STANDARD_MASK;
    static const QString ID_COMPOSITE_MASK;
    static const QString ID_TEXTURE_MASK;

    explicit CSePa_MaskContainer(ISePa_Owner* owner, QObject* parent = nullptr);
    ~CSePa_MaskContainer() override;

    // Calling it again with an unchanged size keeps the masks as they are.
    void tCreateMasks(const Helper::CSize& size);
    void DestroyMasks();
    void tInit();
    void Exit();
    void Reset();
    bool IsInitialised() const { return bInitialised; }

    bool IsMaskSelected() const;
    const CSePa_MaskDescription& SelectedMask() const { return descSelected; }
    // May return the shared fallback, so a caller should test HasStorage() before using the
    // samples and look the mask up again rather than keep the reference.
    TSePa_MaskBuffer& AccessMask(const CSePa_MaskDescription& desc);
    const TSePa_MaskBuffer& AccessMask(const CSePa_MaskDescription& desc) const;
    TSePa_MaskBuffer& AccessSelectedMask() { return AccessMask(descSelected); }
    const TSePa_MaskBuffer& AccessSelectedMask() const { return AccessMask(descSelected); }
    SSePa_MaskParam* GetParam(const CSePa_MaskDescription& desc);
    SSePa_MaskParam* GetSelectedMaskParam() { return GetParam(descSelected); }
    // The pixels belong to bufSelectedMask, which Exit, tInit and the transforms free. An ordinary
    // QImage copy shares them; use QImage::copy() to keep a picture.
    const QImage& GetSelectedMaskImage() const;

    bool IsUndoAvailable() const;
    bool IsClipboardAvailable() const;
    void CopySelectedMaskToUndo();
    void CopySelectedMaskToClipboard();
    bool CopyUndoToSelectedMask();
    bool CopyClipboardToSelectedMask();
    void ClearSelectedMask();
    void InvertSelectedMask();
    bool CommitBrushToSelectedMask(const SSePa_Brush& brush, const SCommitBrushParam& param);
    bool FillSelectedMask(const SFillParam& param);
    bool LoadToSelectedMask();
    void GenerateSelectedMaskImage(const SSePa_Brush& brush);
    void RefreshSelectedMaskImage() { GenerateSelectedMaskImage(SSePa_Brush()); }

    // Storage in the project's folder; throw on failure.
    void tSave(QSettings& settings, const QString& folder) const;
    void tLoad(QSettings& settings, const QString& folder);
    QString FilePath(const QString& folder, const QString& id, unsigned index) const;
    void SaveSelectedMask() const;

    // The patch rectangle refreshed by the last dab (for tests and the view).
    QRect LastPatchRect() const { return m_LastPatch; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnSelectMask(const CSePa_MaskDescription& rMask);

protected:
    void tPerformCrop(const Helper::CRect& rect, TSePa_MaskBuffer& work) override;
    void tPerformMirror(TSePa_MaskBuffer& work) override;
    void tPerformFlip(TSePa_MaskBuffer& work) override;
    void tPerformRotateLeft(TSePa_MaskBuffer& work) override;
    void tPerformRotateRight(TSePa_MaskBuffer& work) override;
    void tPerformTask(ETask task, const Helper::CRect& rect, TSePa_MaskBuffer& work);

private:
    void CreateStructures();
    void DestroyStructures();
    int SlotOf(const CSePa_MaskDescription& desc) const;
    int ParamOf(const CSePa_MaskDescription& desc) const;
    // Returns false, with the target unchanged, when storage is missing or the sample counts
    // differ.
    bool CopySamples(const TSePa_MaskBuffer& from, TSePa_MaskBuffer& to) const;
    // Calls f(kind, index, slot, record) for each enabled mask slot in order.
    template <typename F>
    void ForEachEnabled(F f) const;

    // Set only by tInit; while false, no mask counts as selected.
    bool bInitialised = false;
    // While false, the next overlay update converts the whole mask, whatever the brush.
    bool bSelectedMaskImageValid = false;
    CSePa_MaskDescription descSelected;
    // Names the mask whose samples were copied last; an invalid value means there is nothing to
    // paste. descUndo works the same way.
    CSePa_MaskDescription descClipboard;
    CSePa_MaskDescription descUndo;
    QImage imgSelectedMask;
    // A member because GetSelectedMaskImage returns a reference, which must outlive the call when
    // there is no overlay.
    QImage imgEmpty;
    Helper::CARGB32Buffer bufSelectedMask;
    Helper::CARGB32Buffer bufPatch;
    // Owned here: slot 0 is the clipboard, slot 1 the undo buffer, and the rest follow kKinds.
    // Slots of disabled sub-types hold an object too, but tCreateMasks gives them no storage.
    std::array<TSePa_MaskBuffer*, 32> apMask{};
    TSePa_MaskBuffer* pFallbackMask = nullptr;
    std::array<SSePa_MaskParam*, 30> apParam{};
    SSePa_MaskParam* pFallbackParam = nullptr;
    // In mask pixels and already clamped. A full rebuild or a dab outside the mask leaves the
    // previous value.
    QRect m_LastPatch;
};

// Follows the order of kKinds. With sub-types 1, 2, 3, 4, 6, 8 and 9 enabled, f runs for slots 3,
// 4, 5, 6, 8, 10 and 11 and for records 1, 2, 3, 4, 6, 8 and 9.
template <typename F>
void CSePa_MaskContainer::ForEachEnabled(F f) const
{
    for (const SePa::SKind& k : SePa::kKinds)
        for (int i = 0; i < k.count; ++i)
            if (CSePa_MaskDescription::sIsEnabled(k.type, unsigned(i)))
                f(k.type, i, k.firstSlot + i, k.firstParam + i);
}
