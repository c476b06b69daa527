// The animation as a small web site: the frames as JPEG files in
// "ImageSequence" and one page, "Web.html", whose script shows them one after
// the other about once a second, endlessly.
#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>

#include <functional>

#include "cropdata.h"
#include "movieexport.h"

namespace WebAnimation {

// The frame size for a w x h source and a requested width (0 or less: the
// source, reduced to 1024 high when portrait, else to 1280 wide).
QSize FrameSize(int width, int height, int requestedWidth);
// "<name>_html_YYYYMMDD_HHMMSS".
QString ExportName(const QString& programName, const QDateTime& when);

// Text for HTML: markup characters escaped, every character outside ASCII
// as a numeric reference.
QString EscapeHtml(const QString& text);
// The credit link for a homepage address: "http://" + address, or the
// address itself when it already names http or https; empty when the result
// is not a plain http or https address.
QString HomepageLink(const QString& address);

struct SPage {
    QString programTitle;
    QString title;
    QString author;
    QString homepageAddress;
    int frames = 0;
    QDateTime when;
};
// The whole page, line by line.
QByteArray PageText(const SPage& page);

struct SWebRequest {
    MovieExport::SFrameSource source;
    int quality = 80;
    int requestedWidth = 0;
    int focalFlags = 0;
    int lightFlags = 0;
    int rotationFlags = 0;
    int stereoType = 0;
    QString masterPath;
    // The crop window's answer; used when its selection is valid or it has
    // a subtitle.
    SCropData crop;
    QString exportFolder;
    SPage page;
    std::function<void(const QVector<MovieExport::SPass>&, unsigned short*, int, int)> runPasses;
};

enum ERunResult { ePageWritten = 0, eNoSeries = 1, eNoMemory = -1, ePageNotWritten = -2 };
// Renders the frames into exportFolder/ImageSequence and writes the page.
int RenderWebAnimation(const SWebRequest& request);
inline QString PagePath(const QString& exportFolder) { return exportFolder + "/Web.html"; }

}  // namespace WebAnimation
