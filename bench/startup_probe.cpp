// Start-up to the first shown window, timed by the X server's own news: the probe
// listens on the root window for MapNotify, starts a program, and stops one clock
// when the program's first top-level window is mapped and another when the first
// frame covering that window is drawn (DAMAGE on the root reports drawing in any
// window). Resident memory is read from /proc a moment later. Programs take turns, run by
// run, and the medians of each are compared with the first one's (the floor).
//   bench_startup_probe RUNS SETTLE_MS PROGRAM... [-- FILE_TO_REMOVE_BEFORE_EACH_RUN]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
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

namespace {

using Clock = std::chrono::steady_clock;

long statusKiB(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    return -1;
}

// Resident pages of mapped font files: clean pages of the page cache, counted in the
// resident figure but shared with every program that draws in those faces.
long fontFilesKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
    std::string line;
    bool font = false;
    long total = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
            line.find(' ') != std::string::npos && line.find(':') > line.find(' ')) {
            const size_t dot = line.rfind('.');
            const std::string ext = dot == std::string::npos ? std::string() : line.substr(dot);
            font = ext == ".ttf" || ext == ".otf" || ext == ".ttc";
        } else if (font && line.compare(0, 4, "Rss:") == 0) {
            total += std::atol(line.c_str() + 4);
        }
    }
    return total;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

uint8_t damageNotify = 0;  // the DAMAGE extension's event code

// The process's time on a CPU so far, all its threads (ended ones too), in ms: what
// the machine's load does not stretch.
double cpuMs(pid_t pid) {
    clockid_t clock;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Shown {
    double mapMs = -1, frameMs = -1, mapCpuMs = -1, frameCpuMs = -1;
};

// Waits for the next MapNotify of a managed (not override-redirect) window, then for
// the drawing that has covered nine tenths of it.
Shown waitForWindow(xcb_connection_t* c, pid_t pid, Clock::time_point t0, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto since = [t0] { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
    pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
    Shown shown;
    xcb_window_t window = 0;
    int wx = 0, wy = 0, ww = 0, wh = 0;
    double drawn = 0;
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const uint8_t type = e->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && shown.mapMs < 0) {
                auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (!m->override_redirect) {
                    shown.mapMs = since();
                    shown.mapCpuMs = cpuMs(pid);
                    window = m->window;
                    if (auto* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr)) {
                        wx = g->x, wy = g->y, ww = g->width, wh = g->height;
                        std::free(g);
                    }
                }
            } else if (damageNotify && type == damageNotify && window && shown.frameMs < 0) {
                const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
                const int x0 = std::max<int>(d->area.x, wx), y0 = std::max<int>(d->area.y, wy);
                const int x1 = std::min<int>(d->area.x + d->area.width, wx + ww);
                const int y1 = std::min<int>(d->area.y + d->area.height, wy + wh);
                // A frame may come in a few rectangles, as the exposures do.
                if (x1 > x0 && y1 > y0) drawn += double(x1 - x0) * (y1 - y0);
                if (10.0 * drawn >= 9.0 * ww * wh) {
                    shown.frameMs = since();
                    shown.frameCpuMs = cpuMs(pid);
                }
            }
            std::free(e);
            if (shown.mapMs >= 0 && (shown.frameMs >= 0 || !damageNotify)) return shown;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(c)) return shown;
        poll(&pfd, 1, int(left));
    }
}

void drain(xcb_connection_t* c) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c))
        std::free(e);
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS SETTLE_MS PROGRAM... [-- FILE_TO_REMOVE]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int settleMs = std::atoi(argv[2]);
    std::vector<std::string> programs;
    std::string removeFirst;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            if (i + 1 < argc) removeFirst = argv[i + 1];
            break;
        }
        programs.push_back(argv[i]);
    }

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
    if (ext && ext->present) {
        std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        xcb_damage_create(c, xcb_generate_id(c), screen->root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        damageNotify = uint8_t(ext->first_event + XCB_DAMAGE_NOTIFY);
    } else {
        std::fprintf(stderr, "no DAMAGE extension: first frames are not timed\n");
    }
    xcb_flush(c);

    const size_t n = programs.size();
    std::vector<std::vector<double>> ms(n), frame(n), cpu(n), frameCpu(n), rss(n), anon(n), fonts(n);
    for (int run = 0; run <= runs; ++run) {  // run 0 warms the disk cache and is not counted
        for (size_t p = 0; p < programs.size(); ++p) {
            if (!removeFirst.empty()) unlink(removeFirst.c_str());
            drain(c);
            const auto t0 = Clock::now();
            const pid_t pid = fork();
            if (pid == 0) {
                execl(programs[p].c_str(), programs[p].c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            const Shown shown = waitForWindow(c, pid, t0, 20000);
            if (shown.mapMs < 0 || (damageNotify && shown.frameMs < 0)) {
                std::fprintf(stderr, "%s: no window drawn within 20 s\n", programs[p].c_str());
                stop(pid);
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
            const long r = statusKiB(pid, "VmRSS:"), a = statusKiB(pid, "RssAnon:"), f = fontFilesKiB(pid);
            stop(pid);
            if (run == 0) continue;
            ms[p].push_back(shown.mapMs);
            frame[p].push_back(shown.frameMs);
            cpu[p].push_back(shown.mapCpuMs);
            frameCpu[p].push_back(shown.frameCpuMs);
            rss[p].push_back(double(r));
            anon[p].push_back(double(a));
            fonts[p].push_back(double(f));
        }
    }

    std::printf("%-20s %12s %12s %12s %12s %11s %11s %11s\n", "(median of runs)", "to window", "1st frame",
                "CPU: window", "CPU: frame", "resident", "anon", "font files");
    for (size_t p = 0; p < n; ++p) {
        std::string name = programs[p].substr(programs[p].rfind('/') + 1);
        std::printf("%-20s %9.1f ms %9.1f ms %9.1f ms %9.1f ms %7.0f KiB %7.0f KiB %7.0f KiB\n", name.c_str(),
                    median(ms[p]), median(frame[p]), median(cpu[p]), median(frameCpu[p]), median(rss[p]),
                    median(anon[p]), median(fonts[p]));
    }
    const auto ratio = [](const std::vector<double>& a, const std::vector<double>& b) {
        return median(a) / median(b);
    };
    const auto compare = [&](size_t p, size_t base, const char* against) {
        std::string name = programs[p].substr(programs[p].rfind('/') + 1);
        std::printf(
            "%s against %s: to window %.2fx (CPU %.2fx), to first frame %.2fx (CPU %.2fx), "
            "resident memory %.2fx (anonymous %.2fx)\n",
            name.c_str(), against, ratio(ms[p], ms[base]), ratio(cpu[p], cpu[base]),
            ratio(frame[p], frame[base]), ratio(frameCpu[p], frameCpu[base]), ratio(rss[p], rss[base]),
            ratio(anon[p], anon[base]));
    };
    for (size_t p = 1; p < n; ++p)
        compare(p, 0, "the floor");
    // The second program against each further one (the floor that draws text).
    for (size_t p = 2; p < n; ++p)
        compare(1, p, (programs[p].substr(programs[p].rfind('/') + 1)).c_str());
    xcb_disconnect(c);
    return 0;
}
