// A window that shows the shared widgets together, in one style theme:
//   hdrq_widgets_gallery [--style N] [--grab file.png]
// With --grab the window is rendered into a PNG and the program ends.
// Not shipped, not a test: a place to look at the widgets.
#include <QApplication>
#include <QCommandLineParser>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <clocale>
#include <cstdio>

#include "GUI_BaseLabel.h"
#include "GUI_ComboBox.h"
#include "GUI_LineEdit.h"
#include "GUI_PushButton.h"
#include "GUI_SectionFrame.h"
#include "GUI_Slider.h"
#include "QZ_Global.h"
#include "hdrcollapsible.h"
#include "hdrcursor.h"
#include "hdrdockwidget.h"
#include "hdrframe.h"
#include "hdricons.h"
#include "hdrslider.h"
#include "hdrstyletheme.h"

namespace {

// The gallery's stand-in for the main window frame: the style theme only.
struct GalleryFrame : IMainWindowFrame {
    CStyleTheme theme;
    // Uses the same theme object from which main builds the window's sheet, so both follow the
    // --style code.
    QString ReplaceStyleSheetCodes(QString text, int groups) override
    {
        return theme.ReplaceStyleSheetCodes(text, groups);
    }
};

// A small style sheet in theme codes, so the window shows the theme.
const char* const kGalleryStyle =
    "QWidget { background: #STYLE_BACKGROUND+2; color: #STYLE_TEXTCOLOR; }"
    "QGroupBox { background: #STYLE_BOXCOLOR; border: 1px solid #STYLE_BORDERCOLOR+3;"
    " border-radius: STYLE_BORDERRADIUS; margin-top: 4px; }"
    "QPushButton { background: #STYLE_MAINCOLOR-1; border: 1px solid #STYLE_BORDERCOLOR;"
    " border-radius: STYLE_BORDERRADIUS-1; padding: 3px 8px; }"
    "QPushButton:checked { background: #STYLE_SELECTCOLOR; color: #STYLE_BACKGROUND; }"
    "QLineEdit, QSpinBox, QComboBox { background: #STYLE_BACKGROUND; border: 1px solid #STYLE_BORDERCOLOR+3; }"
    "QDockWidget::title { background: #STYLE_MAINCOLOR-2; padding: 3px; }";

// A picture view that shows the overlay drawing helpers over a gradient.
class OverlayLabel : public GUI::CBaseLabel {
public:
    explicit OverlayLabel(QWidget* parent) : GUI::CBaseLabel(parent)
    {
        // The coordinates in paintEvent are fixed numbers made for this size. The triangle reaches
        // x 245 and y 140, so a smaller label would cut it off.
        setFixedSize(260, 150);
        SetBorderSize(6);
    }

protected:
    // Paints from back to front: background, gradient, shapes, and the border last so that it lies
    // over whatever reaches the edge.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), BackgroundColor());
        const QRectF r = fSafeContentsRect();
        // Runs from dark on the left to light on the right, so the shadows can be judged on both.
        // The line from x 20 to x 240 crosses nearly the whole range.
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, QColor(20, 30, 60));
        g.setColorAt(1, QColor(240, 220, 170));
        p.fillRect(r, g);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1));
        GUI::DrawShadowedCross(p, QPointF(40, 40), 16, 1);
        GUI::DrawShadowedEllipse(p, QPoint(100, 45), 22, 1);
        GUI::DrawShadowedArc(p, QPoint(170, 45), 22, 0, 270, 2);
        GUI::DrawShadowedLine(p, QLine(20, 120, 240, 90), 2);
        GUI::DrawShadowedText(p, 20, 80, "GUI::DrawShadowedText");
        const QPoint tri[] = {{200, 100}, {245, 140}, {160, 140}};
        // Set just before the polygon because a painter's brush stays in force for everything
        // drawn later; the ellipse above is not filled with it. Alpha 180 of 255 lets about 30
        // percent of the gradient show through.
        p.setBrush(QColor(200, 80, 60, 180));
        GUI::DrawPolygon(p, tri, 3);
        DrawBorder(p);
    }
};

// A dock with three collapsible groups, one open, one marked as modified and one closed, so their
// header states can be compared side by side.
class GalleryDock : public HDRDockWidget {
public:
    explicit GalleryDock(QWidget* parent) : HDRDockWidget("Dock", parent)
    {
        // Ties the content widget's size to the limits of its layout, so it follows when a group
        // opens or closes. The top alignment keeps the groups together instead of spreading them
        // over the dock's height.
        m_pContentLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
        m_pContentLayout->setAlignment(Qt::AlignTop);
        auto* open = new HDRCollapsible(m_pContentWidget);
        open->SetHeader("Offene Gruppe");
        // The last argument of AddWidget puts the slider among the widgets that the group hides
        // when it is collapsed; with false it would stay visible.
        open->AddWidget(new HDRSlider(open, "Stärke", "schwach", "stark", "%", 0, 100, true), true, true);
        open->AddWidget(new HDRSlider(open, "Radius", "klein", "groß", "px", 0, 500, 5, 1, false,
                                      "stop:0 #303030, stop:1 #d0d0d0", false),
                        true, true);
        m_pContentLayout->addWidget(open);

        auto* modified = new HDRCollapsible(m_pContentWidget);
        modified->SetHeader("Geänderte Gruppe");
        auto* check = new GUI::CCheckBox(modified);
        check->setText("Option");
        modified->AddWidget(check, true, true);
        // Switches the header arrow to its "_Changed" picture; the group stays open.
        modified->SetModified(true);
        m_pContentLayout->addWidget(modified);

        auto* closed = new HDRCollapsible(m_pContentWidget);
        closed->SetHeader("Geschlossene Gruppe");
        closed->AddWidget(new QLabel("verborgen", closed), true, true);
        // The argument is the wanted open state, so false closes the group. The label was listed
        // before and is hidden with it.
        closed->Collapse(false);
        m_pContentLayout->addWidget(closed);
        SetHighlighted(true);
    }
    void GetInfoText(QString& text) override { text = "<p>Gallery dock</p>"; }
};

// Builds a grid of two columns with one control or pair per row; wide controls span both columns.
// Everything is created with the box as parent and the box belongs to the given parent, so nothing
// is deleted by hand.
QWidget* Controls(QWidget* parent)
{
    auto* box = new QGroupBox("GUI:: controls", parent);
    auto* grid = new QGridLayout(box);

    auto* withSpin = new GUI::CSlider(box, "Radius", "klein", "groß", "px", 0, 200, 44);
    withSpin->SetValue(120, true);
    grid->addWidget(withSpin, 0, 0, 1, 2);

    auto* modifiedSlider = new GUI::CSlider(box, "Deckkraft", "0", "100");
    modifiedSlider->SetNeutralValueEnabled(true);
    modifiedSlider->SetModifiedColor(QColor(255, 133, 40));
    modifiedSlider->SetValue(80, true);
    grid->addWidget(modifiedSlider, 1, 0, 1, 2);

    auto* gradient = new GUI::CSlider(box, "Farbton", "rot", "blau");
    // The text is only the list of colour stops of a Qt gradient, not a complete style sheet: red
    // at the start, green in the middle at 0.5 and blue at the end.
    gradient->SetStyleSheet("stop:0 #d03030, stop:0.5 #30d030, stop:1 #3030d0");
    grid->addWidget(gradient, 2, 0, 1, 2);

    auto* faded = new GUI::CSlider(box, "Gedimmt (0.35)", "links", "rechts");
    // The caption of this slider repeats the number, so change both together. The same holds for
    // the faded button and label at the end of the grid.
    faded->SetOpacity(0.35f);
    grid->addWidget(faded, 3, 0, 1, 2);

    auto* spin = new GUI::CSpinBox(0, 100, box);
    // The neutral value is switched on before a value is set, to show the control in the changed
    // state that its caption names. The check box below is set up in the same order.
    spin->SetNeutralValueEnabled(true);
    spin->SetValue(70, true);
    grid->addWidget(new QLabel("CSpinBox (geändert)", box), 4, 0);
    grid->addWidget(spin, 4, 1);

    auto* check = new GUI::CCheckBox(box);
    check->setText("CCheckBox (geändert)");
    check->SetNeutralValueEnabled(true);
    check->SetValue(true, true);
    grid->addWidget(check, 5, 0, 1, 2);

    auto* combo = new GUI::CComboBox(box);
    combo->addItems({"CComboBox", "zweiter Eintrag", "dritter Eintrag"});
    grid->addWidget(combo, 6, 0);
    grid->addWidget(new GUI::QLineEditExt("QLineEditExt", box), 6, 1);

    auto* modifiedButton = new GUI::CPushButton(box);
    modifiedButton->setText("CPushButton (geändert)");
    modifiedButton->SetModified(true);
    grid->addWidget(modifiedButton, 7, 0);
    auto* checked = new GUI::CPushButton(box);
    checked->setText("geprüft");
    checked->setCheckable(true);
    checked->SetChecked(true, true);
    grid->addWidget(checked, 7, 1);

    auto* dim = new GUI::COpacityPushButton(box);
    dim->setText("COpacityPushButton 0.4");
    // Written straight into the field rather than through a setter. The window is not shown yet,
    // so the first paint already uses this value.
    dim->m_fOpacity = 0.4f;
    grid->addWidget(dim, 8, 0);
    auto* dimLabel = new GUI::COpacityLabel("COpacityLabel 0.5", box);
    dimLabel->m_fOpacity = 0.5f;
    grid->addWidget(dimLabel, 8, 1);
    return box;
}

// Shows HDRSlider through several of its constructors: with unit and range, with a plain flag in
// their place, and with two texts alone.
QWidget* Sliders(QWidget* parent)
{
    auto* box = new QGroupBox("HDRSlider", parent);
    auto* column = new QVBoxLayout(box);
    auto* plain = new HDRSlider(box, "Helligkeit", "dunkel", "hell", "%", 0, 100, false);
    plain->SetValueInt(65);
    column->addWidget(plain);
    auto* centred = new HDRSlider(box, "Sättigung", "grau", "bunt", true);
    centred->SetValueInt(40);
    column->addWidget(centred);
    auto* disabled = new HDRSlider(box, "Gesperrt", "aus", "an", "px", 0, 50, false);
    disabled->SetValueInt(20);
    // Disabled only after its value is set, so it shows the locked look at 20 of 50 rather than at
    // an untouched position.
    disabled->SetEnabled(false);
    column->addWidget(disabled);
    column->addWidget(new HDRSlider(box, "nur Texte links", "rechts"));
    return box;
}

// Stacks the overlay label, a row with the pictures of the custom cursors and the icon attribution
// in one section frame.
QWidget* Pictures(QWidget* parent)
{
    auto* frame = new GUI::CSectionFrame(parent);
    auto* column = new QVBoxLayout(frame);
    column->addWidget(new QLabel("CSectionFrame, CBaseLabel and the drawing helpers", frame));
    column->addWidget(new OverlayLabel(frame));
    auto* cursors = new QHBoxLayout;
    // Walks over pointers to the shared cursors, so HDRCursor::Init must have run before. A cursor
    // with a standard shape has no pixmap in Qt and would leave its label blank.
    for (const QCursor* c : {&HDRCursor::Arrow, &HDRCursor::Pipette, &HDRCursor::ClosedHand, &HDRCursor::OpenHand,
                             &HDRCursor::Cross, &HDRCursor::Paint, &HDRCursor::PaintStamp, &HDRCursor::Smooth,
                             &HDRCursor::SmoothStamp, &HDRCursor::DeGhost, &HDRCursor::Clear,
                             &HDRCursor::ClearStamp, &HDRCursor::DragDirection, &HDRCursor::Fill}) {
        auto* picture = new QLabel(frame);
        picture->setPixmap(c->pixmap());
        // A medium grey, independent of the theme, against which both black and white parts of a
        // cursor stand out.
        picture->setStyleSheet("background: #a0a0a0;");
        cursors->addWidget(picture);
    }
    // Takes up the spare width, so the pictures stay together on the left.
    cursors->addStretch();
    column->addLayout(cursors);
    column->addWidget(new QLabel(HDRIcons::kSilkAttribution, frame));
    return frame;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Must follow the QApplication constructor, which on Unix sets the locale from the
    // environment. With the "C" numeric locale the C functions write and read 0.5 with a point,
    // whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser parser;
    parser.addOption({"style", "Style code (0..6, 99).", "code", "2"});
    parser.addOption({"grab", "Render the window into this PNG and quit.", "file"});
    // Prints a message and ends the program on an unknown option, so the code below runs only with
    // options it knows.
    parser.process(app);

    // Icons and cursors are built from pixmaps, which need the application object, and they have
    // to be ready before the first widget asks for them.
    HDRIcons::InstallTheme();
    HDRCursor::Init();
    GalleryFrame frame;
    // A text that is not a number becomes 0 in toInt, which selects style 0; without the option
    // the default is 2.
    frame.theme.m_iStyleCode = parser.value("style").toInt();
    // Registered before any widget is built, so widgets can already ask for theme codes in their
    // constructors. Only the pointer is passed, and the frame lives until main returns.
    IMainWindowFrame::SetInstance(&frame);

    int result = 0;
    {
        // Lives in its own block so that it and all its child widgets are gone before the frame is
        // unregistered and the cursors are released below.
        QMainWindow window;
        window.setWindowTitle("HDR Quorbel widget gallery");
        window.setStyleSheet(frame.theme.ReplaceStyleSheetCodes(kGalleryStyle, CStyleTheme::eAllGroups));
        auto* central = new QWidget(&window);
        auto* grid = new QGridLayout(central);
        // The controls fill the left column over two rows; sliders and pictures share the right
        // one.
        grid->addWidget(Controls(central), 0, 0, 2, 1);
        grid->addWidget(Sliders(central), 0, 1);
        grid->addWidget(Pictures(central), 1, 1);
        window.setCentralWidget(central);
        window.addDockWidget(Qt::RightDockWidgetArea, new GalleryDock(&window));
        window.resize(1280, 720);
        window.show();

        if (parser.isSet("grab")) {
            const QString file = parser.value("grab");
            QTimer::singleShot(300, &window, [&] {
                result = window.grab().save(file, "PNG") ? 0 : 1;
                if (result) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                app.quit();
            });
        }
        // Without --grab this returns when the window is closed, as Qt by default quits with the
        // last window.
        app.exec();
    }
    IMainWindowFrame::SetInstance(nullptr);
    // Runs while the application object still exists, since app was declared first and is
    // destroyed last.
    HDRCursor::Release();
    return result;
}
