// The floor a window manager sets: maps as many plain, empty top-level windows as asked, each at a
// place of its own and titled "Pad N", and stays until killed; with MAIN 1, one more of the main
// window's size. Each names its process (_NET_WM_PID) as toolkits do. Built by show_windows.sh
// and paint_startup.sh.
//   empty_windows COUNT [MAIN]
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

void mapWindow(xcb_connection_t *c, const xcb_screen_t *screen, xcb_atom_t netWmPid, int x, int y,
               int width, int height, const std::string &title)
{
    const uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK;
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE};
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, int16_t(x), int16_t(y),
                      uint16_t(width), uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, mask, values);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(title.size()), title.data());
    const uint32_t pid = uint32_t(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netWmPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(c, w);
}

} // namespace

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 100;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    static const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t *pidAtom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(sizeof name - 1), name), nullptr);
    const xcb_atom_t netWmPid = pidAtom ? pidAtom->atom : XCB_ATOM_NONE;
    std::free(pidAtom);
    for (int n = 1; n <= count; ++n)
        mapWindow(c, screen, netWmPid, (n % 20) * 60, (n / 20) * 200, 400, 300,
                  "Pad " + std::to_string(n));
    // The size the program's main window opens at.
    if (argc > 2 && std::atoi(argv[2]) != 0)
        mapWindow(c, screen, netWmPid, 0, 0, 258, 325, "Notes");
    xcb_flush(c);
    while (xcb_generic_event_t *e = xcb_wait_for_event(c))
        std::free(e);
    xcb_disconnect(c);
    return 0;
}
