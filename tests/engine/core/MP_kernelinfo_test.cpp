// The kernel records against the two operator catalogues: every catalogue
// kernel has a record of its origin and every such record a catalogue entry,
// and the rows a record names are the positions of the matching controls of
// the entry (each control fills the parameter row of its position).
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QString>
#include <QXmlStreamReader>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/MP_catalogue.h"
#include "core/MP_dispatch.h"
#include "core/MP_kernelinfo.h"

namespace {

struct Entry {
    std::string kernel;
    std::vector<std::string> controls;  // element names in document order
    bool hidden = false;                // visible "0": an entry no reader accepts
};

// The operators of a catalogue, with the element names of their controls.
std::vector<Entry> readCatalogue(const QString& path, QString* error)
{
    std::vector<Entry> ops;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = "cannot open " + path;
        return ops;
    }
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("operator"))
            ops.push_back(Entry{xml.attributes().value(QLatin1String("kernel")).toString().toStdString(), {},
                                xml.attributes().value(QLatin1String("visible")) == QLatin1String("0")});
        else if (xml.name() != QLatin1String("operators") && !ops.empty())
            ops.back().controls.push_back(xml.name().toString().toStdString());
    }
    if (xml.hasError())
        *error = xml.errorString();
    return ops;
}

std::map<std::string, Entry> byKernel(const std::vector<Entry>& ops)
{
    std::map<std::string, Entry> m;
    for (const Entry& e : ops)
        m.emplace(e.kernel, e);
    return m;
}

int positionOf(const Entry& e, const char* control)
{
    for (size_t i = 0; i < e.controls.size(); ++i)
        if (e.controls[i] == control)
            return (int)i;
    return -1;
}

std::set<std::string> recordsOf(MP_KernelOrigin origin)
{
    std::set<std::string> names;
    for (int i = 0; i < MP_KernelInfoCount(); ++i)
        if (MP_KernelInfoAt(i)->origin == origin)
            names.insert(MP_KernelInfoAt(i)->name);
    return names;
}

// Kernels whose driver builds its curve table from its own spline row, so
// that the launcher prepares no curve for them (or, for the border light, one
// from row 2 that its driver does not read).
const std::map<std::string, int> kOwnCurve = {
    {"MP_calcPixelBlackWhite", -1}, {"MP_calcPixelAddGrain", -1}, {"MP_calcPixelSinCity", -1},
    {"MP_calcPixelInvSinCity", -1}, {"MP_calcPixelCubify", -1},   {"MP_calcPixelSoftBorderlight", 2},
};

}  // namespace

// Each catalogue against the records of its origin: every kernel of the
// catalogue has a record with a driver, none is listed twice, and every
// record of that origin has its entry. A hidden entry (the 3D operators) names
// a kernel the engine only lists: a record without a driver.
TEST(KernelInfo, EveryCatalogueKernelHasItsRecordAndEveryRecordItsEntry)
{
    const struct {
        QString path;
        MP_KernelOrigin origin;
        size_t atLeast;
    } catalogues[] = {
        {QStringLiteral(":/operators/PPOperators.xml"), MP_KernelOrigin::PostProcessing, 200},
        {QStringLiteral(HDRQ_SOURCE_DIR "/resources/operators/HDROperators_hdr_3pro.xml"), MP_KernelOrigin::HdrWeight,
         15},
    };
    for (const auto& c : catalogues) {
        SCOPED_TRACE(c.path.toStdString());
        QString error;
        const std::vector<Entry> ops = readCatalogue(c.path, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_GE(ops.size(), c.atLeast);
        std::set<std::string> kernels;
        for (const Entry& e : ops) {
            SCOPED_TRACE(e.kernel);
            EXPECT_TRUE(kernels.insert(e.kernel).second) << "listed twice";
            const MP_KernelInfo* k = MP_FindKernelInfo(e.kernel.c_str());
            ASSERT_NE(k, nullptr);
            if (e.hidden) {
                EXPECT_EQ(k->origin, MP_KernelOrigin::Listed);
                EXPECT_EQ(k->driver, nullptr);
                kernels.erase(e.kernel);
                continue;
            }
            EXPECT_EQ(k->origin, c.origin);
            EXPECT_NE(k->driver, nullptr);
        }
        EXPECT_EQ(recordsOf(c.origin), kernels);
    }
}

// Rows: the record's row count, layer, geometry and spline rows are the
// number of controls and the positions of the combo, geometry and spline
// controls of its catalogue entry.
TEST(KernelInfo, RowsAreThePositionsOfTheCatalogueControls)
{
    QString error;
    const auto ops = byKernel(readCatalogue(QStringLiteral(":/operators/PPOperators.xml"), &error));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    int checked = 0;
    for (const auto& [kernel, e] : ops) {
        SCOPED_TRACE(kernel);
        const MP_KernelInfo* k = MP_FindKernelInfo(kernel.c_str());
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->geometryRow, positionOf(e, "geometry"));
        if (e.hidden)
            continue;  // a listed name: only its geometry row is answered
        EXPECT_EQ(k->rowCount, (int)e.controls.size());
        EXPECT_LE(k->rowCount, MP_MAX_PARAMETER);
        EXPECT_EQ(k->layerRow, positionOf(e, "combo"));
        const auto own = kOwnCurve.find(kernel);
        if (own != kOwnCurve.end()) {
            EXPECT_NE(positionOf(e, "spline"), -1);
            EXPECT_EQ(k->splineRow, own->second);
        } else {
            EXPECT_EQ(k->splineRow, positionOf(e, "spline"));
        }
        ++checked;
    }
    EXPECT_EQ(checked, (int)recordsOf(MP_KernelOrigin::PostProcessing).size());
}

// A skip condition ends with the test of the kernel's blend layer: at neutral
// sliders a kernel still changes the picture under any blend mode but 0.
TEST(KernelInfo, SkipConditionsEndWithTheLayerRow)
{
    int rules = 0;
    for (int i = 0; i < MP_KernelInfoCount(); ++i) {
        const MP_KernelInfo& k = *MP_KernelInfoAt(i);
        if (!k.hasSkip)
            continue;
        SCOPED_TRACE(k.name);
        ++rules;
        int last = -1;
        for (int t = 0; t < 9; ++t)
            if (k.skip.terms[t].test != MP_SkipTest::None)
                last = t;
        ASSERT_GE(last, 0);
        EXPECT_EQ(k.skip.terms[last].test, MP_SkipTest::AtMost);
        EXPECT_EQ(k.skip.terms[last].v.col, 0);
        if (k.origin == MP_KernelOrigin::PostProcessing) {
            EXPECT_EQ(k.skip.terms[last].v.row, k.layerRow);
        }
    }
    EXPECT_EQ(rules, MP_KernelLookupCount(MP_KernelLookup::ExecutionNeeded));
}

TEST(KernelInfo, RecordsAreWholeNamesDistinctAndTheDispatcherIsTheirFirstPart)
{
    const int n = MP_KernelInfoCount();
    ASSERT_EQ(MP_KernelInfoDispatchedCount(), MP_KernelTableSize());
    std::set<std::string> names;
    for (int i = 0; i < n; ++i) {
        const MP_KernelInfo& k = *MP_KernelInfoAt(i);
        SCOPED_TRACE(k.name);
        EXPECT_EQ(std::string(k.name).rfind("MP_calcPixel", 0), 0u);
        EXPECT_TRUE(names.insert(k.name).second);
        EXPECT_EQ(MP_KernelInfoIndex(k.name), i);
        EXPECT_EQ(MP_FindKernelInfo(k.name), &k);
        const bool dispatched = i < MP_KernelTableSize();
        EXPECT_EQ(dispatched, k.origin != MP_KernelOrigin::Listed);
        EXPECT_EQ(dispatched, k.driver != nullptr);
        if (dispatched) {
            EXPECT_STREQ(MP_KernelTableName(i), k.name);
            EXPECT_EQ(MP_KernelTableDriver(k.name), k.driver);
        } else {
            EXPECT_EQ(MP_KernelTableIndex(k.name), -1);
        }
        for (int row : {(int)k.geometryRow, (int)k.splineRow, (int)k.layerRow})
            EXPECT_LT(row, MP_MAX_PARAMETER);
    }
    EXPECT_EQ(MP_KernelInfoAt(n), nullptr);
    EXPECT_EQ(MP_KernelInfoAt(-1), nullptr);
    for (const char* miss : {"", "MP_calcPixel", "MP_calcPixelSharpe", "MP_calcPixelSharpenx", "mp_calcpixelsharpen"})
        EXPECT_EQ(MP_FindKernelInfo(miss), nullptr) << miss;
    EXPECT_EQ(MP_FindKernelInfo(nullptr), nullptr);
}

// Only the re-exposure runs beside another computation (alignment threads
// re-expose their pairs); every other kernel runs one at a time.
TEST(KernelInfo, OnlyTheReExposureIsReentrant)
{
    std::vector<std::string> reentrant;
    for (int i = 0; i < MP_KernelInfoCount(); ++i)
        if (MP_KernelInfoAt(i)->has(MP_KernelFlag::Reentrant))
            reentrant.push_back(MP_KernelInfoAt(i)->name);
    EXPECT_EQ(reentrant, std::vector<std::string>{"MP_calcPixelReExposePicture"});
}

// The families' tables join into one kernel table: each dispatched record
// stands at the place it names, so every place from 0 on is used exactly
// once, and the listed-only names, which have no place, follow.
TEST(KernelInfo, EveryRecordStandsAtItsTablePlace)
{
    for (int i = 0; i < MP_KernelInfoCount(); ++i) {
        const MP_KernelInfo& k = *MP_KernelInfoAt(i);
        SCOPED_TRACE(k.name);
        if (i < MP_KernelInfoDispatchedCount())
            EXPECT_EQ(k.tablePlace, i);
        else
            EXPECT_EQ(k.tablePlace, -1);
    }
}
