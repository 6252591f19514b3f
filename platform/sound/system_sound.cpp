/*
 * Creates a libcanberra context at the first beep and keeps it for as long as playing succeeds.
 * When creating or playing fails, the fall-back sounds instead and the next beep starts with a new
 * context.
 */
#include "platform/sound/system_sound.h"

#include <QApplication>
#include <canberra.h>

SystemSound::SystemSound(std::function<void()> fallback) : m_fallback(std::move(fallback))
{
    if (!m_fallback)
        m_fallback = [] { QApplication::beep(); };
}

SystemSound::~SystemSound()
{
    if (m_context)
        ca_context_destroy(m_context);
}

void SystemSound::beep()
{
    if (!m_context) {
        if (ca_context_create(&m_context) < 0) {
            m_context = nullptr;
            m_fallback();
            return;
        }
        const QByteArray name = QGuiApplication::applicationDisplayName().toUtf8();
        ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, name.constData(), nullptr);
    }
    const int result = ca_context_play(m_context, 0, CA_PROP_EVENT_ID, "dialog-warning",
                                       CA_PROP_EVENT_DESCRIPTION, "Exclamation", nullptr);
    if (result < 0) {
        // A sound server that went away, or comes later, is asked again at the next beep.
        ca_context_destroy(m_context);
        // Null makes the next beep() create a context and keeps the destructor from destroying
        // this one twice.
        m_context = nullptr;
        m_fallback();
    }
}
