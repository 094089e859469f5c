#pragma once
// What the probes share: as an X client they watch the root window for MapNotify and
// DAMAGE, and time a program's window from a moment they choose to its mapping and to
// the first frame covering it; /proc gives its memory and CPU time.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace xprobe {

using Clock = std::chrono::steady_clock;

inline long statusKiB(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    return -1;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The process's time on a CPU so far, all its threads (ended ones too), in ms: what
// the machine's load does not stretch.
inline double cpuMs(pid_t pid) {
    clockid_t clock;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The connection, listening on the root for windows mapped and unmapped and for drawing.
struct Display {
    xcb_connection_t* c = nullptr;
    xcb_screen_t* screen = nullptr;
    uint8_t damageNotify = 0;  // the DAMAGE extension's event code; 0 without it

    bool connect() {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) return false;
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
        if (ext && ext->present) {
            std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
            xcb_damage_create(c, xcb_generate_id(c), screen->root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            damageNotify = uint8_t(ext->first_event + XCB_DAMAGE_NOTIFY);
        }
        xcb_flush(c);
        return true;
    }
    ~Display() {
        if (c) xcb_disconnect(c);
    }

    void drain() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c))
            std::free(e);
    }
};

struct Shown {
    double mapMs = -1, frameMs = -1, mapCpuMs = -1, frameCpuMs = -1;
    xcb_window_t window = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// Waits for the next MapNotify of a managed (not override-redirect) window, then for
// the drawing that has covered nine tenths of it.
inline Shown waitForWindow(Display& d, pid_t pid, Clock::time_point t0, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto since = [t0] { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
    pollfd pfd{xcb_get_file_descriptor(d.c), POLLIN, 0};
    Shown shown;
    double drawn = 0;
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(d.c)) {
            const uint8_t type = e->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && shown.mapMs < 0) {
                auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (!m->override_redirect) {
                    shown.mapMs = since();
                    shown.mapCpuMs = cpuMs(pid);
                    shown.window = m->window;
                    if (auto* g = xcb_get_geometry_reply(d.c, xcb_get_geometry(d.c, m->window), nullptr)) {
                        shown.x = g->x, shown.y = g->y, shown.width = g->width, shown.height = g->height;
                        std::free(g);
                    }
                }
            } else if (d.damageNotify && type == d.damageNotify && shown.window && shown.frameMs < 0) {
                const auto* n = reinterpret_cast<xcb_damage_notify_event_t*>(e);
                const int x0 = std::max<int>(n->area.x, shown.x), y0 = std::max<int>(n->area.y, shown.y);
                const int x1 = std::min<int>(n->area.x + n->area.width, shown.x + shown.width);
                const int y1 = std::min<int>(n->area.y + n->area.height, shown.y + shown.height);
                // A frame may come in a few rectangles, as the exposures do.
                if (x1 > x0 && y1 > y0) drawn += double(x1 - x0) * (y1 - y0);
                if (10.0 * drawn >= 9.0 * shown.width * shown.height) {
                    shown.frameMs = since();
                    shown.frameCpuMs = cpuMs(pid);
                }
            }
            std::free(e);
            if (shown.mapMs >= 0 && (shown.frameMs >= 0 || !d.damageNotify)) return shown;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(d.c)) return shown;
        poll(&pfd, 1, int(left));
    }
}

inline void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace xprobe
