// The shared value types, numeric rules and small services of every window:
// `Helper::` (clamping, rounding, ranged values, sizes, image buffers, the
// buffer IO batch) and the `GUI::` free functions (overlay drawing, text
// shortening, layout sizes), the modal dialog base and the seams through which
// dialogs run and URLs open.
#pragma once

#include <QColor>
#include <QDialog>
#include <QLine>
#include <QMetaType>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <type_traits>

class QFont;
class QGridLayout;
class QHBoxLayout;
class QPainter;
class QPixmap;
class QUrl;
class QVBoxLayout;

namespace Helper {

// ---- numbers -------------------------------------------------------------------

// Nearest integer, halves away from zero (x + 0.5 truncated, in single
// precision). NaN gives 0 and values beyond the int range give its limits.
int MathRound(float x);
// Rounded to `digits` decimals (p = 10^digits in single precision); digits > 8
// returns x unchanged, digits 0 is MathRound(x).
float MathRound(float x, unsigned int digits);
// |a - b| < 1.1920929e-6 (ten single-precision epsilons).
bool MathIsEqualFlt(float a, float b);
inline bool MathIsInRange(int v, int lo, int hi) { return lo <= v && v <= hi; }
inline bool MathIsInRange(int v, int hi) { return 0 <= v && v <= hi; }

class CSize;

// v < lo gives lo, otherwise hi < v gives hi, otherwise v (so with lo > hi every
// v >= lo gives hi).
template <typename T>
inline T MathClamp(T v, T lo, T hi)
{
    if (v < lo) return lo;
    if (hi < v) return hi;
    return v;
}
template <>
inline QPoint MathClamp<QPoint>(QPoint p, QPoint lo, QPoint hi)
{
    return QPoint(MathClamp(p.x(), lo.x(), hi.x()), MathClamp(p.y(), lo.y(), hi.y()));
}
template <>
inline QPointF MathClamp<QPointF>(QPointF p, QPointF lo, QPointF hi)
{
    return QPointF(MathClamp(p.x(), lo.x(), hi.x()), MathClamp(p.y(), lo.y(), hi.y()));
}

template <typename T>
inline T MathMax(T a, T b)
{
    return a < b ? b : a;
}
template <typename T>
inline T MathMax(T a, T b, T c)
{
    return MathMax(MathMax(a, b), c);
}
template <>
inline QSize MathMax<QSize>(QSize a, QSize b)
{
    return QSize(MathMax(a.width(), b.width()), MathMax(a.height(), b.height()));
}
template <typename T>
inline T MathMin(T a, T b)
{
    return b < a ? b : a;
}
// (a + b) / 2 truncated toward zero, without overflow.
template <typename T>
inline T MathMean(T a, T b)
{
    return static_cast<T>((static_cast<int64_t>(a) + static_cast<int64_t>(b)) / 2);
}
template <typename T>
inline T MathAbs(T v)
{
    return v < T(0) ? -v : v;
}
template <typename T>
inline void Swap(T& a, T& b)
{
    T t = a;
    a = b;
    b = t;
}

// Interpolation between a and b at t; the ends are exchanged (and t becomes
// 1 - t) when a > b, and the result stays within them.
template <typename T>
T MathLerp(T a, T b, float t);
template <>
int MathLerp<int>(int a, int b, float t);
template <>
unsigned short MathLerp<unsigned short>(unsigned short a, unsigned short b, float t);
template <>
float MathLerp<float>(float a, float b, float t);
template <>
QColor MathLerp<QColor>(QColor a, QColor b, float t);

// There and back: a at t = 0 and t = 1, b at t = 0.5 (t clamped to 0..1).
int MathCycle(int a, int b, float t);
QColor MathCycle(const QColor& a, QColor b, float t);

// (v - lo) / (hi - lo) clamped to 0..1; 0 for an empty or inverted range.
template <typename T>
inline float MathPos(T lo, T hi, T v)
{
    const float d = static_cast<float>(hi - lo);
    if (d > 0.0f) return MathClamp(static_cast<float>(v - lo) / d, 0.0f, 1.0f);
    return 0.0f;
}

// The multiple of q nearest to v (halves away from zero); q <= 0 returns v.
template <typename T>
T MathQuantise(T v, T q);
template <>
int MathQuantise<int>(int v, int q);

// Wraps v cyclically into lo..hi (period hi - lo + 1); an empty interval
// does not wrap, the final clamp decides.
int MathLoop(int v, int lo, int hi);
// v / max as a fraction of the period, shifted by offset (> 0) and wrapped,
// clamped to 0..1; 0 when v or max is not positive.
float MathLimitToMax(float v, float max, float offset);
// ln(x) / ln(base) for base > 1 and x >= 1, otherwise 0.
float MathLogB(float base, float x);
// The largest size of the aspect's ratio inside s; s itself when any side is
// not positive.
QSizeF MathAdjustAspect(const QSizeF& s, const QSizeF& aspect);
QSize MathAdjustAspect(const QSize& s, const QSize& aspect);

// Fill every element of a fixed array (one or two dimensions) or of `count`
// elements behind a pointer with one value; nothing for a null pointer.
template <typename T, std::size_t N>
inline void ArrFill(T (&array)[N], const T& value)
{
    for (std::size_t i = 0; i < N; ++i) array[i] = value;
}
template <typename T, std::size_t N, std::size_t M>
inline void ArrFill(T (&array)[N][M], const T& value)
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = 0; j < M; ++j) array[i][j] = value;
}
template <typename T>
inline void MemFill(T* array, std::size_t count, const T& value)
{
    if (!array) return;
    for (std::size_t i = 0; i < count; ++i) array[i] = value;
}

// ---- geometry ------------------------------------------------------------------

class CPoint : public QPoint {
public:
    using QPoint::QPoint;
    CPoint(const QPoint& p) : QPoint(p) {}
};

class CSize : public QSize {
public:
    using QSize::QSize;
    CSize(const QSize& s) : QSize(s) {}
};

template <>
inline CSize MathMax<CSize>(CSize a, CSize b)
{
    return CSize(MathMax(a.width(), b.width()), MathMax(a.height(), b.height()));
}

class CSizeF : public QSizeF {
public:
    using QSizeF::QSizeF;
    CSizeF(const QSizeF& s) : QSizeF(s) {}
    // Whole pixels: rounded by MathRound, or truncated toward zero.
    CSize ToCSize(bool rounded) const;
    bool IsGreater(const CSizeF& s) const { return width() > s.width() && height() > s.height(); }
    bool IsGreaterOrEqual(const CSizeF& s) const { return width() >= s.width() && height() >= s.height(); }
};

// A QRect with inclusive corners: width = right - left + 1.
class CRect : public QRect {
public:
    using QRect::QRect;
    CRect(const QRect& r) : QRect(r) {}
    bool IsGreater(const CSize& s) const { return isValid() && width() > s.width() && height() > s.height(); }
    bool IsGreaterOrEqual(const CSize& s) const
    {
        return isValid() && width() >= s.width() && height() >= s.height();
    }
    // Each edge clamped into r's span of its axis.
    void Clamp(const QRect& r);
};

class CRectF : public QRectF {
public:
    using QRectF::QRectF;
    CRectF(const QRectF& r) : QRectF(r) {}
};

// ---- ranged values ---------------------------------------------------------------

template <typename T>
struct SRange {
    T m_Min = T(0);
    T m_Max = T(0);

    SRange() = default;
    SRange(T min, T max) : m_Min(min), m_Max(max) {}
    void Set(T min, T max)
    {
        m_Min = min;
        m_Max = max;
    }
    void Set(const SRange& r) { Set(r.m_Min, r.m_Max); }
    void Clr() { Set(T(0), T(0)); }
    T Min() const { return m_Min; }
    T Max() const { return m_Max; }
    bool operator==(const SRange& o) const { return m_Min == o.m_Min && m_Max == o.m_Max; }
    bool operator!=(const SRange& o) const { return !(*this == o); }
};

// An x and a y range.
template <typename T>
struct SRange2D {
    SRange<T> m_X;
    SRange<T> m_Y;
    SRange2D() = default;
    SRange2D(const SRange<T>& x, const SRange<T>& y) : m_X(x), m_Y(y) {}
};

// A value that is clamped into its range after every change of either.
template <typename T>
struct SRangedValue {
    T m_Value = T(0);
    SRange<T> m_Range;

    SRangedValue() = default;
    SRangedValue(T v, const SRange<T>& range) : m_Range(range) { Set(v); }
    void Set(T v) { m_Value = MathClamp(v, m_Range.Min(), m_Range.Max()); }
    SRangedValue& operator=(T v)
    {
        Set(v);
        return *this;
    }
    void Normalise() { Set(m_Value); }
    void SetRange(const SRange<T>& r)
    {
        m_Range = r;
        Normalise();
    }
    void Clr() { Set(T(0)); }
    T Get() const { return m_Value; }
    operator T() const { return m_Value; }
    const SRange<T>& GetRange() const { return m_Range; }
};

template <typename T>
struct SRangedPoint {
    SRangedValue<T> m_X;
    SRangedValue<T> m_Y;

    void Set(T x, T y)
    {
        m_X.Set(x);
        m_Y.Set(y);
    }
    void SetX(T x) { m_X.Set(x); }
    void SetY(T y) { m_Y.Set(y); }
    void Clr() { Set(T(0), T(0)); }
    T X() const { return m_X.Get(); }
    T Y() const { return m_Y.Get(); }
    void SetXRange(const SRange<T>& r) { m_X.SetRange(r); }
    void SetYRange(const SRange<T>& r) { m_Y.SetRange(r); }
    void SetRange(const SRange<T>& x, const SRange<T>& y)
    {
        SetXRange(x);
        SetYRange(y);
    }
    const SRange<T>& GetXRange() const { return m_X.GetRange(); }
    const SRange<T>& GetYRange() const { return m_Y.GetRange(); }
    operator QPoint() const
        requires std::is_same_v<T, int>
    {
        return QPoint(X(), Y());
    }
    operator QPointF() const
        requires std::is_same_v<T, float>
    {
        return QPointF(X(), Y());
    }
};

// Two ranged points; the x ranges of both points are always set together and
// so are the y ranges. Left/Right and Top/Bottom are not ordered.
template <typename T>
struct SRangedRect {
    SRangedPoint<T> m_TopLeft;
    SRangedPoint<T> m_BottomRight;

    void Set(T left, T top, T right, T bottom)
    {
        SetLeft(left);
        SetTop(top);
        SetRight(right);
        SetBottom(bottom);
    }
    void SetLeft(T v) { m_TopLeft.SetX(v); }
    void SetTop(T v) { m_TopLeft.SetY(v); }
    void SetRight(T v) { m_BottomRight.SetX(v); }
    void SetBottom(T v) { m_BottomRight.SetY(v); }
    void Clr() { Set(T(0), T(0), T(0), T(0)); }
    T Left() const { return m_TopLeft.X(); }
    T Top() const { return m_TopLeft.Y(); }
    T Right() const { return m_BottomRight.X(); }
    T Bottom() const { return m_BottomRight.Y(); }

    void SetXRange(const SRange<T>& r)
    {
        m_TopLeft.SetXRange(r);
        m_BottomRight.SetXRange(r);
    }
    void SetYRange(const SRange<T>& r)
    {
        m_TopLeft.SetYRange(r);
        m_BottomRight.SetYRange(r);
    }
    void SetRange(const SRange<T>& x, const SRange<T>& y)
    {
        SetXRange(x);
        SetYRange(y);
    }
    void SetRange(const SRange2D<T>& r) { SetRange(r.m_X, r.m_Y); }
    const SRange<T>& GetXRange() const { return m_TopLeft.GetXRange(); }
    const SRange<T>& GetYRange() const { return m_TopLeft.GetYRange(); }
    SRange2D<T> GetRange() const { return SRange2D<T>(GetXRange(), GetYRange()); }
    void CopyRange(const SRangedRect& other) { SetRange(other.GetXRange(), other.GetYRange()); }
    // The current edges become the ranges.
    void InheritRange() { SetRange(SRange<T>(Left(), Right()), SRange<T>(Top(), Bottom())); }
    // The edges move to the range limits.
    void Maximise() { Set(GetXRange().Min(), GetYRange().Min(), GetXRange().Max(), GetYRange().Max()); }
    // No + 1, unlike QRect.
    T Width() const { return MathMax(Right() - Left(), T(0)); }
    T Height() const { return MathMax(Bottom() - Top(), T(0)); }
    bool IsEmpty() const { return Width() == T(0) || Height() == T(0); }
    // Edges only, not the ranges.
    bool operator==(const SRangedRect& o) const
    {
        return Left() == o.Left() && Top() == o.Top() && Right() == o.Right() && Bottom() == o.Bottom();
    }
    bool operator!=(const SRangedRect& o) const { return !(*this == o); }
    operator QRect() const
        requires std::is_same_v<T, int>
    {
        return QRect(QPoint(Left(), Top()), QPoint(Right(), Bottom()));
    }
};

// Fractions of a picture or widget: the ranges are 0..1.
struct SRangedValueRel : SRangedValue<float> {
    SRangedValueRel() { SetRange(SRange<float>(0.0f, 1.0f)); }
    SRangedValueRel(float v) : SRangedValueRel() { Set(v); }
    SRangedValueRel& operator=(float v)
    {
        Set(v);
        return *this;
    }
};

struct SRangedPointRel : SRangedPoint<float> {
    SRangedPointRel() { SetRange(SRange<float>(0.0f, 1.0f), SRange<float>(0.0f, 1.0f)); }
    SRangedPointRel(float x, float y) : SRangedPointRel() { Set(x, y); }
};

struct SRangedRectRel : SRangedRect<float> {
    SRangedRectRel() { SetRange(SRange<float>(0.0f, 1.0f), SRange<float>(0.0f, 1.0f)); }
};

// Places a relative rectangle inside an integer one (edges rounded, clamped
// into rect's ranges).
template <typename T>
SRangedRect<T> CombineRects(const SRangedRect<T>& rect, const SRangedRectRel& rel);
template <>
SRangedRect<int> CombineRects<int>(const SRangedRect<int>& rect, const SRangedRectRel& rel);

// ---- image buffers ---------------------------------------------------------------

// A 16-bit image buffer (not owned) with its size.
struct SImageMetric {
    unsigned short* m_pBuffer = nullptr;
    CSize m_Size = CSize(0, 0);

    SImageMetric() = default;
    SImageMetric(unsigned short* buffer, const CSize& size) { Set(buffer, size); }
    void Set(unsigned short* buffer, const CSize& size)
    {
        Reset();
        m_pBuffer = buffer;
        m_Size = size;
    }
    void Reset()
    {
        m_pBuffer = nullptr;
        m_Size = CSize(0, 0);
    }
    bool IsValid() const { return m_pBuffer && m_Size.width() > 0 && m_Size.height() > 0; }
    bool operator==(const SImageMetric& o) const { return m_pBuffer == o.m_pBuffer && m_Size == o.m_Size; }
    bool operator!=(const SImageMetric& o) const { return !(*this == o); }
};

// A heap array that only grows: a request within the capacity reuses the
// array unchanged; a larger one frees it and allocates a fresh, zero-filled
// array. The array is handed out only while the capacity is non-zero.
template <typename T>
class CGrowingBuffer {
public:
    CGrowingBuffer() = default;
    CGrowingBuffer(const CGrowingBuffer&) = delete;
    CGrowingBuffer& operator=(const CGrowingBuffer&) = delete;
    virtual ~CGrowingBuffer() { delete[] m_pData; }

    virtual void Destroy()
    {
        if (m_pData || m_nCapacity) {
            m_nCapacity = 0;
            delete[] m_pData;
            m_pData = nullptr;
        }
    }
    // Ensures room for n elements; null when the array cannot be allocated
    // (the buffer is then empty).
    T* Grow(uint32_t n)
    {
        if (m_pData && m_nCapacity >= n) return Data();
        Destroy();
        if (n == 0) return nullptr;
        m_pData = new (std::nothrow) T[n]();
        if (m_pData) m_nCapacity = n;
        return Data();
    }
    T* Data() const { return m_nCapacity ? m_pData : nullptr; }
    uint32_t Capacity() const { return m_nCapacity; }
    bool HasStorage() const { return m_pData && m_nCapacity > 0; }

protected:
    uint32_t m_nCapacity = 0;
    T* m_pData = nullptr;
};

// A growing sample storage with a width and a height.
template <typename T, unsigned SamplesPerPixel>
class CImageBuffer : public CGrowingBuffer<T> {
public:
    static constexpr unsigned kSamplesPerPixel = SamplesPerPixel;

    void Destroy() override
    {
        m_iWidth = 0;
        m_iHeight = 0;
        CGrowingBuffer<T>::Destroy();
    }
    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }
    CSize Size() const { return CSize(m_iWidth, m_iHeight); }
    void SetSize(int w, int h)
    {
        m_iWidth = w;
        m_iHeight = h;
    }
    void SetSize(const CSize& s) { SetSize(s.width(), s.height()); }
    // Storage for w x h pixels (the sample count checked in 64 bits); null
    // for a size below 1 x 1, an oversized request or a failed allocation.
    T* Ensure(int w, int h)
    {
        if (w < 1 || h < 1) return nullptr;
        const uint64_t samples = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * SamplesPerPixel;
        if (samples > UINT32_MAX) return nullptr;
        return this->Grow(static_cast<uint32_t>(samples));
    }

protected:
    int m_iWidth = 0;
    int m_iHeight = 0;
};

using CMono16Buffer = CImageBuffer<unsigned short, 1>;
using CRGB48Buffer = CImageBuffer<unsigned short, 3>;
using CARGB32Buffer = CImageBuffer<unsigned int, 1>;

// ---- exceptions ------------------------------------------------------------------

class CExceptionIOFailure : public std::exception {
public:
    ~CExceptionIOFailure() override;
    const char* what() const noexcept override;
};

class CExceptionInvalidParameter : public std::exception {
public:
    ~CExceptionInvalidParameter() override;
    const char* what() const noexcept override;
};

// ---- buffer IO batch ------------------------------------------------------------------

// A batch of raw buffers with their file paths and sizes, handed at once to
// the main window's parallel save or load. Entry i of every column describes
// the same buffer.
class CImageBufferIOBase {
public:
    CImageBufferIOBase() = default;

    void ClrIOBuffer();
    // Appends one entry to all five columns.
    void AddIOBuffer(const QString& path, unsigned char* buffer, int width, int height, int bytesPerPixel);
    int IOBufferCount() const { return static_cast<int>(m_Paths.size()); }

    // Throw CExceptionIOFailure for an empty batch, columns of different
    // lengths, a missing main window or a failed save / load.
    void tSaveIOBuffer();
    void tLoadIOBuffer();

protected:
    QVarLengthArray<QString, 256> m_Paths;
    QVarLengthArray<unsigned char*, 256> m_Buffers;
    QVarLengthArray<int, 256> m_Widths;
    QVarLengthArray<int, 256> m_Heights;
    QVarLengthArray<int, 256> m_BytesPerPixel;

private:
    void tRunIOBuffer(bool save);
};

// ---- small utilities -------------------------------------------------------------------

class CSleep {
public:
    static void msleep(unsigned long ms);
};

// printf-style formatting into the caller's buffer (at most size bytes with
// the terminating zero); returns the formatted length.
int StrPrintF(char* buffer, unsigned int size, const char* format, ...);
int StrPrintFV(char* buffer, unsigned int size, const char* format, va_list args);
QString GetAppDataPath();
// Copies a file or a folder tree. Symbolic links to folders are not followed.
bool CopyPath(const QString& source, const QString& destination, bool overwrite);

}  // namespace Helper

Q_DECLARE_METATYPE(Helper::CRectF)

namespace GUI {

// ---- mouse buttons and pixmaps ------------------------------------------------------------
inline bool IsActionButton(Qt::MouseButton b) { return b == Qt::LeftButton; }
inline bool IsContextButton(Qt::MouseButton b) { return b == Qt::RightButton; }
inline bool IsActionButtonPressed(Qt::MouseButtons buttons) { return buttons.testFlag(Qt::LeftButton); }
inline bool IsContextButtonPressed(Qt::MouseButtons buttons) { return buttons.testFlag(Qt::RightButton); }
bool IsPixmapValid(const QPixmap* p);

// ---- layout and sizes -------------------------------------------------------------------------
void AdjustLayout(QGridLayout* layout);
void AdjustLayout(QHBoxLayout* layout);
void AdjustLayout(QVBoxLayout* layout);
int AdjustHeight(int h);
int AdjustWidth(int w);

// ---- texts --------------------------------------------------------------------------------------
// n characters of the text around the separator (the first n / 2, the last
// n - n / 2); the text itself when n >= its length, empty for n <= 1.
QString SplitString(const QString& text, const QString& separator, int n);
// The text shortened in its middle to fit width pixels (less two average
// character widths) in the font.
QString TruncateString(const QString& text, const QString& separator, const QFont& font, int width);
// "%1 %2": megabytes (2^20 bytes) or, from 1000 MB on, gigabytes, one decimal.
QString CreateMemorySizeString(unsigned long bytes);

// ---- overlay drawing ---------------------------------------------------------------------------------
// Shapes drawn over a photograph get a one-pixel dark shadow at (+1, +1).
inline constexpr unsigned kShadowColor = 0x2E2E2E;

void DrawArc(QPainter& p, const QPoint& centre, int radius, int startAngle, int spanAngle);
void DrawEllipse(QPainter& p, const QPoint& centre, int radius);
void DrawCross(QPainter& p, const QPointF& centre, float size);
void DrawPolygon(QPainter& p, const QPoint* points, unsigned int count);
void DrawShadowedArc(QPainter& p, const QPoint& centre, int radius, int startAngle, int spanAngle, int penWidth);
void DrawShadowedArc(QPainter& p, const QRect& rect, int startAngle, int spanAngle, int penWidth);
void DrawShadowedEllipse(QPainter& p, const QPoint& centre, int radius, int penWidth);
void DrawShadowedLine(QPainter& p, const QLine& line, int penWidth);
void DrawShadowedCross(QPainter& p, const QPointF& centre, float size, int penWidth);
void DrawShadowedText(QPainter& p, int x, int y, const QString& text);

// ---- style codes -----------------------------------------------------------------------------------------
// Every style-code group.
inline constexpr int kAllStyleGroups = 0x7FFFFFFF;
// The text with the style codes of the selected groups replaced by the main
// window's current theme; unchanged while there is no main window.
QString ReplaceStyleCodes(const QString& text, int groups = kAllStyleGroups);
// A theme colour code resolved and parsed as six hexadecimal digits; false
// when it does not resolve.
bool StyleCodeColor(const QString& code, QColor* color);

// Sets a style sheet only when it differs from the widget's current one
// (setting one re-polishes the widget).
void SetStyleSheetIfChanged(QWidget* widget, const QString& styleSheet);
// The spin boxes' style without arrow buttons.
inline constexpr const char* kSpinBoxNoButtonsStyle =
    "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";

// ---- logging ---------------------------------------------------------------------------------------------
// One line to standard output, flushed at once.
void LogLine(const QString& line);

// ---- seams for modal dialogs and the URL opener -----------------------------------------------------------
// Tests answer modal dialogs instead of a blocking exec(): with an answer
// installed, a dialog that is run modally is shown, handed to the answer
// (which accepts, rejects, clicks or closes it) and its result is returned.
using ModalAnswer = std::function<void(QDialog*)>;
void SetModalAnswer(ModalAnswer answer);  // an empty answer restores exec()
bool HasModalAnswer();
int AnswerModal(QDialog* dialog);

// Opens an http, https or file URL in the system's viewer; other schemes are
// refused (false). Tests replace the opener.
using UrlOpener = std::function<bool(const QUrl&)>;
void SetUrlOpener(UrlOpener opener);  // an empty opener restores the desktop's
bool OpenExternalUrl(const QUrl& url);

// ---- seam for the file dialogs -----------------------------------------------------------------------------
// The QFileDialog statics bypass the modal seam; windows ask through these
// functions instead, and tests install an answer that returns the chosen path
// (empty: cancelled) without showing a dialog.
struct SFileDialogRequest {
    enum EKind { eOpenFileName = 0, eSaveFileName = 1, eExistingDirectory = 2, eOpenFileNames = 3 };
    EKind m_eKind = eOpenFileName;
    QString m_sCaption;
    QString m_sDirectory;
    QString m_sFilter;
    // The preselected filter; an answer may change it (the filter the user chose).
    QString* m_pSelectedFilter = nullptr;
};
using FileDialogAnswer = std::function<QString(const SFileDialogRequest&)>;
void SetFileDialogAnswer(FileDialogAnswer answer);  // an empty answer restores the real dialogs
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter);
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter);
// The same with a preselected filter that returns the chosen one.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                        QString* selectedFilter);
QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& directory);
// Several files; a test answer names them separated by newlines.
QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter);

// ---- painting opacity ----------------------------------------------------------------------------------------------
// A widget that paints itself with an adjustable opacity (its owner dims
// groups of controls with it).
template <class T>
class COpacityBase : public T {
public:
    using T::T;

    // Owners may assign it directly and repaint; SetOpacity does both.
    float m_fOpacity = 1.0f;

    float GetOpacity() const { return m_fOpacity; }
    // A different opacity is stored and painted at once.
    void SetOpacity(float opacity)
    {
        if (opacity == m_fOpacity) return;
        m_fOpacity = opacity;
        this->repaint();
    }
};

// ---- modal tool-dialog base ------------------------------------------------------------------------------------
class CDialog : public QDialog {
    Q_OBJECT
public:
    enum EResult { eACCEPTED = 0, eREJECTED = 1, eCONTROLLED_CLOSED = 2 };

    explicit CDialog(QWidget* parent);
    // Runs the dialog modally; 0 accepted, 1 rejected, 2 closed by the
    // program (or any other exec result). Logs the result's name.
    int Show();
    // Closes a visible dialog through reject() and marks the close as
    // controlled; nothing for a hidden dialog.
    void CloseControlled();

protected:
    // True from CloseControlled() until the next Show(): a reject() that
    // arrives meanwhile is the program's close and must not be refused.
    bool IsClosingControlled() const { return m_bControlledClose; }

private:
    bool m_bControlledClose = false;
};

}  // namespace GUI
