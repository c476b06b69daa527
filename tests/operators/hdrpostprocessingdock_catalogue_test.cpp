// Reading operator catalogues: acceptance, duplicates, ids, add-on files and
// their safety rules.
#include <QDomDocument>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include <vector>

#include "DockTestUtil.h"
#include "hdrpostprocessinglists.h"
#include "operatorid.h"

namespace {

struct AcceptCase {
    const char* attributes;  // visible / version attributes of the operator
    bool accepted;
};

// An operator is taken when visible is exactly "1" and its version is missing or at most 3. The
// text "true" and a missing visible attribute both refuse it, and 4 and 14 are both beyond the
// version limit.
const AcceptCase kAcceptCases[] = {
    {"visible=\"1\" version=\"3\"", true},   {"visible=\"1\"", true},
    {"visible=\"1\" version=\"0\"", true},   {"visible=\"1\" version=\"4\"", false},
    {"visible=\"1\" version=\"14\"", false}, {"visible=\"0\" version=\"0\"", false},
    {"version=\"0\"", false},                {"visible=\"true\" version=\"0\"", false},
};

TEST_F(DockTest, AcceptsOperatorsByVisibleAndVersion)
{
    QString ops;
    // The row number goes into the kernel name, so the operators have different kernels and none
    // is dropped as a duplicate of another. IndexOf can then tell for each row whether its
    // operator was taken.
    for (size_t i = 0; i < std::size(kAcceptCases); ++i)
        ops += FixtureOperator(QString("MP_test_accept%1").arg(i), QString("Test %1").arg(i), "enhance",
                               kAcceptCases[i].attributes, "<combo visible=\"1\" version=\"0\" tooltip=\"t\"/>");
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(FixtureCatalogue(ops)));
    HDRPostProcessingDockWidget* dock = MakeDock();
    dock->AddToStackedWidgetFromDoc(doc);
    for (size_t i = 0; i < std::size(kAcceptCases); ++i)
        EXPECT_EQ(IndexOf(QString("MP_test_accept%1").arg(i)) >= 0, kAcceptCases[i].accepted)
            << kAcceptCases[i].attributes;
}

TEST_F(DockTest, BuiltInCatalogueComesFirstWithItsFirstOperator)
{
    HDRPostProcessingDockWidget* dock = MakeDock();
    ASSERT_GT(dock->m_vOperators.size(), 0);
    EXPECT_EQ(dock->m_vOperators[0].sKernel, "MP_calcPixelTMfattal");
    EXPECT_EQ(dock->m_vOperators[0].sName, "Tonemapping Fattal");
    EXPECT_EQ(dock->m_slCategoryNames.first(), "tonemapping");
    // The page stack, the parameter sets and the list items run parallel to m_vOperators: one
    // index addresses the same operator in them, so the four must have the same length.
    EXPECT_EQ(dock->m_pParameterPages->count(), dock->m_vOperators.size());
    EXPECT_EQ(dock->m_aParameterSets.size(), dock->m_vOperators.size());
    EXPECT_EQ(dock->m_aOperatorItems.size(), dock->m_vOperators.size());
}

// The built-in catalogue alone: 92 operators in the seven categories, the
// tone-mapping list of 11 rows (195 pixels high) and the post-processing list
// of 81 rows in six blocks, 65 of them shown with the panorama toggle on.
TEST_F(DockTest, BuiltInCatalogueFillsBothListsWithItsOfferedOperators)
{
    // This test registers no add-on, so exact counts can be expected. They fit together: 11
    // tone-mapping operators plus 12 + 6 + 20 + 24 + 6 + 13 = 81 others make 92.
    HDRPostProcessingDockWidget* dock = MakeDock();
    ASSERT_EQ(dock->m_vOperators.size(), 92);
    EXPECT_EQ(dock->m_slCategoryNames,
              QStringList({"tonemapping", "enhance", "geometry", "exposure", "color", "smooth", "artwork"}));
    int perType[7] = {};
    for (const SOperator& op : dock->m_vOperators) {
        // eType indexes the seven counters below, so a value outside 0 to 6 has to end the test
        // before the increment.
        ASSERT_GE(op.eType, 0);
        ASSERT_LT(op.eType, 7);
        ++perType[op.eType];
    }
    const int expected[7] = {11, 12, 6, 20, 24, 6, 13};
    for (int t = 0; t < 7; ++t) EXPECT_EQ(perType[t], expected[t]) << t;

    EXPECT_EQ(dock->m_pTonemappingList->count(), 11);
    EXPECT_EQ(dock->m_pTonemappingList->height(), 195);
    QListWidget* list = dock->m_pPostProcessList;
    ASSERT_EQ(list->count(), 81);
    std::vector<int> blocks;
    QColor last;
    int pano = 0;
    for (int r = 0; r < list->count(); ++r) {
        const QColor c = list->item(r)->background().color();
        // A new block starts at the first row or where the background colour differs from the row
        // above. Colour stands for the category here, so a category split in two parts would show
        // up as an extra block.
        if (blocks.empty() || c != last) blocks.push_back(0);
        ++blocks.back();
        last = c;
        // The row holds the operator's id under Qt::UserRole, not its index, and a sorted list
        // does not follow the order of m_vOperators. The id has to be turned back into an index
        // before bPano can be read.
        const int i = dock->FindOperatorListItemIdx(list->item(r)->data(Qt::UserRole).toUInt());
        pano += dock->m_vOperators[i].bPano;
    }
    EXPECT_EQ(blocks, std::vector<int>({12, 6, 20, 24, 6, 13}));
    EXPECT_EQ(pano, 65);
    dock->m_pFilterPanoramaButton->click();
    int shown = 0;
    for (int r = 0; r < list->count(); ++r) shown += !list->item(r)->isHidden();
    EXPECT_EQ(shown, 65);
}

TEST_F(DockTest, AddonOperatorsFollowAndNeverReplace)
{
    // The first kernel differs from the built-in MP_calcPixelTMfattal only in case and must be
    // refused as a duplicate. The other two are new and must be taken.
    const QString ops =
        FixtureOperator("mp_calcpixeltmfattal", "Fattal klein", "tonemapping", "visible=\"1\" version=\"0\"", "") +
        FixtureOperator("MP_test_addon_a", "Addon A", "color", "visible=\"1\" version=\"0\"", "") +
        FixtureOperator("MP_test_addon_b", "Addon B", "artwork", "visible=\"1\" version=\"0\"", "");
    AddAddon(3, "addon.xml", FixtureCatalogue(ops).toUtf8());
    // Add-ons are read while the dock is constructed, so the capture has to start before MakeDock.
    testing::internal::CaptureStdout();
    HDRPostProcessingDockWidget* dock = MakeDock();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Addon XML " + (m_env.user + "Addons/xml/addon.xml").toStdString() + " successful"),
              std::string::npos);
    // IndexOf compares the exact spelling, so -1 shows that the add-on's entry was not stored.
    // IsKernelInWidgetList ignores case, so both spellings find the built-in operator.
    EXPECT_EQ(IndexOf("mp_calcpixeltmfattal"), -1);
    EXPECT_TRUE(dock->IsKernelInWidgetList("mp_calcpixeltmfattal"));
    EXPECT_TRUE(dock->IsKernelInWidgetList("MP_calcPixelTMfattal"));
    EXPECT_FALSE(dock->IsKernelInWidgetList("MP_calcPixelNothing"));
    const int a = IndexOf("MP_test_addon_a");
    const int b = IndexOf("MP_test_addon_b");
    ASSERT_GE(a, 0);
    EXPECT_EQ(b, a + 1);
    // Of the three add-on operators two are left, and they take the last two places. With 92
    // built-in operators these are 92 and 93 in a list of 94.
    EXPECT_EQ(a, dock->m_vOperators.size() - 2);
    for (int i = 0; i < dock->m_vOperators.size(); ++i) {
        // The id follows from the kernel name alone, is stored with the operator and in its list
        // item, and leads back to the index. Two kernels with the same id would break this last
        // step for one of them.
        const uint32_t id = OperatorId(dock->m_vOperators[i].sKernel);
        EXPECT_EQ(dock->m_vOperators[i].uiId, id);
        ASSERT_NE(dock->m_aOperatorItems[i], nullptr);
        EXPECT_EQ(dock->m_aOperatorItems[i]->data(Qt::UserRole).toUInt(), id);
        EXPECT_EQ(dock->FindOperatorListItemIdx(id), i);
    }
    // No new category: colour and artwork exist already only when the
    // built-in catalogue names them; the add-on's items join their lists.
    EXPECT_EQ(dock->m_mapCategoryItems.value("color").last(), dock->m_aOperatorItems[a]);
    // Index 4 is the place of "color" in the category order, counted from tonemapping at 0.
    EXPECT_EQ(dock->m_aOperatorItems[a]->background().color(), HDRPostProcessingDockWidget::s_PPOperatorColors[4]);
    EXPECT_EQ(dock->m_aOperatorItems[a]->background().color().alpha(), 28);
}

TEST_F(DockTest, ParseErrorPrintsOneLineAndLaterAddonsLoad)
{
    // The text ends inside the operator's start tag, so the XML parser fails. The file must cost
    // one message and must not stop the reading of good.xml.
    AddAddon(0, "broken.xml", "<operators><operator visible=\"1\" version=\"0\"");
    AddAddon(1, "good.xml",
             FixtureCatalogue(FixtureOperator("MP_test_good", "Gut", "smooth", "visible=\"1\" version=\"0\"", ""))
                 .toUtf8());
    testing::internal::CaptureStdout();
    MakeDock();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string prefix = "ERROR in " + (m_env.user + "Addons/xml/broken.xml").toStdString() + ": ";
    const size_t at = out.find(prefix);
    ASSERT_NE(at, std::string::npos) << out;
    // Searching again from one character further on would find a second message for the same file.
    EXPECT_EQ(out.find(prefix, at + 1), std::string::npos);
    const std::string line = out.substr(at, out.find('\n', at) - at);
    EXPECT_NE(line.find(" at line "), std::string::npos);
    EXPECT_NE(line.find(" column "), std::string::npos);
    EXPECT_GE(IndexOf("MP_test_good"), 0);
}

struct NameCase {
    const char* name;
    bool safe;
};
// missing.xml is refused because no such file exists, and outside.xml because it is a link whose
// target lies in another folder. The other refused names contain a path separator, are ".." or are
// empty.
const NameCase kNameCases[] = {
    {"plain.xml", true},   {"../plain.xml", false}, {"sub/plain.xml", false}, {"a\\plain.xml", false},
    {"..", false},         {"", false},             {"/etc/passwd", false},   {"missing.xml", false},
    {"outside.xml", false},
};

TEST_F(DockTest, AddonNamesMustStayInsideTheirFolder)
{
    const QString folder = m_env.user + "Addons/xml/";
    // An empty file is enough for the accepted case. Opening it for writing creates it, and the
    // temporary QFile closes it at the end of the statement.
    QFile(folder + "plain.xml").open(QIODevice::WriteOnly);
    QTemporaryDir elsewhere;
    QFile target(elsewhere.path() + "/target.xml");
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(FixtureCatalogue(FixtureOperator("MP_test_outside", "Draußen", "enhance",
                                                  "visible=\"1\" version=\"0\"", ""))
                     .toUtf8());
    // Closing writes the buffered catalogue to disk, so the link leads to a complete file with a
    // valid operator. If the kernel is absent at the end, that comes from the refused path and not
    // from an unreadable catalogue.
    target.close();
    ASSERT_TRUE(QFile::link(target.fileName(), folder + "outside.xml"));
    for (const NameCase& c : kNameCases)
        EXPECT_EQ(!HDRPostProcessingDockWidget::AddonCataloguePath(m_env.user, c.name).isEmpty(), c.safe) << c.name;
    // Through construction: the symlinked catalogue is skipped like an
    // unopenable file.
    m_env.addons.insert(5, "outside.xml");
    m_env.addons.insert(6, "../outside.xml");
    HDRPostProcessingDockWidget* dock = MakeDock();
    EXPECT_FALSE(dock->IsKernelInWidgetList("MP_test_outside"));
}

TEST_F(DockTest, OperatorWithMoreThanTenControlsKeepsTheFirstTen)
{
    QString controls;
    // Twelve sliders are two more than are kept. The surplus is dropped, the operator itself
    // stays, and the loss is reported in one line that names the kernel.
    for (int i = 0; i < 12; ++i)
        controls += QString("<slider visible=\"1\" version=\"0\" name=\"S%1\" min=\"0\" max=\"100\" default=\"0.5\"/>")
                        .arg(i);
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(
        FixtureCatalogue(FixtureOperator("MP_test_many", "Viele", "enhance", "visible=\"1\" version=\"0\"", controls))));
    HDRPostProcessingDockWidget* dock = MakeDock();
    // The capture starts after the dock is built, so what the constructor prints does not count
    // against the single line expected below.
    testing::internal::CaptureStdout();
    dock->AddToStackedWidgetFromDoc(doc);
    const std::string out = testing::internal::GetCapturedStdout();
    const int i = IndexOf("MP_test_many");
    ASSERT_GE(i, 0);
    EXPECT_EQ(dock->ParameterSet(i).aSliders.size(), 10);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("MP_test_many"), std::string::npos);
}

}  // namespace
