// Reading the operator catalogues (built-in and add-on) and building one
// parameter page per accepted operator.
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "GUI_ComboBox.h"
#include "core/MP_calc.h"
#include "hdrpositionpicker.h"
#include "hdrpostprocessingdock.h"
#include "hdrslider.h"
#include "operatorid.h"
#include "ppdockenvironment.h"

namespace {

// Flushes after the newline, so a line shows up at once even when stdout is a pipe or a file and
// would otherwise be held in the buffer.
void printLine(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The result is rich text, which Qt wraps in a tooltip. The text goes in unescaped, so a "<" or
// "&" in a catalogue tooltip is read as markup.
QString tip(const QString& text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// Looks a catalogue text up at run time under the context "PPOperators.xml". Without a matching
// translation the catalogue text itself comes back, so an add-on's own names still show.
QString trCat(const QString& text)
{
    return QCoreApplication::translate("PPOperators.xml", text.toUtf8().constData());
}

QString trDock(const char* text) { return QCoreApplication::translate("HDRPostProcessingDockWidget", text); }

// Attribute readers: a missing attribute is an empty text, 0 or false.
QString attr(const QDomElement& e, const char* name) { return e.attribute(QString::fromLatin1(name)); }
// Text that is not a whole number also gives 0: "2.5" reads as 0, not 2.
int intAttr(const QDomElement& e, const char* name) { return attr(e, name).toInt(); }
float floatAttr(const QDomElement& e, const char* name) { return attr(e, name).toFloat(); }
// Just the exact text "1" counts as set; "true" or "01" reads as false.
bool flagAttr(const QDomElement& e, const char* name) { return attr(e, name) == QLatin1String("1"); }
// Both conditions must hold. Without "visible" the element is hidden; without "version" it reads
// as version 0 and passes. Used for operators and for their controls alike.
bool isShown(const QDomElement& e) { return attr(e, "visible") == QLatin1String("1") && intAttr(e, "version") < 4; }

// A page pulls some rows up with negative spacings, into the gap the layout
// leaves above a row. The rows here carry no empty margin of their own, so a
// pull that reached past that gap would lay one control over another (the
// effect sliders of the tone mappings did). The pulls since the last shown
// control are summed, and the next shown control is pulled up at most until
// it touches the one above. Hidden controls take no room, so their pulls add
// to the next shown control's; pulls after the last one are dropped.
class PageGaps {
public:
    explicit PageGaps(QBoxLayout* layout) : m_pLayout(layout) {}
    // Pixels are negative for a pull. Nothing reaches the layout until Settle().
    void Pull(int pixels) { m_iPending += pixels; }
    // Called right before a shown control is added.
    void Settle()
    {
        if (m_iPending == 0) return;
        // spacing() can be negative when the style names no single value. That counts as no gap,
        // since -gap would otherwise turn into a push downwards.
        const int gap = std::max(0, m_pLayout->spacing());
        // The larger of two negative numbers is the smaller pull. With a spacing of 6 and pulls of
        // -8 and -20, the pending -28 becomes -6; a pending -4 stays -4.
        m_pLayout->addSpacing(std::max(m_iPending, -gap));
        m_iPending = 0;
    }

private:
    QBoxLayout* m_pLayout;
    int m_iPending = 0;
};

// Turns the type text into the index used for eType and for s_PPOperatorColors, so the order of
// kTypes is fixed by those uses. The comparison is case-sensitive: "color" gives 4, "Color" falls
// through to 7.
int categoryOf(const QString& type)
{
    static const char* const kTypes[7] = {"tonemapping", "enhance", "geometry", "exposure", "color", "smooth", "artwork"};
    for (int i = 0; i < 7; ++i)
        if (type == QLatin1String(kTypes[i])) return i;
    // Any other type text gets the neutral category: its items are shown
    // whatever the category toggles say.
    return 7;
}

// The tag names accepted as controls. Other child elements of an operator are passed over and take
// none of the ten places.
const char* const kControlKinds[7] = {"combo", "geometry", "slider", "line", "position", "spline", "color"};

struct BlendRow {
    int mode;
    const char* text;
};
// The 43 blend modes in ten groups; a null text is a separator row.
#define B(text) QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", text)
// The combo row differs from the mode number: row 3 holds mode 4, row 4 is a separator and row 5
// holds mode 3. Code that reads the combo needs the item data, not the index. The size counts 43
// modes plus 9 separators; with fewer entries the rest would be zero-filled and show up as extra
// separators.
const BlendRow kBlendRows[52] = {
    {0, B("Blendmode Normal")}, {1, B("Blendmode Aufhellen")}, {2, B("Blendmode Abdunkeln")},
    {4, B("Blendmode Durchschnitt")},
    {-1, nullptr},
    {3, B("Blendmode Multiplizieren")}, {5, B("Blendmode Länge")}, {6, B("Blendmode Doppelte Stärke")},
    {26, B("Blendmode Kubisch")}, {27, B("Blendmode Euklidisch")}, {30, B("Blendmode Überblenden")},
    {-1, nullptr},
    {7, B("Blendmode Differenz")}, {8, B("Blendmode Negation")}, {10, B("Blendmode Ausschluss")},
    {31, B("Blendmode Invers Addieren")},
    {-1, nullptr},
    {9, B("Blendmode Negativ Multiplizieren")}, {12, B("Blendmode Weiches Licht")}, {13, B("Blendmode Hartes Licht")},
    {18, B("Blendmode Lineares Licht")}, {19, B("Blendmode Strahlendes Licht")}, {20, B("Blendmode Lichtpunkt")},
    {-1, nullptr},
    {14, B("Blendmode Farbig abwedeln")}, {15, B("Blendmode Farbig nachbelichten")},
    {16, B("Blendmode Linear abwedeln")}, {17, B("Blendmode Linear nachbelichten")},
    {-1, nullptr},
    {22, B("Blendmode Reflektieren")}, {23, B("Blendmode Leuchten")}, {28, B("Blendmode Farbe expandieren")},
    {29, B("Blendmode Farbe komprimieren")}, {21, B("Blendmode Harte Mischung")},
    {-1, nullptr},
    {11, B("Blendmode Quadratische Division")}, {24, B("Blendmode Phoenix")}, {25, B("Blendmode Division")},
    {-1, nullptr},
    {32, B("Blendmode Schatten dominieren")}, {33, B("Blendmode Mitteltöne dominieren")},
    {34, B("Blendmode Lichter dominieren")}, {35, B("Blendmode Graustufen dominieren")},
    {36, B("Blendmode Farben dominieren")},
    {-1, nullptr},
    {37, B("Blendmode Rotkanal")}, {38, B("Blendmode Grünkanal")}, {39, B("Blendmode Blaukanal")},
    {-1, nullptr},
    {40, B("Blendmode kein Rotkanal")}, {41, B("Blendmode kein Grünkanal")}, {42, B("Blendmode kein Blaukanal")}};
#undef B

// The control elements of an operator in document order; the parameter
// block has ten rows, so only the first ten count (said once, in the log,
// when the catalogue is read).
QList<QDomElement> CatalogueControls(const QDomElement& op, bool log)
{
    // Walks direct children, hidden controls included, so a hidden control uses up one of the ten
    // places too. Loading and page building both call this and so agree on which controls exist.
    QList<QDomElement> controls;
    for (QDomElement c = op.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        for (const char* kind : kControlKinds)
            if (c.tagName() == QLatin1String(kind)) {
                controls.append(c);
                break;
            }
    }
    if (controls.size() > HDRPostProcessingDockWidget::kMaxControls) {
        if (log)
            printLine("Operator " + attr(op, "kernel") + " has " + QString::number(controls.size()) +
                      " controls: only the first " + QString::number(HDRPostProcessingDockWidget::kMaxControls) +
                      " are used");
        // Cuts from the end in document order: with twelve controls, the last two get neither a
        // widget nor a place in the parameter set.
        controls = controls.mid(0, HDRPostProcessingDockWidget::kMaxControls);
    }
    return controls;
}

}  // namespace

// Reads the whole device, which must already be open. On a syntax error the position is printed
// and an empty document is returned; ok may be null when the caller does not need to tell the two
// cases apart.
QDomDocument HDRPostProcessingDockWidget::ParseCatalogue(QIODevice* device, const QString& label, bool* ok)
{
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    const bool parsed = doc.setContent(device, &message, &line, &column);
    if (!parsed) {
        printLine("ERROR in " + label + ": " + message + " at line " + QString::number(line) + " column " +
                  QString::number(column));
        // Drops whatever was read before the error, so a broken catalogue contributes no operators
        // at all instead of the first few.
        doc = QDomDocument();
    }
    if (ok) *ok = parsed;
    return doc;
}

// Returns the path to open, or an empty string when the name is refused or the file does not
// exist. userPath must end with a separator, as "Addons/xml/" is appended to it directly.
QString HDRPostProcessingDockWidget::AddonCataloguePath(const QString& userPath, const QString& name)
{
    // Only a plain file name inside the add-on catalogue folder is read.
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.contains("..") ||
        QDir::isAbsolutePath(name))
        return QString();
    const QString folder = userPath + "Addons/xml/";
    const QString path = folder + name;
    // The canonical form resolves symbolic links, so a link in the folder that leads elsewhere is
    // judged by its target. It is empty for a path that does not exist, which the next check
    // relies on.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonicalPath.isEmpty()) return QString();
    // The added '/' makes the comparison stop at a folder boundary; without it a sibling such as
    // "xml2" would also match the prefix "xml".
    if (!canonicalPath.startsWith(canonicalFolder + '/')) return QString();
    return path;
}

// The built-in catalogue goes first and the add-ons follow in slot order. As a kernel name is
// accepted once, an add-on cannot replace a built-in operator that was accepted, and a lower slot
// wins over a higher one.
void HDRPostProcessingDockWidget::LoadCatalogues()
{
    {
        QFile file(":/operators/PPOperators.xml");
        QDomDocument doc;
        if (file.open(QIODevice::ReadOnly)) {
            doc = ParseCatalogue(&file, "PPOperators.xml", nullptr);
            file.close();
        }
        // Called even if the resource could not be opened: the empty document adds no operators
        // but still takes its place in m_lCatalogueDocuments ahead of the add-ons.
        AddToStackedWidgetFromDoc(doc);
    }
    IPostProcessingDockEnvironment& env = PostProcessingDockEnvironment::Get();
    const QString userPath = env.UserPath().isEmpty() ? m_sUserPath : env.UserPath();
    for (int i = 0; i < kMaxAddons; ++i) {
        const QString name = env.AddonGetXmlName(i);
        // An unused or invalid slot is skipped and does not end the loop, so slots may have gaps.
        if (name.isEmpty() || !env.AddonIsValid(i)) continue;
        const QString path = AddonCataloguePath(userPath, name);
        if (path.isEmpty()) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        bool ok = false;
        const QDomDocument doc = ParseCatalogue(&file, path, &ok);
        if (ok) printLine("Addon XML " + path + " successful");
        // After a parse error doc is empty; it is listed among the documents and adds no
        // operators.
        AddToStackedWidgetFromDoc(doc);
    }
}

// Ignores case, as the duplicate check during loading does, so both agree on what counts as the
// same kernel.
bool HDRPostProcessingDockWidget::IsKernelInWidgetList(const QString& kernel) const
{
    return m_slKernelNames.contains(kernel, Qt::CaseInsensitive);
}

// Registers the accepted operators of one catalogue. The kernel names, list items, operators,
// radius flags, parameter sets, page sources and stacked pages each grow by one per accepted
// operator, and one index addresses them all. Any new reason to skip an operator must therefore
// come before the first append. Pages are left empty here and filled by BuildParameterPage() on
// first use.
void HDRPostProcessingDockWidget::AddToStackedWidgetFromDoc(QDomDocument doc)
{
    // Page sources keep elements of this document and read them when a page is first asked for,
    // possibly long after loading; the stored document keeps that tree at hand.
    m_lCatalogueDocuments.append(doc);
    const QDomNodeList ops = doc.documentElement().elementsByTagName("operator");
    for (int n = 0; n < ops.count(); ++n) {
        const QDomElement op = ops.at(n).toElement();
        // Tested before the kernel name is recorded, so a hidden operator does not block a shown
        // one with the same kernel further on or in a later catalogue.
        if (!isShown(op)) continue;
        const QString name = trCat(attr(op, "name"));
        const QString kernel = attr(op, "kernel");
        if (m_slKernelNames.contains(kernel, Qt::CaseInsensitive)) continue;
        m_slKernelNames.append(kernel);
        const uint32_t id = OperatorId(kernel);
        const QString type = attr(op, "type");
        const int category = categoryOf(type);

        auto* item = new QListWidgetItem(name);
        m_aOperatorItems.append(item);
        // Grouped by the type text, not by the category number. Two unknown types get separate
        // groups although both have category 7. The names are kept in order of first appearance.
        if (!m_mapCategoryItems.contains(type)) {
            m_slCategoryNames.append(type);
            m_mapCategoryItems.insert(type, QList<QListWidgetItem*>());
        }
        m_mapCategoryItems[type].append(item);
        item->setData(Qt::DisplayRole, name);
        // The id travels with the item, so an operator can be found from its list entry without
        // relying on the row.
        item->setData(Qt::UserRole, QVariant::fromValue<uint>(id));
        item->setBackground(s_PPOperatorColors[category]);

        // Built in place: an operator is too large for the stack.
        m_vOperators.resize(m_vOperators.size() + 1);
        // A reference into the container: the resize for the next operator may move the elements,
        // so it must not be kept beyond this pass.
        SOperator& entry = m_vOperators.last();
        entry.sKernel = kernel;
        entry.uiId = id;
        entry.sName = name;
        entry.eType = category;
        entry.bActive = true;
        entry.iprecalcSmooth = intAttr(op, "precalcSmooth");
        entry.bReadBWPoint = flagAttr(op, "readBWpoint");
        entry.bCalcBW = flagAttr(op, "calcBW");
        entry.bCalcGradation = flagAttr(op, "calcGradation");
        entry.bPano = flagAttr(op, "pano");

        // What the catalogue tells before its page is built: the texture
        // slots its sliders choose from (the textures are offered by them
        // at start) and whether it has a radius.
        const QList<QDomElement> controls = CatalogueControls(op, true);
        bool hasRadius = false;
        // Hidden sliders are looked at as well; visibility plays no part in the radius flag or in
        // the textures needed.
        for (const QDomElement& c : controls) {
            if (c.tagName() != QLatin1String("slider")) continue;
            hasRadius = hasRadius || flagAttr(c, "isradius");
            if (!flagAttr(c, "hastexture")) continue;
            // Texture slots outside the engine's table are never marked.
            const int from = std::clamp(intAttr(c, "min"), 0, MP_MAX_TEXTURES - 1);
            const int to = std::clamp(intAttr(c, "max"), 0, MP_MAX_TEXTURES - 1);
            for (int t = from; t <= to; ++t) MP_UI_SetTextureNeeded(t, 1);
        }
        m_vbPageHasRadius.append(hasRadius);
        m_aParameterSets.resize(m_aParameterSets.size() + 1);
        m_vPageSources.append(SPageSource{op, name, false});
        m_pParameterPages->addWidget(new QWidget(m_pParameterPages));
    }
}

// Builds the page first if needed, so the lists returned are filled. The reference points into
// m_aParameterSets and should not be held while another catalogue is loaded, as that resizes the
// container.
HDRPostProcessingDockWidget::SParameterSet& HDRPostProcessingDockWidget::ParameterSet(int index)
{
    static SParameterSet s_none;
    if (index < 0 || index >= m_aParameterSets.size()) {
        // The fallback is one shared object. Clearing it on every use keeps what an earlier caller
        // wrote into it from showing up for the next.
        s_none = SParameterSet();
        return s_none;
    }
    BuildParameterPage(index);
    return m_aParameterSets[index];
}

// Same on-demand building as ParameterSet(), but an index out of range gives null, which callers
// have to check.
QWidget* HDRPostProcessingDockWidget::ParameterPage(int index)
{
    if (index < 0 || index >= m_vPageSources.size()) return nullptr;
    BuildParameterPage(index);
    return m_pParameterPages->widget(index);
}

void HDRPostProcessingDockWidget::BuildParameterPage(int index)
{
    if (index < 0 || index >= m_vPageSources.size() || m_vPageSources[index].built) return;
    // Set before the work starts, so a call that comes back here while the controls are being
    // created returns at once and does not build the page twice.
    m_vPageSources[index].built = true;
    const QDomElement op = m_vPageSources[index].op;
    const QString displayName = m_vPageSources[index].name;
    auto* page = new QGroupBox(m_pParameterPages);
    // In the place the empty widget kept, the stack showing what it showed.
    const int current = m_pParameterPages->currentIndex();
    QWidget* kept = m_pParameterPages->widget(index);
    // Inserting at or before the shown page moves the stack's current index up by one, and
    // removing the shown widget makes the stack pick another. Building page 2 while it is shown
    // pushes the empty widget to 3 and then removes it; restoring index 2 afterwards shows the new
    // page.
    m_pParameterPages->insertWidget(index, page);
    m_pParameterPages->removeWidget(kept);
    // removeWidget() takes the widget out of the stack without deleting it.
    delete kept;
    if (current >= 0) m_pParameterPages->setCurrentIndex(current);
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The page is kept at its size hint, so it shrinks and grows with the controls that are
    // visible.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(9, 0, 10, 11);
    layout->addSpacing(5);
    PageGaps gaps(layout);
    page->setTitle(displayName);

    // The log flag is off because the message about surplus controls was already printed at
    // loading.
    const QList<QDomElement> controls = CatalogueControls(op, false);
    SParameterSet& set = m_aParameterSets[index];

    // Picks the controls of one kind, keeping their document order. The page is thus laid out by
    // kind: a catalogue order of color, slider, combo appears as combo, slider, color. The lists
    // of the parameter set are filled the same way, so their index counts within a kind.
    auto ofKind = [&](const char* kind) {
        QList<QDomElement> list;
        for (const QDomElement& c : controls)
            if (c.tagName() == QLatin1String(kind)) list.append(c);
        return list;
    };

    for (const QDomElement& c : ofKind("combo")) {
        // A hidden control is still created and appended to the set. Leaving it out would shift
        // the index of the controls of its kind that follow.
        const bool shown = isShown(c);
        auto* row = new QHBoxLayout;
        auto* browser = new QPushButton(page);
        browser->setIcon(QIcon::fromTheme("HDRBrowser"));
        browser->setToolTip(tip(trDock("Tooltip LayerMode Browser Button")));
        browser->setFixedSize(32, 26);
        browser->setFlat(true);
        browser->setCheckable(false);
        browser->setVisible(shown);
        connect(browser, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::layermodeTypBrowserButtonClicked);
        auto* combo = new GUI::CComboBox(page);
        for (const BlendRow& r : kBlendRows) {
            if (!r.text)
                combo->insertSeparator(combo->count());
            else
                combo->addItem(trDock(r.text), r.mode);
        }
        combo->setToolTip(tip(trCat(attr(c, "tooltip"))));
        combo->setMaxVisibleItems(combo->count());
        combo->setFixedWidth(161);
        combo->setStyleSheet("font: 10px;");
        // Row 0 holds mode 0, so a new page starts with the normal mode at 100 percent opacity.
        combo->setCurrentIndex(0);
        combo->setVisible(shown);
        auto* label = new QLabel(trDock("Deckkraft"), page);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet("font: 9px;");
        label->hide();
        auto* spin = new QDoubleSpinBox(page);
        spin->setToolTip(tip(trDock("Tooltip LayerEffekt SpinBox")));
        spin->setFixedSize(55, 22);
        spin->setDecimals(0);
        spin->setRange(0, 100);
        spin->setSingleStep(10);
        spin->setAccelerated(true);
        spin->setValue(100);
        spin->setSuffix("%");
        spin->setContextMenuPolicy(Qt::NoContextMenu);
        // Typing 75 reports one change when the entry is finished, not one for 7 and another for
        // 75.
        spin->setKeyboardTracking(false);
        spin->setVisible(shown);
        // Connected after the starting values are set, so filling the combo and the spin box does
        // not count as a parameter change.
        connect(combo, &QComboBox::currentIndexChanged, this, &HDRPostProcessingDockWidget::parameterValueChanged);
        connect(spin, &QDoubleSpinBox::valueChanged, this,
                &HDRPostProcessingDockWidget::opactiySpinBoxValueChanged);
        row->addWidget(browser);
        row->addWidget(combo);
        row->addWidget(label);
        row->addWidget(spin);
        if (shown) gaps.Settle();
        layout->addLayout(row);
        set.aBlendCombos.append(combo);
        set.aOpacitySpinBoxes.append(spin);
    }

    for (const QDomElement& c : ofKind("geometry")) {
        const bool shown = isShown(c);
        auto* picker = new HDRPositionPicker(HDRPositionPicker::eMODE_GEOMETRY, trCat(attr(c, "name")), page);
        picker->setFixedWidth(253);
        layout->addWidget(picker);
        picker->setToolTip(tip(trCat(attr(c, "tooltip"))));
        // The picker stays hidden even for a shown control, and the four buttons below stand for
        // it on the page. Whether the catalogue shows the control is kept in the enabled state.
        picker->hide();
        picker->setEnabled(shown);
        for (unsigned i = 0; i < 128; ++i) picker->SetDefaultValue(0.0f, 0.0f, i);
        picker->ResetToDefaultValues();
        connect(picker, &HDRPositionPicker::valueUpdated, this, &HDRPostProcessingDockWidget::parameterValueChanged);
        // One pull before the button row and one after it. For a hidden geometry neither is
        // settled here, so -20 carries over to the next shown control.
        gaps.Pull(-10);
        auto* row = new QHBoxLayout;
        struct Btn {
            const char* icon;
            const char* tipText;
            int w;
            Qt::Alignment align;
        };
        // The order is edit, copy, paste, delete. The appends to the set below and the disabling
        // of made[2] depend on it.
        const Btn btns[4] = {
            {"GeometryEdit", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip GeometryButton Select"), 52,
             Qt::AlignLeft | Qt::AlignVCenter},
            {"GeometryCopy", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip GeometryButtonCopy Select"), 32,
             Qt::AlignRight | Qt::AlignVCenter},
            {"GeometryPaste", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip GeometryButtonPaste Select"),
             32, Qt::AlignLeft | Qt::AlignVCenter},
            {"GeometryDelete", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip GeometryButtonClear Select"),
             40, Qt::AlignRight | Qt::AlignVCenter}};
        QPushButton* made[4];
        for (int b = 0; b < 4; ++b) {
            made[b] = new QPushButton(page);
            made[b]->setIcon(QIcon::fromTheme(btns[b].icon));
            made[b]->setToolTip(tip(trDock(btns[b].tipText)));
            made[b]->setFixedSize(btns[b].w, 32);
            made[b]->setVisible(shown);
            row->addWidget(made[b], 0, btns[b].align);
            connect(made[b], &QPushButton::clicked, this, &HDRPostProcessingDockWidget::geometryButtonPressed);
        }
        made[2]->setEnabled(false);
        if (shown) gaps.Settle();
        layout->addLayout(row);
        gaps.Pull(-10);
        set.aGeometries.append(picker);
        set.aGeometryEdit.append(made[0]);
        set.aGeometryCopy.append(made[1]);
        set.aGeometryPaste.append(made[2]);
        set.aGeometryDelete.append(made[3]);
    }

    for (const QDomElement& c : ofKind("slider")) {
        const bool shown = isShown(c);
        const bool texture = flagAttr(c, "hastexture");
        auto* row = new QHBoxLayout;
        // Either the texture branch or the preview branch creates this button, so it is set for
        // any slider and aSliderButtons[i] belongs to aSliders[i].
        QPushButton* side = nullptr;
        const int lo = intAttr(c, "min");
        const int hi = intAttr(c, "max");
        if (texture) {
            side = new QPushButton(page);
            side->setIcon(QIcon::fromTheme("TextureSelect"));
            side->setToolTip(tip(trDock("Tooltip SliderButton Texture Select")));
            side->setFixedHeight(51);
            side->setVisible(shown);
            row->addWidget(side);
            connect(side, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::textureButtonPressed);
        }
        // A hidden slider followed by a shown one leaves -8 - 20 = -28 pending when the shown row
        // settles; the layout's gap then limits it.
        gaps.Pull(shown ? -20 : -8);
        if (!texture) {
            side = new QPushButton(page);
            side->setIcon(QIcon::fromTheme("Play"));
            side->setToolTip(tip(trDock("Tooltip SliderButton Realtime Preview")));
            side->setFixedSize(14, 18);
            side->setVisible(shown);
            row->addWidget(side);
            connect(side, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::sliderButtonPressed);
        }
        // The style is the groove's gradient, not a text: it stays untranslated.
        auto* slider = new HDRSlider(page, trCat(attr(c, "name")), trCat(attr(c, "low")), trCat(attr(c, "high")),
                                     attr(c, "unit"), lo, hi, 5, unsigned(std::max(0, intAttr(c, "grating"))), false,
                                     attr(c, "style"), false);
        slider->setFixedWidth(239);
        // The playback's overlay text names the slider and its unit.
        slider->setObjectName(trCat(attr(c, "name")));
        slider->setProperty("unit", attr(c, "unit"));
        slider->setToolTip(tip(trCat(attr(c, "tooltip"))));
        slider->setVisible(shown);
        slider->SetEnabled(shown);
        const float def = floatAttr(c, "default");
        // The default serves as both the starting value and the centre value. The signal is
        // connected further down, so this does not report a change.
        slider->SetValueF(def);
        slider->SetCenterValueF(def);
        slider->m_bIsRadius = flagAttr(c, "isradius");
        // Overrides the visibility set above: a texture choice shows just its button, while the
        // hidden slider still holds the value and its range.
        if (texture) slider->hide();
        connect(slider, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::parameterValueChanged);
        row->addWidget(slider);
        if (shown) gaps.Settle();
        layout->addLayout(row);
        if (texture) layout->addSpacerItem(new QSpacerItem(10, 16));
        set.aSliders.append(slider);
        set.aSliderButtons.append(side);
    }

    // Shared by the line, position, spline and color kinds. Settle() has to come directly before
    // addWidget(), or the pull would land in the wrong place. The caller sets the defaults and
    // appends the picker to its own list.
    auto addPicker = [&](const QDomElement& c, HDRPositionPicker::EMode mode) {
        const bool shown = isShown(c);
        auto* picker = new HDRPositionPicker(mode, trCat(attr(c, "name")), page);
        picker->setFixedWidth(253);
        if (shown) gaps.Settle();
        layout->addWidget(picker);
        picker->setToolTip(tip(trCat(attr(c, "tooltip"))));
        picker->setVisible(shown);
        picker->setEnabled(shown);
        connect(picker, &HDRPositionPicker::valueUpdated, this, &HDRPostProcessingDockWidget::parameterValueChanged);
        return picker;
    };
    for (const QDomElement& c : ofKind("line")) {
        HDRPositionPicker* p = addPicker(c, HDRPositionPicker::eMODE_LINE);
        // The third argument is the point index: 0 for the start of the line and 1 for its end.
        p->SetDefaultValue(floatAttr(c, "x1"), floatAttr(c, "y1"), 0u);
        p->SetDefaultValue(floatAttr(c, "x2"), floatAttr(c, "y2"), 1u);
        p->ResetToDefaultValues();
        set.aLines.append(p);
    }
    for (const QDomElement& c : ofKind("position")) {
        HDRPositionPicker* p = addPicker(c, HDRPositionPicker::eMODE_POSITION);
        p->SetPositionType(unsigned(std::max(0, intAttr(c, "type"))));
        p->SetDefaultValue(floatAttr(c, "x"), floatAttr(c, "y"), 0u);
        p->ResetToDefaultValues();
        set.aPositions.append(p);
    }
    for (const QDomElement& c : ofKind("spline")) {
        HDRPositionPicker* p = addPicker(c, HDRPositionPicker::eMODE_SPLINE);
        // Category 1 selects the effect curve; any other value, a missing one included, selects
        // the gradation curve. The preset number is held to 0 to 11, so 15 becomes 11.
        p->SetSplineMode(intAttr(c, "category") == 1 ? HDRPositionPicker::eSPLINE_EFFECT
                                                     : HDRPositionPicker::eSPLINE_GRADATION,
                         unsigned(std::clamp(intAttr(c, "default"), 0, 11)));
        p->SetDisplayColorMode(unsigned(std::clamp(intAttr(c, "color"), 0, 3)));
        set.aSplines.append(p);
    }
    for (const QDomElement& c : ofKind("color")) {
        HDRPositionPicker* p = addPicker(c, HDRPositionPicker::eMODE_COLOR);
        // The three values are the colour's components; there is no point index here as there is
        // for lines and positions.
        p->SetDefaultValue(floatAttr(c, "r"), floatAttr(c, "g"), floatAttr(c, "b"));
        p->ResetToDefaultValues();
        set.aColors.append(p);
    }

    // Tests the whole control list, so an operator whose controls are all hidden gets a page
    // without this label.
    if (controls.isEmpty()) {
        auto* label = new QLabel(trDock("keine Parameter verfügbar"), page);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setStyleSheet("font: italic");
        label->setFixedSize(253, 15);
        gaps.Settle();
        layout->addWidget(label);
    }
    layout->addSpacing(15);
    // Replaces the disabled state set at creation: a geometry may have been copied on another page
    // before this one was built, and pasting must then be possible here too.
    for (QPushButton* b : set.aGeometryPaste) b->setEnabled(m_bGeometryCopied);
    // A page built after a preset was shown gets what the others got then.
    if (m_pCurrentPostProcessing)
        for (const auto* pickers : {&set.aPositions, &set.aLines, &set.aSplines, &set.aGeometries})
            for (HDRPositionPicker* p : *pickers) {
                // Colour pickers are not among the lists walked here. Before a preset has been
                // shown the pointer is null and the whole step is skipped.
                p->UpdateExposureSeries();
                p->SetPostProcessing(m_pCurrentPostProcessing);
            }
}
