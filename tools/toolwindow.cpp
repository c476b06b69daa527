/*
 * Replaces a dialog's flags, modality and opacity; call it before showing, since setWindowFlags
 * hides the window.
 */
#include "toolwindow.h"

#include <QDialog>

void SetToolWindowFrame(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowOpacity(1.0);
}
