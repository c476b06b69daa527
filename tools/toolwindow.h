// The frame the tool windows share.
#pragma once

class QDialog;

// A fixed-size dialog with a title bar and only a close button, modal to the
// window it opens over, fully opaque. Title and size stay the window's own.
void SetToolWindowFrame(QDialog* dialog);
