// The application's mouse cursors as process-wide objects. Init() gives them
// their compiled-in pictures once the application object exists (Qt cannot
// build a cursor before it, so they are unusable until then); Release()
// turns them into plain arrows again and must run before the application
// object goes away, since their pixmaps cannot outlive it.
#pragma once

#include <QCursor>

class HDRCursor {
public:
    static QCursor Arrow;
    static QCursor Pipette;
    static QCursor ClosedHand;
    static QCursor OpenHand;
    static QCursor Cross;
    static QCursor Paint;
    static QCursor PaintStamp;
    static QCursor Smooth;
    static QCursor SmoothStamp;
    static QCursor DeGhost;
    static QCursor Clear;
    static QCursor ClearStamp;
    static QCursor DragDirection;
    static QCursor Fill;

    static void Init();
    static void Release();
};
