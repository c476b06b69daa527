/*
 * Turns text and paths received from outside into small plan structures that say what to load,
 * without loading any picture. PlanImages splits a message, ParseImportList walks an XML import
 * list from top to bottom, and PlanDrop sorts dropped paths by their number and ending. The last
 * part saves, clears and restores the six RAW option flags, through one index table for the
 * options themselves or through a target the caller passes in.
 */
#include "receivedfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocumentFragment>
#include <QTextStream>
#include <QXmlStreamReader>

#include "rawsettings.h"

namespace ReceivedFiles {

const QStringList& ImageExtensions()
{
    static const QStringList list = {
        ".ppm", ".pfm", ".jpg", ".jpe", ".jpeg", ".jif", ".tiff", ".tif", ".tif32", ".bmp", ".png", ".psd",
        ".pcx", ".tga", ".exr", ".hdr", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".dng", ".kdc", ".dcr",
        ".mrw", ".nef", ".nrw", ".nrf", ".orf", ".rw2", ".raw", ".rwl", ".pef", ".srw", ".sr2", ".srf",
        ".arw", ".pcd", ".koa", ".iff", ".lbm", ".pict", ".pct", ".pic", ".sgi"};
    return list;
}

// ---- messages ----------------------------------------------------------------------------------

SImagePlan PlanImages(const QString& message)
{
    SImagePlan plan;
    if (message.isEmpty()) return plan;
    QString text = message;
    QString lower = message.toLower();
    for (const QString& e : ImageExtensions()) {
        const qsizetype count = lower.count(e);
        // Needing both the single count and the ending lets a shorter extension pass over a longer
        // one: "a.jpeg" contains ".jpe" but does not end with it, so the search goes on to
        // ".jpeg".
        if (count == 1 && lower.endsWith(e)) {
            plan.kind = SImagePlan::eSingle;
            plan.extension = e;
            plan.paths << QString(text).replace('\\', '/');
            return plan;
        }
        if (count > 1) {
            text.replace('\\', '/');
            plan.kind = SImagePlan::eSeries;
            plan.extension = e;
            // For "/a/1.jpg /a/2.jpg" the count is 2. The first match is at 4, so end is 8: the
            // path "/a/1.jpg" is taken, nine characters are dropped and "/a/2.jpg" remains for the
            // second round.
            for (qsizetype i = 0; i < count; ++i) {
                const qsizetype p = lower.indexOf(e);
                if (p < 0) break;
                const qsizetype end = p + e.size();
                plan.paths << text.left(end);
                // The path and the one separator character after it.
                text.remove(0, end + 1);
                // Both strings are cut alike so that the next position found in the lower-case
                // copy also fits the original spelling.
                lower.remove(0, end + 1);
            }
            return plan;
        }
    }
    return plan;
}

// ---- import lists -------------------------------------------------------------------------------

namespace {

// The element's text read as HTML: references resolved, white space as
// HTML treats it.
QString htmlText(const QString& raw)
{
    // White space at the ends of a block is not rendered.
    QString text = QTextDocumentFragment::fromHtml(raw).toPlainText();
    const auto blank = [](QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

// The number of an "Image%04d" element, -1 for any other name.
int imageNumber(QStringView name)
{
    // "Image0007" gives 7. "ImageCount" has ten characters and so fails the length test, which
    // keeps it apart from the picture elements.
    if (name.size() != 9 || !name.startsWith(QLatin1String("Image"))) return -1;
    int n = 0;
    for (int i = 5; i < 9; ++i) {
        const QChar c = name[i];
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

}  // namespace

SImportList ParseImportList(const QString& text)
{
    SImportList list;
    QXmlStreamReader reader(text);
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid) {
            list.invalidToken = true;
            break;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        const QString name = reader.name().toString();
        const int number = imageNumber(name);
        const bool known = name == QLatin1String("SourceApplication") || name == QLatin1String("ImageCount") ||
                           name == QLatin1String("ImportPath") || name == QLatin1String("SourcePath") ||
                           number >= 0;
        if (!known) continue;
        const QString value = htmlText(reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
        // A child element inside the text counts as an error, and the loop ends before the partial
        // value is stored.
        if (reader.hasError()) break;
        if (name == QLatin1String("SourceApplication")) {
            list.sourceApplication = value;
        } else if (name == QLatin1String("ImageCount")) {
            bool ok = false;
            const qint64 count = value.trimmed().toLongLong(&ok);
            // A count that is not a number becomes 0, which makes the test below refuse the image
            // elements that follow.
            list.imageCount = ok ? count : 0;
        } else if (name == QLatin1String("ImportPath")) {
            list.importPath = value;
        } else if (name == QLatin1String("SourcePath")) {
            list.sourcePath = value;
        } else if (number < list.imageCount) {
            // Numbers start at 0, so a count of 3 admits Image0000 to Image0002. Count and import
            // path are used as they stand at this moment, so both elements have to come before the
            // images; until then the default of 33 and an empty path apply.
            list.images << list.importPath + "/" + value;
        }
    }
    return list;
}

SImportList ReadImportList(const QString& path)
{
    QFile file(path);
    QString text;
    if (file.open(QIODevice::ReadOnly)) text = QTextStream(&file).readAll();
    return ParseImportList(text);
}

QString ImportSourceFolder(const QString& sourcePath)
{
    if (sourcePath.isEmpty() || sourcePath == QLatin1String("NA")) return QString();
    return sourcePath + "/";
}

// ---- drops ---------------------------------------------------------------------------------------

SDropPlan PlanDrop(const QStringList& localPaths)
{
    SDropPlan plan;
    if (localPaths.isEmpty()) return plan;
    plan.paths = localPaths;
    // Several paths are a series whatever their endings are; only a single path is classified
    // further.
    if (localPaths.size() > 1) {
        plan.kind = SDropPlan::eSeries;
        return plan;
    }
    const QString& path = localPaths.first();
    // The endings are compared case-sensitively and before the disk is asked, so a folder whose
    // name carries the project or add-on ending is planned by that ending.
    if (path.endsWith(kProjectExtension))
        plan.kind = SDropPlan::eProject;
    else if (path.endsWith(kAddonExtension))
        plan.kind = SDropPlan::eAddon;
    else if (!path.isEmpty() && QFileInfo(path).isDir())
        plan.kind = SDropPlan::eFolder;
    else
        plan.kind = SDropPlan::eImage;
    return plan;
}

// ---- RAW option groups ------------------------------------------------------------------------------

namespace {

// The position in this table is the group number used by states and by the target interface, so
// the order must stay the same. A missing entry would leave a null member pointer that
// GroupChecked would then follow.
bool SRawDevelopmentSettings::*const kGroupMembers[SRawGroupStates::kGroups] = {
    &SRawDevelopmentSettings::m_bDenoiseGroup,      &SRawDevelopmentSettings::m_bOptimizeGroup,
    &SRawDevelopmentSettings::m_bWhiteBalanceGroup, &SRawDevelopmentSettings::m_bColorspaceGroup,
    &SRawDevelopmentSettings::m_bAlignmentGroup,    &SRawDevelopmentSettings::m_bDeGhostGroup};

// The options themselves as a target.
struct SStoreGroups : IRawGroupTarget {
    // The group must be 0 to kGroups - 1; the index is not checked here.
    bool GroupChecked(int group) const override { return RawDevelopmentSettings().*kGroupMembers[group]; }
    void SetGroupChecked(int group, bool checked) override { RawDevelopmentSettings().*kGroupMembers[group] = checked; }
};

}  // namespace

SRawGroupStates SRawGroupStates::Remember(const IRawGroupTarget& target)
{
    SRawGroupStates s;
    for (int i = 0; i < kGroups; ++i) s.states[i] = target.GroupChecked(i);
    return s;
}

void SRawGroupStates::Recover(IRawGroupTarget& target) const
{
    for (int i = 0; i < kGroups; ++i) target.SetGroupChecked(i, states[i]);
}

void SRawGroupStates::DisableAll(IRawGroupTarget& target)
{
    for (int i = 0; i < kGroups; ++i) target.SetGroupChecked(i, false);
}

SRawGroupStates SRawGroupStates::Remember() { return Remember(SStoreGroups()); }

void SRawGroupStates::Recover() const
{
    // Recover takes a non-const reference, which a temporary cannot bind to, hence the named
    // object. It holds no state of its own and writes straight into the options.
    SStoreGroups store;
    Recover(store);
}

void SRawGroupStates::DisableAll()
{
    SStoreGroups store;
    DisableAll(store);
}

}  // namespace ReceivedFiles
