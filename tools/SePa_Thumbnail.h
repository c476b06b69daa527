// Thumbnail buttons of the selective painter: a push button whose icon shows
// an effect texture, a 16-bit RGB picture or nothing (an empty icon or a grey
// checkerboard), redrawn only when what it shows or its size changes; and
// the texture selector, an 8 x 8 grid of them over the texture slots
// 800..863 in which a click chooses a texture and closes the page.
#pragma once

#include <QPushButton>
#include <QVarLengthArray>

#include "QZ_Global.h"

class CSePa_Thumbnail : public QPushButton {
    Q_OBJECT
public:
    struct SIconParam {
        bool bSelected = false;
        int iTextureIdx = -1;
        Helper::SImageMetric image;
        void Clear()
        {
            bSelected = false;
            iTextureIdx = -1;
            image.Reset();
        }
        bool operator==(const SIconParam& o) const
        {
            return bSelected == o.bSelected && iTextureIdx == o.iTextureIdx && image == o.image;
        }
        bool operator!=(const SIconParam& o) const { return !(*this == o); }
    };
    enum EKind { eNone = 0, eEmpty = 1, eCheckerboard = 2, eImage = 3, eTexture = 4 };

    CSePa_Thumbnail(bool checkerboardWhenEmpty, QWidget* parent);

    void SetFixedSize(const Helper::CSize& size);
    void Set(int index, bool selected);
    void Set(const Helper::SImageMetric& image);
    void Clear();
    int ShownKind() const { return iShownKind; }
    // How often an icon has been drawn (for the tests of the redraw rule).
    int RedrawCount() const { return iRedraws; }
    const SIconParam& Param() const { return param; }

private:
    void SetIcon();
    // Shows p as a picture of that kind unless it is shown already.
    void Want(const SIconParam& p, EKind kind);
    void SetCheckerboard();
    void SetImage();
    void SetTexture();

    bool bCheckerboard;
    int iShownKind = eNone;
    int iWantedKind = eNone;
    int iRedraws = 0;
    SIconParam param;
};

class CSePa_Selector : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstTexture = 800;
    static constexpr int kLastTexture = 863;

    explicit CSePa_Selector(QWidget* parent);

    void Init(int iSelected);
    void ResizeGrid();
    int Count() const { return int(apThumbnail.size()); }
    CSePa_Thumbnail* Thumbnail(int i) const { return apThumbnail[i]; }

signals:
    void SigTextureSelected(int iTextureIdx);
    void SigClose();

public slots:
    void OnThumbnailSelected(int index);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void CreateGrid();

    int iRows = 8;
    int iColumns = 8;
    QVarLengthArray<CSePa_Thumbnail*, 256> apThumbnail;
};
