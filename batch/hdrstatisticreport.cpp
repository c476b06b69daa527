// The usage report page: one table of rows, read top to bottom. Only counter
// values (formatted here) and the installation's translations go into the
// page; nothing from the statistics file reaches it as text.
#include <QCoreApplication>

#include "hdrstatistic.h"

namespace {

// The kind decides both the text format and where the number comes from. eLine reads the row's own
// counter, eHeading has no number, and the other three are computed in DerivedValue. A new kind
// without its own case in both switches would print its label with nothing after it.
enum class ERow {
    eLine,        // label ": " value
    eHeading,     // <b>title</b>
    // The format brings no colon, and the padding to six characters separates label and number: 37
    // images in 5 series give "  7.40".
    eAverage,     // label then "%6.2f" images per series, only with series loaded
    eMegapixels,  // label then ": %6.2f" megapixels of the largest image
    eSeconds,     // label then ": %.2f" seconds of the longest post-processing run
};

// One row of the page. An eLine row must have a counter pointer, because it is dereferenced
// without a check.
struct SReportRow {
    // Every row already ends its own line with a break, so 1 here leaves one empty line above the
    // row and 2 leaves two.
    int blankLinesBefore;
    ERow kind;
    // The German text is also the lookup key of the translation: changing a letter here detaches
    // the row from its existing translations, and the German text is shown instead.
    const char* label;
    int SStatisticCounters::*value;  // null for headings and derived rows
};

// The macro leaves the literal unchanged at run time. The table is therefore independent of the
// language, and the lookup waits until Translated is called; the context named here has to match
// the one used there.
#define HDRQ_LABEL(text) QT_TRANSLATE_NOOP("Statistic", text)

// The order here is the order on the page. A counter appears only if a row names it or
// DerivedValue uses it; m_iVideoCreated and m_iRawDevMotiv0, for example, are counted and saved
// but have no row. The labels contain umlauts, so the source must stay UTF-8, which is how
// translate decodes them.
const SReportRow kReportRows[] = {
    {0, ERow::eLine, HDRQ_LABEL("Programmstarts"), &SStatisticCounters::m_iProgramStarted},
    {1, ERow::eHeading, HDRQ_LABEL("Laden & Speichern"), nullptr},
    {1, ERow::eLine, HDRQ_LABEL("Einzelbilder eingeladen"), &SStatisticCounters::m_iSingleImagesLoaded},
    {0, ERow::eLine, HDRQ_LABEL("Belichtungsreihen eingeladen"), &SStatisticCounters::m_iExposureSeriesLoaded},
    {0, ERow::eLine, HDRQ_LABEL("Ergebnisbilder gespeichert"), &SStatisticCounters::m_iImagesSaved},
    {1, ERow::eLine, HDRQ_LABEL("Bestehende Projekte eingeladen"), &SStatisticCounters::m_iProjectsLoaded},
    {0, ERow::eLine, HDRQ_LABEL("Neue Projekte angelegt"), &SStatisticCounters::m_iProjectsSaved},
    {1, ERow::eLine, HDRQ_LABEL("In Belichtungsreihen geladene Bilddateien"),
     &SStatisticCounters::m_iExposureSeriesImagesLoaded},
    {0, ERow::eAverage, HDRQ_LABEL("Durchschnittliche Anzahl Bilddateien pro Belichtungsreihe"), nullptr},
    {0, ERow::eLine, HDRQ_LABEL("Höchste Anzahl von Bilddateien in einer Belichtungsreihe"),
     &SStatisticCounters::m_iSeriesHighestImageAmount},
    {0, ERow::eMegapixels, HDRQ_LABEL("Größte geladene Bilddatei (in Megapixel)"), nullptr},
    {1, ERow::eLine, HDRQ_LABEL("An Externe Programme übertragene Bilddateien"),
     &SStatisticCounters::m_iImagesExported},
    {0, ERow::eLine, HDRQ_LABEL("An Externe Programme übertragene Belichtungsreihen"),
     &SStatisticCounters::m_iExposureSeriesExported},
    {0, ERow::eLine, HDRQ_LABEL("Vom Plugin importierte Bilddateien"), &SStatisticCounters::m_iImagesFromPlugin},
    {1, ERow::eLine, HDRQ_LABEL("Gesicherte Wiederherstellungspunkte"), &SStatisticCounters::m_iUndoSaved},
    {0, ERow::eLine, HDRQ_LABEL("Geladene Wiederherstellungspunkte"), &SStatisticCounters::m_iUndoLoaded},
    {1, ERow::eLine, HDRQ_LABEL("Einzelbilder per Drag & Drop geladen"), &SStatisticCounters::m_iDragDropLoadImage},
    {0, ERow::eLine, HDRQ_LABEL("Belichtungsreihen per Drag & Drop geladen"),
     &SStatisticCounters::m_iDragDropLoadSeries},
    {0, ERow::eLine, HDRQ_LABEL("Projekte per Drag & Drop geladen"), &SStatisticCounters::m_iDragDropLoadProject},
    {0, ERow::eLine, HDRQ_LABEL("Ordner per Drag & Drop geladen"), &SStatisticCounters::m_iDragDropLoadFolder},
    {2, ERow::eHeading, HDRQ_LABEL("Post-Processing & Voreinstellungen"), nullptr},
    {1, ERow::eSeconds, HDRQ_LABEL("Aufwendigste Berechnung (in Sekunden)"), nullptr},
    {0, ERow::eLine, HDRQ_LABEL("Echtzeit Animationsmodus"), &SStatisticCounters::m_iAnimModeUsed},
    {1, ERow::eLine, HDRQ_LABEL("Voreinstellungen erzeugt"), &SStatisticCounters::m_iPresetCreated},
    {0, ERow::eLine, HDRQ_LABEL("Voreinstellungen gelöscht"), &SStatisticCounters::m_iPresetDeleted},
    {0, ERow::eLine, HDRQ_LABEL("Voreinstellungen importiert"), &SStatisticCounters::m_iPresetsImported},
    {0, ERow::eLine, HDRQ_LABEL("Voreinstellungen exportiert"), &SStatisticCounters::m_iPresetsExported},
    {0, ERow::eLine, HDRQ_LABEL("Voreinstellungen umbenannt"), &SStatisticCounters::m_iPresetRenamed},
    {1, ERow::eLine, HDRQ_LABEL("Preset-Combiner"), &SStatisticCounters::m_iPresetCombinerOpened},
    {2, ERow::eHeading, HDRQ_LABEL("Modulnutzung"), nullptr},
    {1, ERow::eLine, HDRQ_LABEL("Bilddaten-Browser geöffnet"), &SStatisticCounters::m_iImageBrowserOpened},
    {0, ERow::eLine, HDRQ_LABEL("Stapelverarbeitung geöffnet"), &SStatisticCounters::m_iBatchProcessingOpened},
    {0, ERow::eLine, HDRQ_LABEL("HDR-Painter aktiviert"), &SStatisticCounters::m_iHDRPainterOpened},
    {0, ERow::eLine, HDRQ_LABEL("Panoramaviewer geöffnet"), &SStatisticCounters::m_iPanoramaViewerOpened},
    {0, ERow::eLine, HDRQ_LABEL("EXIF-Informationen geöffnet"), &SStatisticCounters::m_iExifViewed},
    {0, ERow::eLine, HDRQ_LABEL("RAW-Entwicklung geöffnet"), &SStatisticCounters::m_iRawWindowOpened},
    {0, ERow::eLine, HDRQ_LABEL("Kratzer & Sensorfehlerkorrektur geöffnet"),
     &SStatisticCounters::m_iStencilWindowOpened},
    {0, ERow::eLine, HDRQ_LABEL("lokale Anpassungen geöffnet"), &SStatisticCounters::m_iSelectivePaintWindowOpened},
    {0, ERow::eLine, HDRQ_LABEL("Verlaufs-Browser geöffnet"), &SStatisticCounters::m_iHistoryBrowserOpened},
    {1, ERow::eLine, HDRQ_LABEL("Grenzpixelanzeige angesehen"), &SStatisticCounters::m_iBorderPixelViewed},
    {0, ERow::eLine, HDRQ_LABEL("Luminance-Map angesehen"), &SStatisticCounters::m_iLuminanceMapViewed},
    {1, ERow::eLine, HDRQ_LABEL("Einstellungen geöffnet"), &SStatisticCounters::m_iOptionsOpened},
    {0, ERow::eLine, HDRQ_LABEL("Benchmark geöffnet"), &SStatisticCounters::m_iBenchmarkOpened},
    {0, ERow::eLine, HDRQ_LABEL("Hilfe geöffnet"), &SStatisticCounters::m_iHelpOpened},
    {0, ERow::eLine, HDRQ_LABEL("Homepage aufgerufen"), &SStatisticCounters::m_iHomepageOpened},
    {0, ERow::eLine, HDRQ_LABEL("Updatepage aufgerufen"), &SStatisticCounters::m_iUpdatepageOpened},
    {0, ERow::eLine, HDRQ_LABEL("About Fenster angezeigt"), &SStatisticCounters::m_iAboutOpened},
    {1, ERow::eLine, HDRQ_LABEL("Fenster zurückgesetzt"), &SStatisticCounters::m_iWindowsResetted},
    {2, ERow::eHeading, HDRQ_LABEL("Zusatzfunktionen"), nullptr},
    {1, ERow::eLine, HDRQ_LABEL("Eingangsbilddaten zugeschnitten"), &SStatisticCounters::m_iOriginalImageCropOpened},
    {1, ERow::eLine, HDRQ_LABEL("Belichtungsreihe horizontal gespiegelt"), &SStatisticCounters::m_iHMirrorClicked},
    {0, ERow::eLine, HDRQ_LABEL("Belichtungsreihe vertikal gespiegelt"), &SStatisticCounters::m_iVMirrorClicked},
    {0, ERow::eLine, HDRQ_LABEL("Belichtungsreihe nach links rotiert"), &SStatisticCounters::m_iRotateLeftClicked},
    {0, ERow::eLine, HDRQ_LABEL("Belichtungsreihe nach rechts rotiert"), &SStatisticCounters::m_iRotateRightClicked},
    {1, ERow::eLine, HDRQ_LABEL("Verschiebungen nachträglich ausgerichtet"), &SStatisticCounters::m_iAlignScrollClicked},
    {0, ERow::eLine, HDRQ_LABEL("Rotation nachträglich ausgerichtet"), &SStatisticCounters::m_iAlignRotateClicked},
    {0, ERow::eLine, HDRQ_LABEL("Zoom nachträglich ausgerichtet"), &SStatisticCounters::m_iAlignZoomClicked},
    {0, ERow::eLine, HDRQ_LABEL("Mikrodetails nachträglich ausgerichtet"),
     &SStatisticCounters::m_iAlignMikroDetailClicked},
};

#undef HDRQ_LABEL

// Looks the label up on each call, so a report built after a language change uses the new
// language. A label without a translation comes back as it is.
QString Translated(const char* label) { return QCoreApplication::translate("Statistic", label); }

// The derived figures: both operands in single precision, one division;
// QString::asprintf writes "." whatever the interface language.
QString DerivedValue(ERow kind, const SStatisticCounters& c)
{
    // The two formats with a colon supply it themselves, because the caller adds none for derived
    // rows.
    switch (kind) {
    case ERow::eAverage:
        // The casts keep the fraction: 7 images in 2 series give 3.50, where an integer division
        // would give 3. The divisor is not checked here; the caller leaves the row out when no
        // series is counted.
        return QString::asprintf("%6.2f", double(float(c.m_iExposureSeriesImagesLoaded) /
                                                 float(c.m_iExposureSeriesLoaded)));
    case ERow::eMegapixels:
        // The counter holds pixels: 24160256 becomes 24.16. Single precision is exact for whole
        // numbers only up to 16777216, but the rounding above that is far too small to show in two
        // decimals.
        return QString::asprintf(": %6.2f", double(float(c.m_iLargestImageLoaded) / float(1000000)));
    case ERow::eSeconds:
        // The counter holds milliseconds: 1534 gives ": 1.53". There is no field width, so short
        // numbers are not padded.
        return QString::asprintf(": %.2f", double(float(c.m_iHighestPPCalcTime) / float(1000)));
    default:
        // Headings and plain lines have no derived figure; BuildStatisticReport handles both
        // before it would get here.
        return QString();
    }
}

}  // namespace

// Builds the page as an HTML fragment in one pass over kReportRows. It touches no shared counters:
// CreateText passes in a copy taken under the mutex, so the translation lookups and the formatting
// run without holding up threads that are counting.
QString BuildStatisticReport(const SStatisticCounters& counters)
{
    QString text;
    text += "<center>";
    text += "<font size=\"5\">";
    // The product name comes from the "Program" context, the word for the report from "Statistic".
    // The version is a literal of its own and is not derived from the header numbers that
    // hdrstatistic.cpp writes to the file, so a version change has to touch both places.
    text += QCoreApplication::translate("Program", "VERSION_NAME") + " " +
            QCoreApplication::translate("Program", "VERSION_PRO") + " - " + "V4.41.02511" + " - " +
            QCoreApplication::translate("Statistic", "Statistik") + "<br/><br/>";
    text += "</font>";
    text += "<font size=\"4\">";
    for (const SReportRow& row : kReportRows) {
        // The average needs a series to divide by; without one the row goes.
        if (row.kind == ERow::eAverage && counters.m_iExposureSeriesLoaded <= 0) continue;
        // Runs after the check for the average, so a row that is left out takes its blank lines
        // with it.
        for (int i = 0; i < row.blankLinesBefore; ++i) text += "<br/>";
        switch (row.kind) {
        case ERow::eHeading:
            text += "<b>" + Translated(row.label) + "</b><br/>";
            break;
        case ERow::eLine:
            // QString::number uses no digit grouping whatever the locale, so 12345 stays "12345".
            // A counter that has wrapped or been lowered below zero is shown with its minus sign.
            text += Translated(row.label) + ": " + QString::number(counters.*(row.value)) + "<br/>";
            break;
        // Takes the three derived kinds. No colon is added here, as it is part of the text from
        // DerivedValue where the kind has one.
        default:
            text += Translated(row.label) + DerivedValue(row.kind, counters) + "<br/>";
            break;
        }
    }
    // The font tag was opened inside the center tag, so it is closed first.
    text += "</font>";
    text += "</center>";
    return text;
}
