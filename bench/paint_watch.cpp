// Starts a program and prints when its windows were last drawn on before the screen stayed
// still, and the CPU time it took until it went idle. Drawing is seen through the X server's
// damage reports on the program's own top-level windows (those whose _NET_WM_PID is its process
// id), so that nothing is asked of the program and the server does no more than it would for a
// compositor. The screen stays still once COUNT windows of the program are mapped and none has
// been drawn on for QUIET milliseconds; the program is idle once it spends less than a
// millisecond of CPU in a second. It waits for the window manager to be ready before it starts the
// program, and ends it with SIGTERM afterwards. Built by paint_startup.sh.
//   paint_watch COUNT QUIET PROGRAM [ARGS...]
// With PAINT_WATCH_TRACE set, each drawing is told on the standard error as it comes.
// Prints "painted MS windows N cpu MS idle-cpu MS/s": the time from the start to the last
// drawing, the windows seen, the CPU time (all threads) until idle, and the CPU it spends per
// second once idle (or over the last second watched, when it never went idle).
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Free
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

xcb_connection_t *c;

xcb_atom_t atom(const char *name)
{
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : XCB_ATOM_NONE;
}

pid_t windowPid(xcb_window_t w, xcb_atom_t netWmPid)
{
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
        return 0;
    return pid_t(*static_cast<const uint32_t *>(xcb_get_property_value(r.get())));
}

// A probe mapped before the window manager took over the screen would be mapped at once, and
// every window of a program started that early would count without the manager's work.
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

// Nanoseconds on a CPU of every thread of the process.
long long cpuNs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    long long sum = 0;
    if (DIR *d = opendir(tasks.c_str())) {
        while (const dirent *t = readdir(d)) {
            if (t->d_name[0] == '.')
                continue;
            std::ifstream stat(tasks + "/" + t->d_name + "/schedstat");
            long long ns = 0;
            if (stat >> ns)
                sum += ns;
        }
        closedir(d);
    }
    return sum;
}

double msSince(Clock::time_point start, Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: paint_watch COUNT QUIET PROGRAM [ARGS...]\n");
        return 2;
    }
    const size_t count = size_t(std::atoi(argv[1]));
    const auto quiet = std::chrono::milliseconds(std::atoi(argv[2]));
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    Reply<xcb_damage_query_version_reply_t> version(
        xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!version || !damage || !damage->present) {
        std::fprintf(stderr, "no damage extension\n");
        return 1;
    }
    const xcb_atom_t netWmPid = atom("_NET_WM_PID");
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    waitForWindowManager(screen->root, screen->root_visual);
    // Every window made under the root (the manager's frames, the program's own popups) is
    // watched for the windows made and mapped in it in turn.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(xcb_get_file_descriptor(c));
        execvp(argv[3], argv + 3);
        std::perror(argv[3]);
        _exit(127);
    }

    const bool trace = std::getenv("PAINT_WATCH_TRACE") != nullptr;
    std::set<xcb_window_t> checked;
    std::map<xcb_window_t, xcb_damage_damage_t> watched;
    Clock::time_point lastDrawn = start;
    const auto deadline = start + std::chrono::seconds(60);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (Reply<xcb_generic_event_t> e{xcb_poll_for_event(c)}) {
            const uint8_t type = e->response_type & 0x7f;
            if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
                const auto *d = reinterpret_cast<const xcb_damage_notify_event_t *>(e.get());
                lastDrawn = Clock::now();
                if (trace)
                    std::fprintf(stderr, "%.1f drawn 0x%x %dx%d+%d+%d\n", msSince(start, lastDrawn),
                                 d->drawable, d->area.width, d->area.height, d->area.x, d->area.y);
                // Reported again at the next drawing once this one is taken away.
                xcb_damage_subtract(c, d->damage, XCB_NONE, XCB_NONE);
            } else if (type == XCB_CREATE_NOTIFY) {
                const auto *create = reinterpret_cast<const xcb_create_notify_event_t *>(e.get());
                xcb_change_window_attributes(c, create->window, XCB_CW_EVENT_MASK, &mask);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(e.get());
                if (checked.insert(map->window).second && windowPid(map->window, netWmPid) == pid) {
                    const xcb_damage_damage_t id = xcb_generate_id(c);
                    xcb_damage_create(c, id, map->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    watched.emplace(map->window, id);
                    lastDrawn = Clock::now();
                }
            }
        }
        xcb_flush(c);
        if (xcb_connection_has_error(c))
            return 1;
        const Clock::time_point now = Clock::now();
        if (watched.size() >= count && now - lastDrawn >= quiet)
            break;
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(quiet - (now - lastDrawn));
        poll(&fd, 1, int(std::max<long long>(1, std::min<long long>(wait.count(), 100))));
    }
    const double painted = msSince(start, lastDrawn);
    const size_t windows = watched.size();

    // Idle once a second passes with less than a millisecond of CPU; the CPU until idle is what
    // it had spent at the start of that second.
    long long before = cpuNs(pid);
    long long idleFrom = before;
    double idleRate = -1;
    for (int second = 0; second < 30; ++second) {
        usleep(1000 * 1000);
        const long long after = cpuNs(pid);
        idleRate = double(after - before) / 1e6;
        idleFrom = before;
        before = after;
        if (idleRate < 1.0)
            break;
    }
    std::printf("painted %.0f windows %zu cpu %.0f idle-cpu %.1f\n", painted, windows,
                double(idleFrom) / 1e6, idleRate);
    std::fflush(stdout);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(c);
    return windows >= count ? 0 : 1;
}
