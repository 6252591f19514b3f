#include "platform/x11/window_state_hints.h"

#include <QWidget>

#include "platform/x11/x11_atoms.h"

#ifdef HN_HAVE_XCB
#include <array>
#include <cstdlib>
#include <vector>
#endif

namespace {

#ifdef HN_HAVE_XCB
struct StateAtom
{
    const char *name;
    bool WindowStateHints::States::*member;
};

// KWin leaves a window out of its switcher only by a state of its own; the others go by the
// task bar's.
constexpr std::array<StateAtom, 5> stateAtoms{{
    {"_NET_WM_STATE_SKIP_TASKBAR", &WindowStateHints::States::skipTaskbar},
    {"_NET_WM_STATE_SKIP_PAGER", &WindowStateHints::States::skipTaskbar},
    {"_KDE_NET_WM_STATE_SKIP_SWITCHER", &WindowStateHints::States::skipTaskbar},
    {"_NET_WM_STATE_ABOVE", &WindowStateHints::States::above},
    {"_NET_WM_STATE_STAYS_ON_TOP", &WindowStateHints::States::above},
}};

std::vector<xcb_atom_t> currentStates(xcb_connection_t *c, xcb_window_t window, xcb_atom_t state)
{
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *v = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        atoms.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return atoms;
}
#endif

} // namespace

namespace WindowStateHints {

void prepare(QWidget *window, States states)
{
#ifdef HN_HAVE_XCB
    xcb_connection_t *c = X11::qtConnection();
    if (!c)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = X11::atom(c, "_NET_WM_STATE");
    if (state == XCB_ATOM_NONE)
        return;
    // Qt adds its own states to what it finds there when it maps the window.
    std::vector<xcb_atom_t> atoms = currentStates(c, id, state);
    for (const StateAtom &s : stateAtoms) {
        const xcb_atom_t a = X11::atom(c, s.name);
        std::erase(atoms, a);
        if (states.*s.member && a != XCB_ATOM_NONE)
            atoms.push_back(a);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.data());
    xcb_flush(c);
#else
    Q_UNUSED(window);
    Q_UNUSED(states);
#endif
}

void request(QWidget *window, States states)
{
#ifdef HN_HAVE_XCB
    xcb_connection_t *c = X11::qtConnection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t state = X11::atom(c, "_NET_WM_STATE");
    if (!screen || state == XCB_ATOM_NONE)
        return;
    for (const StateAtom &s : stateAtoms) {
        const xcb_atom_t a = X11::atom(c, s.name);
        if (a == XCB_ATOM_NONE)
            continue;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(window->winId());
        message.type = state;
        message.data.data32[0] = states.*s.member ? 1 : 0; // add or remove
        message.data.data32[1] = a;
        message.data.data32[3] = 1; // an application asks
        xcb_send_event(c, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
    }
    xcb_flush(c);
#else
    Q_UNUSED(window);
    Q_UNUSED(states);
#endif
}

} // namespace WindowStateHints
