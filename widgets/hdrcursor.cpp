#include "hdrcursor.h"

#include <QPixmap>

// Qt cannot build a cursor before the application object exists: until
// Init() these hold no cursor data and must not be used.

QCursor HDRCursor::Arrow;
QCursor HDRCursor::Pipette;
QCursor HDRCursor::ClosedHand;
QCursor HDRCursor::OpenHand;
QCursor HDRCursor::Cross;
QCursor HDRCursor::Paint;
QCursor HDRCursor::PaintStamp;
QCursor HDRCursor::Smooth;
QCursor HDRCursor::SmoothStamp;
QCursor HDRCursor::DeGhost;
QCursor HDRCursor::Clear;
QCursor HDRCursor::ClearStamp;
QCursor HDRCursor::DragDirection;
QCursor HDRCursor::Fill;

namespace {
struct SCursorPicture {
    QCursor* cursor;
    const char* name;
    int hotX;  // -1, -1: the centre of the picture
    int hotY;
};

const SCursorPicture kCursors[] = {
    {&HDRCursor::Arrow, "Arrow", 0, 0},
    {&HDRCursor::Pipette, "Pipette", 0, 31},
    {&HDRCursor::ClosedHand, "ClosedHand", 8, 8},
    {&HDRCursor::OpenHand, "OpenHand", 8, 8},
    {&HDRCursor::Cross, "Cross", -1, -1},
    {&HDRCursor::Paint, "Paint", 0, 0},
    {&HDRCursor::PaintStamp, "PaintStamp", 0, 0},
    {&HDRCursor::Smooth, "Smooth", 0, 0},
    {&HDRCursor::SmoothStamp, "SmoothStamp", 0, 0},
    {&HDRCursor::DeGhost, "DeGhost", 0, 0},
    {&HDRCursor::Clear, "Clear", 0, 0},
    {&HDRCursor::ClearStamp, "ClearStamp", 0, 0},
    {&HDRCursor::DragDirection, "DragDirection", 8, 8},
    {&HDRCursor::Fill, "Fill", 10, 21},
};
}  // namespace

void HDRCursor::Init()
{
    for (const SCursorPicture& c : kCursors) {
        const QPixmap picture(QString(":/cursor/Cursor_%1.png").arg(c.name));
        *c.cursor = QCursor(picture, c.hotX, c.hotY);
    }
}

// Plain arrows hold no pixmap, and Qt keeps shape cursors valid past the
// application object's end.
void HDRCursor::Release()
{
    for (const SCursorPicture& c : kCursors) *c.cursor = QCursor(Qt::ArrowCursor);
}
