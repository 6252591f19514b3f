#pragma once

#include <functional>

struct ca_context;

// The desktop's exclamation sound: the "dialog-warning" event of its sound theme, played through
// the sound server; the bell when no sound server answers.
class SystemSound
{
public:
    // The fall-back is the application's bell unless one is given.
    explicit SystemSound(std::function<void()> fallback = {});
    ~SystemSound();
    SystemSound(const SystemSound &) = delete;
    SystemSound &operator=(const SystemSound &) = delete;

    void beep();

private:
    ca_context *m_context = nullptr;
    std::function<void()> m_fallback;
};
