// What the shared widgets need of the main window frame. The main window
// implements this interface and registers itself once it exists; until then
// (and in tests without a frame) the widgets fall back to neutral behaviour:
// style codes stay unresolved, the show-info state is off, buffer IO fails.
#pragma once

#include <QRect>
#include <QString>

class IMainWindowFrame {
public:
    virtual ~IMainWindowFrame();

    // The registered frame (null before the main window exists).
    static IMainWindowFrame* Instance();
    // Registers the frame; null unregisters it.
    static void SetInstance(IMainWindowFrame* frame);

    // The text with every style code of the selected groups replaced by the
    // current style theme's value.
    virtual QString ReplaceStyleSheetCodes(QString text, int groups);

    // The checked state of the show-info action, and setting it without its
    // signals (the info dock follows).
    virtual bool IsShowInfoActChecked() const;
    virtual void SetShowInfoActChecked(bool checked);
    // The main window's geometry, over which dialogs are centred (a null
    // rectangle when unknown).
    virtual QRect MainWindowGeometry() const;

    // The info dock: its current HTML, its visibility, and a new text.
    virtual QString InfoDockHtml() const;
    virtual void SetInfoDockVisible(bool visible);
    virtual void UpdateInfoText(const QString& html);

    // The central preview's radius text.
    virtual void SetRadiusText(const QString& text);

    // The parallel buffer save and load: n entries of five parallel columns;
    // 0 on success.
    virtual int MT_SaveDataBuffer(int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
                                  int* bytesPerPixel);
    virtual int MT_LoadDataBuffer(int n, QString* paths, unsigned char** buffers, int* widths, int* heights,
                                  int* bytesPerPixel);
};
