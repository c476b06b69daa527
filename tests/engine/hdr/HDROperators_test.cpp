// The HDR operator catalogue (resources/operators/HDROperators_hdr_3pro.xml):
// fifteen weight operators in a fixed order, each with the same five slider
// parameters, and every kernel run by a driver of the dispatcher.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>

#include <vector>

#include "core/MP_dispatch.h"

namespace {

using Attributes = QMap<QString, QString>;

// Parameters are kept in a vector because their position in the XML matters: the tests match them
// to the expected rows by index.
struct CatalogueOperator {
    Attributes attributes;
    std::vector<Attributes> parameters;
};

// Makes one forward pass and attaches each parameter to the operator most recently started. The
// error string is written only on failure, so the caller must pass an empty one. After a parse
// error the operators read so far are still returned, so a non-empty result alone does not prove
// that the whole document was read.
std::vector<CatalogueOperator> readCatalogue(QString* error)
{
    std::vector<CatalogueOperator> ops;
    QFile f(QStringLiteral(HDRQ_SOURCE_DIR "/resources/operators/HDROperators_hdr_3pro.xml"));
    if (!f.open(QIODevice::ReadOnly)) {
        *error = "cannot open";
        return ops;
    }
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        xml.readNext();
        // End tags and text are skipped, so nesting is not tracked; a parameter's owner follows
        // from document order alone.
        if (!xml.isStartElement())
            continue;
        Attributes attrs;
        for (const QXmlStreamAttribute& a : xml.attributes())
            attrs.insert(a.name().toString(), a.value().toString());
        // The emptiness check in the parameter branch protects back(), which is undefined on an
        // empty vector, when a parameter precedes the first operator.
        if (xml.name() == QLatin1String("operator"))
            ops.push_back(CatalogueOperator{attrs, {}});
        else if (xml.name() == QLatin1String("parameter") && !ops.empty())
            ops.back().parameters.push_back(attrs);
    }
    // The reader's atEnd() also becomes true on malformed XML, so the loop ends either way and
    // only hasError() tells the two cases apart.
    if (xml.hasError())
        *error = xml.errorString();
    return ops;
}

// Character k of the visibility string belongs to row k of kParameters: "00100" shows only
// "Entrauschung".
struct Expected {
    const char* name;
    const char* kernel;
    int version;
    const char* visible;  // visibility of the five parameters
};

// Row i is compared with the i-th operator read, so row order is part of the check. The slider
// test also refers to rows 10, 13 and 14 by number; inserting or moving a row means updating those
// indices.
const Expected kExpected[] = {
    {"Durchschnitt", "MP_calcPixelHDRaverage", 0, "00100"},
    {"Entropie", "MP_calcPixelFastHDRentropy", 0, "00111"},
    {"Luminanz Distanz", "MP_calcPixelFastHDRdistance", 0, "01111"},
    {"Farbmix", "MP_calcPixelFastHDRrgrbgb", 100, "01111"},
    {"Luminanz Entropie", "MP_calcPixelHDRlumentropy", 100, "01111"},
    {"Luminanz RGB", "MP_calcPixelHDRlumrgb", 200, "01111"},
    {"lineare Luminanz", "MP_calcPixelHDRlinear", 200, "01111"},
    {"logarithmische Luminanz", "MP_calcPixelHDRloglinear", 300, "01111"},
    {"quadrische Luminanz", "MP_calcPixelHDRquadriclinear", 300, "01111"},
    {"Farbsättigung", "MP_calcPixelHDRsatlig", 300, "01111"},
    {"absolute Distanz", "MP_calcPixelFastHDRabsdist", 300, "00111"},
    {"Luminanz-Schärfe", "MP_calcPixelHDRdetail", 300, "00111"},
    {"Farb-Schärfe", "MP_calcPixelHDRrgbdetail", 300, "00111"},
    {"Dia-Scan", "MP_calcPixelFastHDRrgbabsdist", 1400, "00111"},
    {"Dia-Scan Intensiv", "MP_calcPixelFastHDRmaxentropy", 1400, "00111"},
};

// Numbers are held as text because attributes are compared as strings: "0.50" and "0.5" would not
// match.
struct Parameter {
    const char* name;
    const char* order;
    const char* low;
    const char* high;
    const char* unit;
    const char* min;
    const char* max;
    const char* def;
    const char* grating;
    const char* style;
    const char* tooltip;
};

// Rows follow the order of the elements in the XML, not the "order" attribute, which runs 4, 3, 0,
// 2, 1 here.
const Parameter kParameters[] = {
    {"Radius", "4", "niedrig", "hoch", "px", "0", "100", "0.01", "5", " ", "tooltip Radius"},
    {"Halo-Anpassung", "3", "gering", "hoch", " ", "0", "100", "0.50", "0.0",
     "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf", "tooltip Halo Anpassung"},
    {"Entrauschung", "0", "scharf", "weich", "%", "0", "100", "0.00", "0.0", "stop:0 #bfbfbf, stop:1 #3f3f3f",
     "tooltip Entrauschung"},
    {"Nacht-Tag", "2", "Nacht", "Tag", "min", "-360", "360", "0.50", "0.0", "stop:0 #07070f, stop:1 #efefcf",
     "tooltip Nacht-Tag"},
    {"Glättung", "1", "hart", "weich", "%", "0", "100", "0.5", "0.0", " ", "tooltip Glättung"},
};

TEST(HDROperatorCatalogue, ListsTheFifteenWeightOperatorsInOrder)
{
    QString error;
    const auto ops = readCatalogue(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // This has to be fatal, since a longer list would make the loop index past the last row of
    // kExpected.
    ASSERT_EQ(15u, ops.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        const Expected& e = kExpected[i];
        const Attributes& a = ops[i].attributes;
        EXPECT_EQ(QString::fromUtf8(e.name), a.value("name")) << i;
        EXPECT_EQ(QString(e.kernel), a.value("kernel")) << i;
        EXPECT_EQ(QString::number(e.version), a.value("version")) << i;
        EXPECT_EQ(QString("1"), a.value("visible")) << i;
        // Every weight kernel runs a driver through the dispatcher.
        EXPECT_NE(nullptr, MP_KernelTableDriver(e.kernel)) << e.kernel;
    }
}

TEST(HDROperatorCatalogue, EveryOperatorHasTheSameFiveSliders)
{
    QString error;
    const auto ops = readCatalogue(&error);
    ASSERT_EQ(15u, ops.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        // Stops the test before parameters[k] could be read out of range on a shorter list.
        ASSERT_EQ(5u, ops[i].parameters.size()) << i;
        for (int k = 0; k < 5; ++k) {
            const Parameter& e = kParameters[k];
            const Attributes& a = ops[i].parameters[k];
            EXPECT_EQ(QString::fromUtf8(e.name), a.value("name"));
            EXPECT_EQ(QString("slider"), a.value("type"));
            EXPECT_EQ(QString(e.order), a.value("order"));
            EXPECT_EQ(QString(e.low), a.value("low"));
            EXPECT_EQ(QString(e.high), a.value("high"));
            EXPECT_EQ(QString(e.unit), a.value("unit"));
            EXPECT_EQ(QString(e.min), a.value("min"));
            EXPECT_EQ(QString(e.max), a.value("max"));
            EXPECT_EQ(QString(e.grating), a.value("grating"));
            EXPECT_EQ(QString(e.style), a.value("style"));
            EXPECT_EQ(QString::fromUtf8(e.tooltip), a.value("tooltip"));
            EXPECT_EQ(QString(QChar(kExpected[i].visible[k])), a.value("visible")) << i << " " << k;
            // "Glättung" starts at 0 for the two slide scans and the absolute distance.
            const bool smoothingOff = k == 4 && (i == 10 || i == 13 || i == 14);
            // Counting from zero, k == 4 is "Glättung", whose usual "0.5" becomes "0.0" for
            // operators 10, 13 and 14.
            EXPECT_EQ(QString(smoothingOff ? "0.0" : e.def), a.value("default")) << i << " " << k;
        }
    }
}

}  // namespace
