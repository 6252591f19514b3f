// The floor a window manager sets: maps as many plain, empty top-level windows as asked, each at a
// place of its own and titled "Pad N", and stays until killed. Built by show_windows.sh.
//   empty_windows COUNT
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 100;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK;
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE};
    for (int n = 1; n <= count; ++n) {
        xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, int16_t((n % 20) * 60),
                          int16_t((n / 20) * 200), 400, 300, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, mask, values);
        const std::string title = "Pad " + std::to_string(n);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            uint32_t(title.size()), title.data());
        xcb_map_window(c, w);
    }
    xcb_flush(c);
    while (xcb_generic_event_t *e = xcb_wait_for_event(c))
        std::free(e);
    xcb_disconnect(c);
    return 0;
}
