#include "globalstate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <cstdint>

namespace {
// Mouse press, release and double click, key press and release, drop.
constexpr uint64_t kOfferedEvents = (uint64_t(1) << QEvent::MouseButtonPress) |
                                    (uint64_t(1) << QEvent::MouseButtonRelease) |
                                    (uint64_t(1) << QEvent::MouseButtonDblClick) | (uint64_t(1) << QEvent::KeyPress) |
                                    (uint64_t(1) << QEvent::KeyRelease) | (uint64_t(1) << QEvent::Drop);

bool IsOffered(QEvent::Type type)
{
    const int t = static_cast<int>(type);
    return t >= 0 && t < 64 && (kOfferedEvents >> t) & 1u;
}
}  // namespace

CGlobalState* CGlobalState::s_pInstance = nullptr;

void CGlobalState::Activate(IGlobalStateReceiver* receiver)
{
    DeleteInstance();
    s_pInstance = new CGlobalState(receiver);
    if (receiver) receiver->eventActivate();
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(s_pInstance);
}

void CGlobalState::Deactivate()
{
    if (!s_pInstance) return;
    if (s_pInstance->m_pReceiver) s_pInstance->m_pReceiver->eventDeactivate();
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(s_pInstance);
}

void CGlobalState::DeleteInstance()
{
    // Deleting the object also removes it from the application's filters.
    delete s_pInstance;
    s_pInstance = nullptr;
}

bool CGlobalState::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsOffered(event->type()) || !m_pReceiver) return QObject::eventFilter(watched, event);
    // The receiver may start a new grab or delete this one while it decides.
    const QPointer<CGlobalState> self(this);
    const bool release = m_pReceiver->eventFilter(watched, event);
    if (!release) return true;
    if (self && s_pInstance == self) {
        Deactivate();
        return QObject::eventFilter(watched, event);
    }
    return false;
}
