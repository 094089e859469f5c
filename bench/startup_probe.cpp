// Start-up to the first shown window, timed by the X server's own news: the probe
// listens on the root window for MapNotify, starts a program, and stops the clock
// when the program's first top-level window is mapped. Resident memory is read from
// /proc a moment later, once the first frame is drawn. Programs take turns, run by
// run, and the medians of each are compared with the first one's (the floor).
//   bench_startup_probe RUNS SETTLE_MS PROGRAM... [-- FILE_TO_REMOVE_BEFORE_EACH_RUN]
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Waits for the next MapNotify of a managed (not override-redirect) window.
bool waitForMap(xcb_connection_t* c, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                !reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect;
            std::free(e);
            if (mapped) return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(c)) return false;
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
    xcb_flush(c);

    std::vector<std::vector<double>> ms(programs.size()), rss(programs.size()), anon(programs.size());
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
            if (!waitForMap(c, 20000)) {
                std::fprintf(stderr, "%s: no window within 20 s\n", programs[p].c_str());
                stop(pid);
                return 1;
            }
            const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
            const long r = statusKiB(pid, "VmRSS:"), a = statusKiB(pid, "RssAnon:");
            stop(pid);
            if (run == 0) continue;
            ms[p].push_back(elapsed);
            rss[p].push_back(double(r));
            anon[p].push_back(double(a));
        }
    }

    std::printf("%-28s %14s %14s %16s\n", "program (median of runs)", "to window", "resident",
                "of which anon");
    for (size_t p = 0; p < programs.size(); ++p) {
        std::string name = programs[p].substr(programs[p].rfind('/') + 1);
        std::printf("%-28s %11.1f ms %10.0f KiB %12.0f KiB\n", name.c_str(), median(ms[p]), median(rss[p]),
                    median(anon[p]));
    }
    for (size_t p = 1; p < programs.size(); ++p) {
        std::string name = programs[p].substr(programs[p].rfind('/') + 1);
        std::printf("%s against the floor: time %.2fx, resident memory %.2fx (anonymous %.2fx)\n",
                    name.c_str(), median(ms[p]) / median(ms[0]), median(rss[p]) / median(rss[0]),
                    median(anon[p]) / median(anon[0]));
    }
    xcb_disconnect(c);
    return 0;
}
