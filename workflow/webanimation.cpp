/*
 * Renders a series into numbered JPEG frames and writes an HTML page that plays them in a loop.
 * RenderWebAnimation composes, processes, scales and saves one frame after another in two reused
 * buffers, then has PageText build the page from the number of frames. The script and the file
 * names depend on each other: frame i is ImageSequence/%04d.jpg on disk and the element "FP" + i
 * in the page. User text enters the page through EscapeHtml, and the homepage address through
 * HomepageLink as well.
 */
#include "webanimation.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QUrl>

#include <memory>
#include <new>

#include "blocks/MP_calc_zoom.h"
#include "core/MP_calc.h"
#include "exportsupport.h"
#include "resultimagewriter.h"

namespace WebAnimation {

namespace {

// Returns null for a count of 0, for more than 2^40 elements and when memory runs out, so callers
// need a single test. The elements start at zero.
template <typename T>
std::unique_ptr<T[]> Allocate(uint64_t count)
{
    if (count == 0 || count > (uint64_t(1) << 40)) return nullptr;
    return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(count)]());
}

// Ends just before AnimationArr[0][1], the number of frames, which PageText inserts between this
// block and kScript.
const char* const kHead[] = {
    "<SCRIPT language=\"JavaScript\">;",
    "var DelayMs = 1000;",
    "var AnimationArr = new Array ();",
    "    AnimationArr[0] = new Array ();",
};

// Slot 1 of AnimationArr[0] is the frame count, slot 2 the current frame and slot 3 the timer.
// Next advances slot 2 and wraps it, and ShowImage copies the address of the hidden image with
// that number. When that image has loaded, NextImage waits DelayMs and calls Next again. As an
// onload handler NextImage receives an event instead of a number, hence the isNaN test that falls
// back to 0. With 3 frames the order is 1, 2, 0, 1, and so on, after the 0 shown at first.
const char* const kScript[] = {
    "    AnimationArr[0][2] = 0;",
    "    AnimationArr[0][3] = null;",
    "function StartAnimation() {",
    "    for (var i = 0; i < AnimationArr.length; i++)",
    "        Next(i);",
    "}",
    "function ShowImage(idx) {",
    "    var ImageAnimator = window.document.getElementById(\"Animation\");",
    "    var CurrentImage = window.document.getElementById(\"FP\" + AnimationArr[0][2]);",
    "    ImageAnimator.onload = NextImage;",
    "    ImageAnimator.src = CurrentImage.src;",
    "}",
    "function Next(idx) {",
    "    AnimationArr[idx][2]++;",
    "    if (AnimationArr[idx][2] > AnimationArr[idx][1]-1)",
    "        AnimationArr[idx][2] = 0;",
    "    ShowImage(idx);",
    "}",
    "function NextImage(idx) {",
    "    if (isNaN(parseInt(idx)))",
    "        idx = 0;",
    "    AnimationArr[idx][3] = window.setTimeout('Next('+idx+')', DelayMs);",
    "}",
    "</SCRIPT>",
    "<style>",
    "    BR.clear {",
    "        height: 2px;",
    "        font-size: 2px;",
    "        clear: both;",
    "    }",
    "    #LoadAllImages {",
    "        display: none;",
    "    }",
    "    #ImageStart {",
    "        float: left;",
    "        margin: 0 0px;",
    "        padding: 3px;",
    "        border: 3px solid #808080;",
    "    }",
    "    #resolution {",
    "        float: left;",
    "        margin: 0 0px;",
    "        padding: 3px;",
    "        border: 3px solid #808080;",
    "        display: none;",
    "    }",
    "</style>",
    "</head>",
    "<body bgcolor=\"#272727\">",
    "<font face=Arial,Verdana>",
};

// Shows 0000.jpg until the script takes over. The id "Animation" is the one ShowImage looks up, so
// the two must change together.
const char* const kFrameBlock[] = {
    "<div id=\"frame\">",
    " <br class=\"clear\" />",
    " <div id=\"content\">",
    "  <br class=\"clear\"/>",
    "  <div id=\"images-container\">",
    "    <div id='ImageStart'><img src=\"ImageSequence/0000.jpg\" id=\"Animation\" align=\"left\" valign=\"top\" /></div>",
    "    <div id='resolution'><img src=\"ImageSequence/0000.jpg\" /></div>",
    "    <br class=\"clear\"/>",
    "  </div>",
    " <br class=\"clear\"/>",
    " </div>",
    " <br class=\"clear\"/>",
    "</div>",
};

// The start waits for window.onload, which comes after the hidden images have loaded, so the FP
// elements are there when the script first asks for one.
const char* const kTail[] = {
    "</font>",
    "</body>",
    "<SCRIPT language=\"JavaScript\">",
    "    window.onload = function() \t{",
    "        StartAnimation();",
    "    }",
    "</SCRIPT>",
    "</html>",
};

}  // namespace

// A requested width wins over the limits and may also enlarge. The other side follows from the
// proportions and is truncated, so an extremely wide image can end at height 0, which the caller
// has to check.
QSize FrameSize(int width, int height, int requestedWidth)
{
    if (width < 1 || height < 1) return QSize(0, 0);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (requestedWidth > 0)
        return QSize(requestedWidth, static_cast<int>(h * static_cast<float>(requestedWidth) / w));
    // Portrait images are limited by height, the rest by width: 3000 x 4000 becomes 768 x 1024,
    // and 4000 x 3000 becomes 1280 x 960. Smaller images keep their size.
    if (width < height && height > 1024) return QSize(static_cast<int>(w * 1024.0f / h), 1024);
    if (width > 1280) return QSize(1280, static_cast<int>(h * 1280.0f / w));
    return QSize(width, height);
}

// The time's text form is HH:mm:ss; without the colons, which some file systems do not allow in
// names, 14:05:09 becomes 140509.
QString ExportName(const QString& programName, const QDateTime& when)
{
    const QDate d = when.date();
    return programName + "_html_" + QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day()) + "_" +
           when.time().toString(Qt::TextDate).remove(':');
}

QString EscapeHtml(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Works on whole code points, so a character stored as a surrogate pair gives one reference
    // and not two broken halves. "ü" becomes &#252;, which leaves the escaped text pure ASCII and
    // independent of the page's encoding. Control characters, line breaks included, turn into
    // spaces.
    const QList<uint> codes = text.toUcs4();
    for (uint c : codes) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
            if (c < 0x20 || c == 0x7F)
                out += ' ';
            else if (c > 0x7E)
                out += QString("&#%1;").arg(c);
            else
                out += QChar(static_cast<char16_t>(c));
        }
    }
    return out;
}

QString HomepageLink(const QString& address)
{
    const QString a = address.trimmed();
    if (a.isEmpty()) return QString();
    const bool hasScheme = a.startsWith("http://", Qt::CaseInsensitive) || a.startsWith("https://", Qt::CaseInsensitive);
    const QUrl url(hasScheme ? a : "http://" + a, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https"))
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

QByteArray PageText(const SPage& p)
{
    QString s;
    auto line = [&s](const QString& l) { s += l + '\n'; };
    line("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
    line("<html xmlns=\"http://www.w3.org/1999/xhtml\">");
    line("<head>");
    line(" <title>" + EscapeHtml(p.programTitle) + "</title>");
    for (const char* l : kHead) line(l);
    line("    AnimationArr[0][1] = " + QString::number(p.frames) + ";");
    for (const char* l : kScript) line(l);
    const QString title = EscapeHtml(p.title), author = EscapeHtml(p.author);
    // The separator appears only when both parts are filled; with one part that part stands alone,
    // and with none the line is left out.
    if (!title.isEmpty() || !author.isEmpty()) {
        const QString headline = (!title.isEmpty() && !author.isEmpty()) ? title + " - " + author
                                                                         : (title.isEmpty() ? author : title);
        line(" <font size=\"6\" color=\"#cfcfcf\"> " + headline + "</br>");
    }
    for (const char* l : kFrameBlock) line(l);
    // One hidden image per frame, numbered from 0. They make the browser load every frame in
    // advance and serve as the script's list of sources: 12 frames give FP0 to FP11.
    QString preload = "<div id=\"LoadAllImages\">";
    for (int i = 0; i < p.frames; ++i)
        preload += QString::asprintf(" <img src=\"ImageSequence/%04d.jpg\" id=\"FP%d\"/>", i, i);
    line(preload + "</div>");
    line(" <font size=\"4\" color=\"#cfcfcf\">" + p.when.date().toString(Qt::TextDate) + ", " +
         p.when.time().toString(Qt::TextDate) + "</font></br></br>");
    const QString link = HomepageLink(p.homepageAddress);
    const QString credit = QCoreApplication::translate("HDRMainWindow", "Erstellt mit");
    if (link.isEmpty())
        line(" <font size=\"5\" color=\"#cfcfcf\">" + EscapeHtml(credit) + " " + EscapeHtml(p.programTitle) +
             "</font></br>");
    else
        line(" <font size=\"5\" color=\"#cfcfcf\">" + EscapeHtml(credit) + " <a href=\"" + EscapeHtml(link) + "\">" +
             EscapeHtml(p.programTitle) + "</a></font></br>");
    for (const char* l : kTail) line(l);
    return s.toUtf8();
}

int RenderWebAnimation(const SWebRequest& req)
{
    const MovieExport::SFrameSource& src = req.source;
    // All checks come before any folder or file is created, so eNoSeries and eNoMemory leave the
    // disk untouched.
    if (src.exposures.isEmpty() || !src.result || src.width < 1 || src.height < 1) return eNoSeries;
    for (const unsigned short* e : src.exposures)
        if (!e) return eNoSeries;
    const int n = src.Count();
    MP_ClearBuffer();
    const QSize size = FrameSize(src.width, src.height, req.requestedWidth);
    if (size.width() < 1 || size.height() < 1) return eNoSeries;
    // frame has the source size and out the output size, three 16-bit values per pixel. Both are
    // reused for every frame, so memory does not grow with the length of the series.
    auto frame = Allocate<unsigned short>(uint64_t(src.width) * uint64_t(src.height) * 3);
    auto out = Allocate<unsigned short>(uint64_t(size.width()) * uint64_t(size.height()) * 3);
    if (!frame || !out) return eNoMemory;

    const QString sequence = req.exportFolder + "/ImageSequence";
    QDir().mkpath(sequence);
    const bool useCrop = req.crop.bValid || !req.crop.strText.isEmpty();
    // The request is const, so the save step gets a pointer to this local copy, which lives until
    // the last frame is saved.
    SCropData crop = req.crop;
    const float w = static_cast<float>(src.width), h = static_cast<float>(src.height);
    for (int i = 0; i < n; ++i) {
        MovieExport::ComposeFrame(src, i, frame.get());
        if (req.runPasses) {
            // The phase stays below 1: four frames get 0, 0.25, 0.5 and 0.75.
            const float t = static_cast<float>(i) / static_cast<float>(n);
            req.runPasses(MovieExport::ThreeDPasses(req.focalFlags, req.lightFlags, req.rotationFlags, req.stereoType, t),
                          frame.get(), src.width, src.height);
        }
        MovieExport::ClearStereoChannel(frame.get(), src.width, src.height, req.stereoType);
        // With a requested width a border of 3 % is left out on each side: from a source 2000
        // pixels wide, 60 to 1940 are used. Both directions lose the same share, so the
        // proportions from FrameSize still hold.
        const bool cut = req.requestedWidth > 0;
        MP_MT_zoomPreviewPicture(frame.get(), out.get(), 0, 0, 0, 0, static_cast<float>(size.width()),
                                 static_cast<float>(size.height()), static_cast<float>(size.width()), w, h,
                                 cut ? 0.03f * w : 0.0f, cut ? 0.03f * h : 0.0f, cut ? 0.97f * w : w,
                                 cut ? 0.97f * h : h);
        ResultWriter::SSaveRequest save;
        save.path = sequence + QString::asprintf("/%04d.jpg", i);
        save.buffer = out.get();
        save.width = size.width();
        save.height = size.height();
        save.quality = req.quality;
        save.masterPath = req.masterPath;
        save.crop = useCrop ? &crop : nullptr;
        ResultWriter::SaveImageFile(save);
        // The frames share the first 99.5 % of the progress; the remainder is reported after the
        // page has been dealt with.
        ExportSupport::ReportProgress(MovieExport::kCategory, static_cast<float>(i + 1) / static_cast<float>(n) * 0.995f);
    }
    frame.reset();
    out.reset();

    SPage page = req.page;
    // Replaces whatever count the request's page carried, so the script and the preload list match
    // the frames of this run.
    page.frames = n;
    QSaveFile file(PagePath(req.exportFolder));
    // QSaveFile writes to a temporary file and replaces the page only in commit(). If a step
    // fails, the chain stops and an existing page stays as it was.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(PageText(page)) >= 0 &&
                         file.commit();
    if (!written)
        ExportSupport::Report(MovieExport::kCategory,
                              QCoreApplication::translate("HDRMainWindow", "Dateifehler:") + " " +
                                  PagePath(req.exportFolder) + " " +
                                  QCoreApplication::translate("HDRMainWindow", "konnte nicht erstellt werden"),
                              2);
    // Reported after a failure too, so the progress ends at 1 once the frames have been processed;
    // the return value tells the outcome.
    ExportSupport::ReportProgress(MovieExport::kCategory, 1.0f);
    return written ? ePageWritten : ePageNotWritten;
}

}  // namespace WebAnimation
