// Starts a program and prints how many milliseconds after its start the window manager had mapped
// COUNT of its windows, and the program's process id; the program is left running. Watching the
// root window's map events costs the X server nothing, where polling it with searches would slow
// every client down in proportion to the windows it already has. It waits for the window manager
// to be ready before it starts the program. Built by show_windows.sh.
//   map_watch COUNT name|class REGEX PROGRAM [ARGS...]
// A window counts when its title (name) or its WM_CLASS instance or class (class) matches the
// whole REGEX.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>

namespace {

struct Free
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

xcb_connection_t *c;
xcb_atom_t netWmName;
xcb_atom_t utf8String;

xcb_atom_t atom(const char *name)
{
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : XCB_ATOM_NONE;
}

std::string property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type)
{
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 1024), nullptr));
    if (!r || r->type == XCB_ATOM_NONE)
        return {};
    return std::string(static_cast<const char *>(xcb_get_property_value(r.get())),
                       size_t(xcb_get_property_value_length(r.get())));
}

std::string title(xcb_window_t w)
{
    std::string name = property(w, netWmName, utf8String);
    return name.empty() ? property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : name;
}

// WM_CLASS holds the instance and the class, each ended by a null: either may match.
bool classMatches(xcb_window_t w, const std::regex &pattern)
{
    const std::string both = property(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    const size_t end = both.find('\0');
    if (end == std::string::npos)
        return false;
    const std::string instance = both.substr(0, end);
    const std::string klass = both.substr(end + 1, both.find('\0', end + 1) - end - 1);
    return std::regex_match(instance, pattern) || std::regex_match(klass, pattern);
}

bool viewable(xcb_window_t w)
{
    Reply<xcb_get_window_attributes_reply_t> r(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The client window a window manager's frame holds, a few levels down, that matches.
xcb_window_t matching(xcb_window_t w, bool byClass, const std::regex &pattern, int depth)
{
    const bool matches = byClass ? classMatches(w, pattern) : std::regex_match(title(w), pattern);
    if (matches && viewable(w))
        return w;
    if (depth == 0)
        return XCB_WINDOW_NONE;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (xcb_window_t found = matching(children[i], byClass, pattern, depth - 1))
            return found;
    return XCB_WINDOW_NONE;
}

// Returns once a window manager manages new windows: a probe window mapped before it had taken
// over the screen would be mapped at once (and adopted later), so every window of a program
// started too early would count without the manager's work.
void waitForWindowManager(xcb_window_t root, xcb_visualid_t visual)
{
    const xcb_window_t probe = xcb_generate_id(c);
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, visual, XCB_CW_EVENT_MASK, &mask);
    xcb_map_window(c, probe);
    xcb_flush(c);
    while (Reply<xcb_generic_event_t> e{xcb_wait_for_event(c)})
        if ((e->response_type & 0x7f) == XCB_REPARENT_NOTIFY)
            break;
    xcb_destroy_window(c, probe);
    xcb_flush(c);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: map_watch COUNT name|class REGEX PROGRAM [ARGS...]\n");
        return 2;
    }
    const size_t count = size_t(std::atoi(argv[1]));
    const bool byClass = std::strcmp(argv[2], "class") == 0;
    const std::regex pattern(argv[3], std::regex::extended);
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    netWmName = atom("_NET_WM_NAME");
    utf8String = atom("UTF8_STRING");
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    waitForWindowManager(root, screen->root_visual);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(xcb_get_file_descriptor(c));
        execvp(argv[4], argv + 4);
        std::perror(argv[4]);
        _exit(127);
    }
    std::set<xcb_window_t> mapped;
    while (mapped.size() < count) {
        Reply<xcb_generic_event_t> e(xcb_wait_for_event(c));
        if (!e)
            return 1;
        const uint8_t type = e->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // A frame the window manager made: its client may be mapped inside it after it.
            const auto *create = reinterpret_cast<const xcb_create_notify_event_t *>(e.get());
            xcb_change_window_attributes(c, create->window, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(c);
            continue;
        }
        if (type != XCB_MAP_NOTIFY)
            continue;
        const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(e.get());
        if (xcb_window_t w = matching(map->window, byClass, pattern, 3))
            mapped.insert(w);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    std::printf("%lld %d\n", static_cast<long long>(ms.count()), int(pid));
    xcb_disconnect(c);
    return 0;
}
