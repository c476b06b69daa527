// The application-wide grab of the next click or key press: while a grab is
// active, every mouse button, key and drop event of the application is first
// offered to one receiver, which swallows it (false) or ends the grab and lets
// it through (true). At most one grab exists at a time.
#pragma once

#include <QObject>

class QEvent;

class IGlobalStateReceiver {
public:
    virtual void eventActivate() {}
    virtual void eventDeactivate() {}
    // false: swallow the event and keep the grab; true: end the grab and let
    // the event through.
    virtual bool eventFilter(QObject* watched, QEvent* event) = 0;
};

class CGlobalState : public QObject {
    Q_OBJECT
public:
    // Replaces any grab (its receiver is not told) by one for receiver and
    // installs it as the application's event filter.
    static void Activate(IGlobalStateReceiver* receiver);
    // Ends the grab: the receiver's eventDeactivate(), the filter removed.
    // The instance stays until the next Activate or DeleteInstance.
    static void Deactivate();
    static void DeleteInstance();

    static CGlobalState* s_pInstance;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CGlobalState(IGlobalStateReceiver* receiver) : m_pReceiver(receiver) {}

    IGlobalStateReceiver* m_pReceiver;
};
