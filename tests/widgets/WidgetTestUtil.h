// Small helpers of the widget tests: event counters and synthetic input.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWheelEvent>
#include <QWidget>

// Counts the events of one type that reach an object.
struct EventCounter : QObject {
    EventCounter(QObject* target, QEvent::Type type) : type(type) { target->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == type) ++count;
        return false;
    }
    QEvent::Type type;
    int count = 0;
};

// Sends one wheel notch (upwards) to the widget's centre; returns whether the
// widget accepted it.
inline bool SendWheel(QWidget* widget)
{
    const QPointF pos = QRectF(widget->rect()).center();
    QWheelEvent wheel(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    return wheel.isAccepted();
}
