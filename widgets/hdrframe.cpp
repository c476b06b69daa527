#include "hdrframe.h"

namespace {
IMainWindowFrame* s_pFrame = nullptr;
}

IMainWindowFrame::~IMainWindowFrame()
{
    if (s_pFrame == this) s_pFrame = nullptr;
}

IMainWindowFrame* IMainWindowFrame::Instance() { return s_pFrame; }

void IMainWindowFrame::SetInstance(IMainWindowFrame* frame) { s_pFrame = frame; }

QString IMainWindowFrame::ReplaceStyleSheetCodes(QString text, int) { return text; }

bool IMainWindowFrame::IsShowInfoActChecked() const { return false; }

void IMainWindowFrame::SetShowInfoActChecked(bool) {}

QRect IMainWindowFrame::MainWindowGeometry() const { return QRect(); }

QString IMainWindowFrame::InfoDockHtml() const { return QString(); }

void IMainWindowFrame::SetInfoDockVisible(bool) {}

void IMainWindowFrame::UpdateInfoText(const QString&) {}

void IMainWindowFrame::SetRadiusText(const QString&) {}

// Without a parallel buffer service nothing can be written or read.
int IMainWindowFrame::MT_SaveDataBuffer(int, QString*, unsigned char**, int*, int*, int*) { return -2; }

int IMainWindowFrame::MT_LoadDataBuffer(int, QString*, unsigned char**, int*, int*, int*) { return -2; }
