// Start-up to the first shown window, timed by the X server's own news: the probe
// listens on the root window for MapNotify, starts a program, and stops one clock
// when the program's first top-level window is mapped and another when the first
// frame covering that window is drawn (DAMAGE on the root reports drawing in any
// window). Resident memory is read from /proc a moment later. Programs take turns, run by
// run, and the medians of each are compared with the first one's (the floor).
//   bench_startup_probe RUNS SETTLE_MS PROGRAM... [-- FILE [SEED]]
// FILE is removed before each run, and SEED, when given, copied in its place: every run
// starts from the same settings, whatever the one before wrote.
#include <sys/types.h>

#include "x_probe.h"

using namespace xprobe;

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS SETTLE_MS PROGRAM... [-- FILE [SEED]]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int settleMs = std::atoi(argv[2]);
    std::vector<std::string> programs;
    std::string removeFirst, seed;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            if (i + 1 < argc) removeFirst = argv[i + 1];
            if (i + 2 < argc) seed = argv[i + 2];
            break;
        }
        programs.push_back(argv[i]);
    }

    Display display;
    if (!display.connect()) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 2;
    }
    if (!display.damageNotify) std::fprintf(stderr, "no DAMAGE extension: first frames are not timed\n");

    const size_t n = programs.size();
    std::vector<std::vector<double>> ms(n), frame(n), cpu(n), frameCpu(n), rss(n), anon(n), fonts(n);
    for (int run = 0; run <= runs; ++run) {  // run 0 warms the disk cache and is not counted
        for (size_t p = 0; p < programs.size(); ++p) {
            if (!removeFirst.empty()) unlink(removeFirst.c_str());
            if (!seed.empty()) {
                std::ifstream from(seed, std::ios::binary);
                std::ofstream to(removeFirst, std::ios::binary);
                if (!from || !(to << from.rdbuf())) {
                    std::fprintf(stderr, "cannot copy %s to %s\n", seed.c_str(), removeFirst.c_str());
                    return 2;
                }
            }
            display.drain();
            const auto t0 = Clock::now();
            const pid_t pid = fork();
            if (pid == 0) {
                execl(programs[p].c_str(), programs[p].c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            const Shown shown = waitForWindow(display, pid, t0, 20000);
            if (shown.mapMs < 0 || (display.damageNotify && shown.frameMs < 0)) {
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
    return 0;
}
