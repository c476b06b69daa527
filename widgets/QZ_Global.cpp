/*
 * Collects the numeric, geometry, file and drawing helpers of the program, along with its dialog
 * wrappers. The numeric part works in 64 bits or float and saturates when it returns to int, and
 * the layout, drawing and text helpers build on its rounding. The dialog functions look for an
 * installed answer function first and run the real toolkit dialog if there is none; those answers
 * are kept in static variables shared by the whole process. Style codes and buffer transfers go
 * through the main window's instance: without it, codes stay unreplaced and transfers throw.
 */
#include "QZ_Global.h"

#include <QFileDialog>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QThread>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <cstdio>

#include "hdrframe.h"
#include "hdrstyletheme.h"

namespace Helper {

namespace {
// A float truncated toward zero into the int range (NaN gives 0).
int TruncToInt(float v)
{
    if (std::isnan(v)) return 0;
    // 2147483648 is exact as a float while INT_MAX is not, so the test is against the first value
    // that no longer fits. The lower bound itself does fit, hence the strict comparison in the
    // next test.
    if (v >= 2147483648.0f) return INT_MAX;
    if (v < -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}
int TruncToInt(double v)
{
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0) return INT_MAX;
    // A double can hold -2147483648.5, which still truncates to INT_MIN; the first value out of
    // range is one lower.
    if (v <= -2147483649.0) return INT_MIN;
    return static_cast<int>(v);
}
int ClampToInt(int64_t v)
{
    return static_cast<int>(MathClamp<int64_t>(v, INT_MIN, INT_MAX));
}
}  // namespace

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. Values beyond int saturate and NaN
// gives 0, both by way of TruncToInt().
int MathRound(float x)
{
    return TruncToInt(x >= 0.0f ? x + 0.5f : x - 0.5f);
}

float MathRound(float x, unsigned int digits)
{
    // More than eight digits return the value as it is. With 0 digits the result passes through
    // int and saturates there; otherwise 1.25 with one digit becomes 12.5, then 13, then 1.3.
    if (digits > 8) return x;
    if (digits == 0) return static_cast<float>(MathRound(x));
    float p = 1.0f;
    for (unsigned int i = 0; i < digits; ++i) p *= 10.0f;
    const float scaled = x * p;
    return std::trunc(x >= 0.0f ? scaled + 0.5f : scaled - 0.5f) / p;
}

// The tolerance is absolute, not relative. From 16 upward neighbouring floats lie further apart
// than this, so there just identical values count as equal.
bool MathIsEqualFlt(float a, float b) { return std::fabs(a - b) < 1.1920929e-6f; }

template <>
int MathLerp<int>(int a, int b, float t)
{
    // Puts the ends in order for the clamp below and mirrors t to match: from 10 to 0 at 0.25
    // becomes 0 to 10 at 0.75, and 7.5 rounds to 8.
    if (a > b) {
        Swap(a, b);
        t = 1.0f - t;
    }
    // The difference is taken in 64 bits, since b - a can exceed int for ends of opposite sign.
    const float span = static_cast<float>(static_cast<int64_t>(b) - a);
    const int64_t v = static_cast<int64_t>(a) + MathRound(span * t);
    // A t outside 0..1 ends at the nearer end and does not extrapolate.
    return static_cast<int>(MathClamp<int64_t>(v, a, b));
}

template <>
unsigned short MathLerp<unsigned short>(unsigned short a, unsigned short b, float t)
{
    return static_cast<unsigned short>(MathLerp<int>(a, b, t));
}

template <>
float MathLerp<float>(float a, float b, float t)
{
    if (a > b) {
        Swap(a, b);
        t = 1.0f - t;
    }
    return MathClamp((b - a) * t + a, a, b);
}

template <>
QColor MathLerp<QColor>(QColor a, QColor b, float t)
{
    // Each channel is rounded and clamped on its own, alpha included.
    return QColor(MathLerp<int>(a.red(), b.red(), t), MathLerp<int>(a.green(), b.green(), t),
                  MathLerp<int>(a.blue(), b.blue(), t), MathLerp<int>(a.alpha(), b.alpha(), t));
}

int MathCycle(int a, int b, float t)
{
    t = MathClamp(t, 0.0f, 1.0f);
    // Runs from a to b and back: t = 0 and t = 1 give a, 0.5 gives b, and 0.75 gives the middle
    // again on the way back.
    const float tc = t <= 0.5f ? 2.0f * t : 2.0f - 2.0f * t;
    return MathLerp<int>(a, b, tc);
}

QColor MathCycle(const QColor& a, QColor b, float t)
{
    return QColor(MathCycle(a.red(), b.red(), t), MathCycle(a.green(), b.green(), t),
                  MathCycle(a.blue(), b.blue(), t), MathCycle(a.alpha(), b.alpha(), t));
}

template <>
int MathQuantise<int>(int v, int q)
{
    // A grid of zero or less means no snapping and also avoids the division by zero. Otherwise the
    // nearest multiple is taken, halves away from zero: 25 with q = 10 gives 30.
    if (q <= 0) return v;
    return ClampToInt(static_cast<int64_t>(q) * MathRound(static_cast<float>(v) / static_cast<float>(q)));
}

int MathLoop(int v, int lo, int hi)
{
    // Both ends belong to the range, so the period is one more than their difference. For 0..359
    // it is 360: 370 moves by -360 to 10, and -1 moves by +360 to 359.
    const int64_t n = static_cast<int64_t>(hi) - lo + 1;
    int64_t d = 0;
    if (n > 0 && !(lo <= v && v <= hi)) {
        const float fn = static_cast<float>(n);
        if (v < lo)
            d = n * static_cast<int64_t>(std::ceil(static_cast<float>(static_cast<int64_t>(lo) - v) / fn));
        else
            d = n * static_cast<int64_t>(std::floor(static_cast<float>(static_cast<int64_t>(hi) - v) / fn));
    }
    // For long distances the float quotient can be inexact; the clamp keeps the result inside the
    // range even then.
    return static_cast<int>(MathClamp<int64_t>(static_cast<int64_t>(v) + d, lo, hi));
}

float MathLimitToMax(float v, float max, float offset)
{
    float r = 0.0f;
    if (v > 0.0f && max > 0.0f) {
        r = v / max;
        // With an offset the ratio turns like a wheel and keeps its fraction: 90 of 100 with 0.25
        // gives 1.15 and so 0.15. Without one, a ratio above 1 is cut to 1 at the end. If v or max
        // is not positive the result is 0 whatever the offset.
        if (offset > 0.0f) {
            const float s = r + offset;
            r = s - std::floor(s);
        }
    }
    return MathClamp(r, 0.0f, 1.0f);
}

float MathLogB(float base, float x)
{
    // Other inputs give 0, so the result is not negative and no logarithm of zero or division by
    // log(1) occurs.
    if (base > 1.0f && x >= 1.0f) return std::log(x) / std::log(base);
    return 0.0f;
}

QSizeF MathAdjustAspect(const QSizeF& s, const QSizeF& aspect)
{
    // A size or aspect without area has no ratio; the size is returned unchanged.
    if (s.width() <= 0 || s.height() <= 0 || aspect.width() <= 0 || aspect.height() <= 0) return s;
    const float r = static_cast<float>(s.width() / s.height());
    const float q = static_cast<float>(aspect.width() / aspect.height());
    // The result is the largest size of the wanted aspect that fits into s, so one side is kept
    // and the other shrinks. 1920 x 1080 with 4:3 is too wide and becomes 1440 x 1080.
    if (r > q) return QSizeF(q * s.height(), s.height());
    if (q > r) return QSizeF(s.width(), s.width() / q);
    return s;
}

QSize MathAdjustAspect(const QSize& s, const QSize& aspect)
{
    const QSizeF f = MathAdjustAspect(QSizeF(s), QSizeF(aspect));
    // Rounds to the nearest pixel, so a fitted side of 99.6 becomes 100.
    return QSize(TruncToInt(std::floor(f.width() + 0.5)), TruncToInt(std::floor(f.height() + 0.5)));
}

template <>
SRangedRect<int> CombineRects<int>(const SRangedRect<int>& rect, const SRangedRectRel& rel)
{
    SRangedRect<int> result;
    result.CopyRange(rect);
    const float w = static_cast<float>(rect.Width());
    const float h = static_cast<float>(rect.Height());
    // All edges are measured from the left or top of rect and rounded separately. Two relative
    // parts that meet at 0.5 therefore share the same edge. With Left() 100 and Width() 200, the
    // relative edges 0.25 and 0.75 give 150 and 250.
    result.SetLeft(ClampToInt(static_cast<int64_t>(rect.Left()) + MathRound(rel.Left() * w)));
    result.SetTop(ClampToInt(static_cast<int64_t>(rect.Top()) + MathRound(rel.Top() * h)));
    result.SetRight(ClampToInt(static_cast<int64_t>(rect.Left()) + MathRound(rel.Right() * w)));
    result.SetBottom(ClampToInt(static_cast<int64_t>(rect.Top()) + MathRound(rel.Bottom() * h)));
    return result;
}

CSize CSizeF::ToCSize(bool rounded) const
{
    if (rounded)
        return CSize(MathRound(static_cast<float>(width())), MathRound(static_cast<float>(height())));
    // Cuts the fraction off: 2.7 gives 2 here and 3 in the rounded case.
    return CSize(TruncToInt(width()), TruncToInt(height()));
}

void CRect::Clamp(const QRect& r)
{
    // Each edge is clamped on its own. A rectangle wholly to the right of r is not emptied but
    // collapses to a column one pixel wide at the right edge of r, as QRect counts both edges as
    // inside.
    const int l = MathClamp(left(), r.left(), r.right());
    const int rt = MathClamp(right(), r.left(), r.right());
    const int t = MathClamp(top(), r.top(), r.bottom());
    const int b = MathClamp(bottom(), r.top(), r.bottom());
    setCoords(l, t, rt, b);
}

CExceptionIOFailure::~CExceptionIOFailure() = default;

const char* CExceptionIOFailure::what() const noexcept
{
    return "System error: Failure during IO process detected.";
}

CExceptionInvalidParameter::~CExceptionInvalidParameter() = default;

const char* CExceptionInvalidParameter::what() const noexcept { return "System error: Invalid parameter detected."; }

// The five lists run in parallel, with one index describing one image, so they have to be cleared
// and filled together.
void CImageBufferIOBase::ClrIOBuffer()
{
    m_Paths.clear();
    m_Buffers.clear();
    m_Widths.clear();
    m_Heights.clear();
    m_BytesPerPixel.clear();
}

void CImageBufferIOBase::AddIOBuffer(const QString& path, unsigned char* buffer, int width, int height,
                                     int bytesPerPixel)
{
    m_Paths.append(path);
    // The pointer is stored, not the pixels, so the buffer has to stay alive until the load or
    // save has run.
    m_Buffers.append(buffer);
    m_Widths.append(width);
    m_Heights.append(height);
    m_BytesPerPixel.append(bytesPerPixel);
}

void CImageBufferIOBase::tSaveIOBuffer() { tRunIOBuffer(true); }

void CImageBufferIOBase::tLoadIOBuffer() { tRunIOBuffer(false); }

void CImageBufferIOBase::tRunIOBuffer(bool save)
{
    const qsizetype n = m_Paths.size();
    // Stops before the raw arrays are handed over: the receiver gets a single count for all five,
    // and lists of unequal length would be read past their end. An empty job counts as a failure
    // too.
    if (n == 0 || n > INT_MAX || m_Buffers.size() != n || m_Widths.size() != n || m_Heights.size() != n ||
        m_BytesPerPixel.size() != n)
        throw CExceptionIOFailure();
    IMainWindowFrame* frame = IMainWindowFrame::Instance();
    if (!frame) throw CExceptionIOFailure();
    const int count = static_cast<int>(n);
    const int result = save ? frame->MT_SaveDataBuffer(count, m_Paths.data(), m_Buffers.data(), m_Widths.data(),
                                                       m_Heights.data(), m_BytesPerPixel.data())
                            : frame->MT_LoadDataBuffer(count, m_Paths.data(), m_Buffers.data(), m_Widths.data(),
                                                       m_Heights.data(), m_BytesPerPixel.data());
    // Any result other than 0 is a failure. The lists stay filled either way, until ClrIOBuffer()
    // is called.
    if (result != 0) throw CExceptionIOFailure();
}

// Blocks the calling thread; in the GUI thread no events are handled meanwhile.
void CSleep::msleep(unsigned long ms) { QThread::msleep(ms); }

int StrPrintF(char* buffer, unsigned int size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = StrPrintFV(buffer, size, format, args);
    va_end(args);
    return n;
}

int StrPrintFV(char* buffer, unsigned int size, const char* format, va_list args)
{
    // With size 0 nothing is written and the buffer may be null, which lets a caller ask for the
    // length first. The result is the full length without the terminator, so a value of size or
    // more means that the text was cut; a negative value is an error.
    return std::vsnprintf(size ? buffer : nullptr, size, format, args);
}

QString GetAppDataPath() { return QString(); }

// Copies a file, or a folder with its contents by calling itself for each entry. It stops at the
// first failure and leaves in place what has been copied so far.
bool CopyPath(const QString& source, const QString& destination, bool overwrite)
{
    const QFileInfo src(source);
    if (src.isDir()) {
        const QFileInfo dst(destination);
        QDir parent = dst.absoluteDir();
        // An existing target folder is merged into. mkdir() makes one level, so the parent of the
        // destination has to exist.
        if (!parent.exists(dst.fileName()) && !parent.mkdir(dst.fileName())) return false;
        const QDir dir(source);
        // Hidden and system entries are copied as well. The entries for the folder itself and its
        // parent have to stay out, or the recursion would not end.
        const QStringList entries =
            dir.entryList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::Unsorted);
        for (const QString& entry : entries) {
            const QString from = source + "/" + entry;
            // A linked folder may lead outside the tree or into a loop.
            const QFileInfo fromInfo(from);
            if (fromInfo.isSymLink() && fromInfo.isDir()) continue;
            if (!CopyPath(from, destination + "/" + entry, overwrite)) return false;
        }
        return true;
    }
    if (!QFileInfo::exists(destination)) return QFile::copy(source, destination);
    // An existing file that may not be overwritten is skipped and counts as success, so a folder
    // copy goes on.
    if (!overwrite) return true;
    // QFile::copy() refuses an existing target, which therefore has to be removed first.
    if (!QFile::remove(destination)) return false;
    return QFile::copy(source, destination);
}

namespace {
// Registers the type during static initialisation, so that CRectF can be passed through queued
// signals by name. The variable exists for this side effect; its value is not read.
[[maybe_unused]] const int s_rectFMetaType = qRegisterMetaType<CRectF>("CRectF");
}

}  // namespace Helper

namespace GUI {

using Helper::MathRound;

bool IsPixmapValid(const QPixmap* p) { return p && !p->isNull(); }

void AdjustLayout(QGridLayout* layout) { layout->setSpacing(20); }

void AdjustLayout(QHBoxLayout* layout) { layout->setSpacing(20); }

void AdjustLayout(QVBoxLayout* layout) { layout->setSpacing(4); }

int AdjustHeight(int h) { return MathRound(static_cast<float>(h) * 1.3f); }

// The fixed 6 pixels come on top after scaling: 100 gives 136, where AdjustHeight() gives 130.
int AdjustWidth(int w) { return MathRound(static_cast<float>(w) * 1.3f) + 6; }

// Keeps n characters of the text and puts the separator in place of the middle, without counting
// it. ABCDEFGHIJ with n = 5 and a separator of three dots gives AB...HIJ, the odd character going
// to the end part.
QString SplitString(const QString& text, const QString& separator, int n)
{
    if (n >= text.length()) return text;
    if (n <= 1) return QString();
    const int head = n / 2;
    return text.left(head) + separator + text.right(n - head);
}

QString TruncateString(const QString& text, const QString& separator, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    // Keeps a margin of two average characters; a width that does not exceed the margin gives an
    // empty text.
    const int available = width - 2 * metrics.averageCharWidth();
    if (available <= 0) return QString();
    // Goes down from the full length, so the first candidate that fits is the longest one. The
    // widths are measured and not estimated, as characters differ in width.
    for (int n = static_cast<int>(text.length()); n >= 0; --n) {
        const QString candidate = SplitString(text, separator, n);
        if (metrics.horizontalAdvance(candidate) <= available) return candidate;
    }
    return QString();
}

QString CreateMemorySizeString(unsigned long bytes)
{
    float number = static_cast<float>(bytes) * (1.0f / 1048576.0f);
    QString unit = "MB";
    // Changes the unit at 1000 and not at 1024, which keeps the number short: 1000 MB is 0.977 GB
    // and is shown as 1 GB after rounding.
    if (number >= 1000.0f) {
        number *= 1.0f / 1024.0f;
        unit = "GB";
    }
    number = Helper::MathRound(number, 1);
    // The g format drops trailing zeros: 1572864 bytes give 1.5 MB, and 2097152 give 2 MB.
    return QString("%1 %2").arg(static_cast<double>(number), 0, 'g', 6).arg(unit);
}

void DrawArc(QPainter& p, const QPoint& centre, int radius, int startAngle, int spanAngle)
{
    if (radius < 1) return;
    // The painter counts angles in sixteenths of a degree, the parameters are whole degrees. The
    // side of 2 * radius + 1 leaves the centre pixel in the middle.
    p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius + 1, 2 * radius + 1), startAngle * 16,
              spanAngle * 16);
}

void DrawEllipse(QPainter& p, const QPoint& centre, int radius)
{
    if (radius < 1) return;
    // A QRect made from two corners includes both, so this covers the same 2 * radius + 1 pixels
    // as DrawArc().
    p.drawEllipse(QRect(QPoint(centre.x() - radius, centre.y() - radius), QPoint(centre.x() + radius, centre.y() + radius)));
}

void DrawCross(QPainter& p, const QPointF& centre, float size)
{
    const float h = size / 2.0f;
    // The digits argument selects the rounding that returns a float. The centre is put on whole
    // coordinates, so the cross keeps its shape wherever it is drawn.
    const float x = MathRound(static_cast<float>(centre.x()), 0);
    const float y = MathRound(static_cast<float>(centre.y()), 0);
    p.drawLine(QLineF(x - h, y - h, x + h, y + h));
    p.drawLine(QLineF(x + h, y - h, x - h, y + h));
}

void DrawPolygon(QPainter& p, const QPoint* points, unsigned int count)
{
    if (count == 0 || !points) return;
    const QPolygon outline(QList<QPoint>(points, points + count));
    // The fill is the outline moved by (1, 1), kept inside the outline, so the
    // pen of the outline is not covered.
    QPolygon fill = outline.translated(1, 1);
    // Tested point by point: a corner that would leave the outline goes back to its own place, the
    // others stay moved.
    for (QPoint& pt : fill)
        if (!outline.containsPoint(pt, Qt::OddEvenFill)) pt -= QPoint(1, 1);
    p.save();
    // Read before the pen is switched off for the fill, as the outline needs it again.
    const QPen pen = p.pen();
    p.setPen(Qt::NoPen);
    p.drawPolygon(fill, Qt::OddEvenFill);
    p.setPen(pen);
    // Without this the second call would fill the outline's whole area over the first one.
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outline, Qt::OddEvenFill);
    p.restore();
}

namespace {
// Draws a shape twice: moved by (1, 1) in the shadow colour, then in place
// with the painter's own pen. penWidth (> 0) sets the shadow's width only.
template <typename Draw>
void DrawShadowed(QPainter& p, int penWidth, Draw draw)
{
    p.save();
    const QPen pen = p.pen();
    QPen shadow = pen;
    // QColor made from a QRgb ignores the alpha byte, so the shadow is opaque. The pen's style is
    // kept, as the shadow pen is a copy.
    shadow.setColor(QColor(QRgb(kShadowColor)));
    if (penWidth > 0) shadow.setWidth(penWidth);
    p.setPen(shadow);
    // The argument is the offset in both directions. The shadow has to come first, so that the
    // shape lies over it.
    draw(1);
    p.setPen(pen);
    draw(0);
    p.restore();
}
}  // namespace

void DrawShadowedArc(QPainter& p, const QPoint& centre, int radius, int startAngle, int spanAngle, int penWidth)
{
    DrawShadowed(p, penWidth,
                 [&](int o) { DrawArc(p, centre + QPoint(o, o), radius, startAngle, spanAngle); });
}

void DrawShadowedArc(QPainter& p, const QRect& rect, int startAngle, int spanAngle, int penWidth)
{
    DrawShadowed(p, penWidth, [&](int o) {
        p.drawArc(QRectF(rect.left() + o, rect.top() + o, rect.width(), rect.height()), startAngle * 16,
                  spanAngle * 16);
    });
}

void DrawShadowedEllipse(QPainter& p, const QPoint& centre, int radius, int penWidth)
{
    DrawShadowed(p, penWidth, [&](int o) { DrawEllipse(p, centre + QPoint(o, o), radius); });
}

void DrawShadowedLine(QPainter& p, const QLine& line, int penWidth)
{
    DrawShadowed(p, penWidth, [&](int o) { p.drawLine(line.translated(o, o)); });
}

void DrawShadowedCross(QPainter& p, const QPointF& centre, float size, int penWidth)
{
    DrawShadowed(p, penWidth, [&](int o) { DrawCross(p, centre + QPointF(o, o), size); });
}

void DrawShadowedText(QPainter& p, int x, int y, const QString& text)
{
    // A width of 0 leaves the shadow pen as wide as it was; the pen's width plays no part in
    // drawing text.
    DrawShadowed(p, 0, [&](int o) { p.drawText(x + o, y + o, text); });
}

QString ReplaceStyleCodes(const QString& text, int groups)
{
    IMainWindowFrame* frame = IMainWindowFrame::Instance();
    // Without a main window the text comes back with its codes still in it; callers have to be
    // able to cope with that.
    return frame ? frame->ReplaceStyleSheetCodes(text, groups) : text;
}

bool StyleCodeColor(const QString& code, QColor* color)
{
    bool ok = false;
    // The code has to resolve to bare hexadecimal digits. An unresolved code fails to parse, and
    // the caller's colour is then left as it was. The pointer may be null if just the check is
    // wanted.
    const uint value = ReplaceStyleCodes(code).toUInt(&ok, 16);
    if (!ok) return false;
    if (color) *color = QColor(QRgb(value));
    return true;
}

void SetStyleSheetIfChanged(QWidget* widget, const QString& styleSheet)
{
    // Setting a style sheet makes the toolkit restyle the widget and its children even if the text
    // is the same, so equal sheets are skipped.
    if (widget->styleSheet() != styleSheet) widget->setStyleSheet(styleSheet);
}

void LogLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    // Flushed at once, so the line is out even if the program ends abruptly afterwards.
    std::fflush(stdout);
}

namespace {
// An empty function means that the toolkit's real behaviour applies.
ModalAnswer s_modalAnswer;
UrlOpener s_urlOpener;
}  // namespace

void SetModalAnswer(ModalAnswer answer) { s_modalAnswer = std::move(answer); }

bool HasModalAnswer() { return static_cast<bool>(s_modalAnswer); }

int AnswerModal(QDialog* dialog)
{
    // Called through a copy, so an answer that installs another one does not destroy itself while
    // it is running.
    const ModalAnswer answer = s_modalAnswer;
    // A dialog can be shown more than once; without this the result of the previous run could be
    // returned.
    dialog->setResult(0);
    dialog->show();
    if (answer) answer(dialog);
    // An answer that leaves the dialog open ends it as a rejection.
    if (dialog->isVisible()) dialog->reject();
    return dialog->result();
}

void SetUrlOpener(UrlOpener opener) { s_urlOpener = std::move(opener); }

bool OpenExternalUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme is tested before the installed opener is asked, so both ways obey the same list.
    // An address without a scheme is refused as well.
    if (scheme != "http" && scheme != "https" && scheme != "file") return false;
    if (s_urlOpener) return s_urlOpener(url);
    return QDesktopServices::openUrl(url);
}

CDialog::CDialog(QWidget* parent) : QDialog(parent) {}

int CDialog::Show()
{
    // Clears what an earlier run of the same dialog may have left.
    m_bControlledClose = false;
    const int execResult = HasModalAnswer() ? AnswerModal(this) : exec();
    int code = eCONTROLLED_CLOSED;
    // A controlled close also ends the dialog by reject(), so the flag has to be asked before the
    // result. A result that is neither accepted nor rejected keeps the code for a controlled
    // close.
    if (!m_bControlledClose) {
        if (execResult == QDialog::Rejected)
            code = eREJECTED;
        else if (execResult == QDialog::Accepted)
            code = eACCEPTED;
    }
    // Indexed by the code, so the order has to follow the values of the enum.
    static const char* const kNames[] = {"eACCEPTED", "eREJECTED", "eCONTROLLED_CLOSED"};
    LogLine(QString("GUI::CDialog::Show() -> Return value: %1").arg(kNames[code]));
    return code;
}

void CDialog::CloseControlled()
{
    // A hidden dialog has no running Show() to end, so neither flag nor log is touched.
    if (!isVisible()) return;
    m_bControlledClose = true;
    reject();
    LogLine("GUI::CDialog::CloseControlled() -> Window closed.");
}

}  // namespace GUI

// ---- file dialog seam ----------------------------------------------------------------------------------------

namespace GUI {

namespace {
FileDialogAnswer s_fileDialogAnswer;

// The callers test that an answer is installed before they come here.
QString AskFileDialog(SFileDialogRequest::EKind kind, const QString& caption, const QString& directory,
                      const QString& filter)
{
    SFileDialogRequest request;
    request.m_eKind = kind;
    request.m_sCaption = caption;
    request.m_sDirectory = directory;
    request.m_sFilter = filter;
    return s_fileDialogAnswer(request);
}

// The main window's sheet paints every widget's background dark and colours
// the lists' text, but not the detail view of the toolkit's own file dialog:
// its file names kept the palette's black on the dark background.
// The column headers kept the toolkit's dark text on the dark sheet as well.
const char* const kFileDialogSheet =
    "QTreeView {\n    color: #STYLE_TEXTCOLOR-1;\n}\n"
    "QHeaderView::section {\n    color: #STYLE_TEXTCOLOR-1;\n    background: #STYLE_MAINCOLOR-2;\n"
    "    border: 1px solid #STYLE_BORDERCOLOR;\n    padding: 2px 6px;\n}\n";

// The detail view's size, type and date columns are as wide as their texts
// ("19,4 KiB" was cut to "19....KiB"); the name takes the rest.
void FitFileDialogColumns(QFileDialog& dialog)
{
    // The view is found by the toolkit's internal object name. If there is none, the dialog keeps
    // its own column widths.
    auto* tree = dialog.findChild<QTreeView*>("treeView");
    if (!tree) return;
    QHeaderView* header = tree->header();
    // Otherwise the last column would take the free space that is meant for the name.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call for all columns, which would overwrite it.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

QString FileDialogSheet()
{
    IMainWindowFrame* frame = IMainWindowFrame::Instance();
    if (!frame) return QString();
    const QString sheet = frame->ReplaceStyleSheetCodes(kFileDialogSheet, CStyleTheme::eAllGroups);
    // A code that is left over would make a colour invalid, so the whole sheet is dropped and the
    // dialog appears unstyled.
    return sheet.contains("STYLE_") ? QString() : sheet;
}

// Returns an empty list on cancel. selectedFilter works both ways: a non-empty text preselects a
// filter, and the chosen one is written back.
QStringList RunFileDialog(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                          QFileDialog::AcceptMode accept, QFileDialog::FileMode mode,
                          QString* selectedFilter = nullptr, QFileDialog::Options options = {})
{
    QFileDialog dialog(parent, caption, directory, filter);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    dialog.setOptions(options);
    if (selectedFilter && !selectedFilter->isEmpty()) dialog.selectNameFilter(*selectedFilter);
    dialog.setStyleSheet(FileDialogSheet());
    FitFileDialogColumns(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    // Reached on acceptance alone, so a cancelled dialog leaves the caller's filter unchanged.
    if (selectedFilter) *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles();
}
}  // namespace

void SetFileDialogAnswer(FileDialogAnswer answer) { s_fileDialogAnswer = std::move(answer); }

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
{
    if (s_fileDialogAnswer) return AskFileDialog(SFileDialogRequest::eOpenFileName, caption, directory, filter);
    // value(0) of an empty list is an empty string, which is how a cancel reaches the caller.
    return RunFileDialog(parent, caption, directory, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile)
        .value(0);
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
{
    if (s_fileDialogAnswer) return AskFileDialog(SFileDialogRequest::eSaveFileName, caption, directory, filter);
    return RunFileDialog(parent, caption, directory, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile).value(0);
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& directory, const QString& filter,
                        QString* selectedFilter)
{
    if (s_fileDialogAnswer) {
        // Filled in here because AskFileDialog() has no parameter for the filter pointer, which
        // the answer receives in the request.
        SFileDialogRequest request;
        request.m_eKind = SFileDialogRequest::eSaveFileName;
        request.m_sCaption = caption;
        request.m_sDirectory = directory;
        request.m_sFilter = filter;
        request.m_pSelectedFilter = selectedFilter;
        return s_fileDialogAnswer(request);
    }
    return RunFileDialog(parent, caption, directory, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                         selectedFilter)
        .value(0);
}

QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& directory)
{
    if (s_fileDialogAnswer) return AskFileDialog(SFileDialogRequest::eExistingDirectory, caption, directory, QString());
    return RunFileDialog(parent, caption, directory, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory,
                         nullptr, QFileDialog::ShowDirsOnly)
        .value(0);
}

QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter)
{
    // The answer is a single string with one name per line. Empty parts are skipped, so an empty
    // answer gives an empty list, the same as a cancel, and not a list with one empty name.
    if (s_fileDialogAnswer)
        return AskFileDialog(SFileDialogRequest::eOpenFileNames, caption, directory, filter)
            .split('\n', Qt::SkipEmptyParts);
    return RunFileDialog(parent, caption, directory, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
}

}  // namespace GUI
