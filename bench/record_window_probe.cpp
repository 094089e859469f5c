// The record window on screen, as the learner opens it: the probe starts a program,
// waits for its first frame, presses F2 through the X server's test extension, and
// times the window that opens to its mapping and its first frame covering it; then
// Escape, and a second opening the same way. Each record (a DATA_HOME made by
// bench_make_record) takes turns, run by run, with the floor: a Qt Charts dialog drawing
// as many points as the record window's first chart (DATA_HOME/floor-args), opened
// the same way. Medians, and each against its floor of the same runs.
//   bench_record_window_probe RUNS FLOOR PROGRAM DATA_HOME... [-- FILE_TO_REMOVE] [--shots DIR]
// With --shots, the uncounted first run keeps each window's first frame, the same
// window a moment later and its other two tabs, as PNG pictures in DIR.
#include <sys/types.h>
#include <sys/uio.h>
#include <xcb/xcbext.h>

#include <zlib.h>

#include <string>

#include "x_probe.h"

using namespace xprobe;

namespace {

// Not const, because xcb numbers an extension the first time it is used and keeps that number
// here. main looks the extension up before a key is sent: a request for an extension the server
// lacks would shut the connection down.
xcb_extension_t xtest = {"XTEST", 0};

// XTEST's FakeInput request, as the protocol lays it out.
struct FakeInput {
    // These two and the length stay zero: xcb_send_request writes the major opcode, the minor
    // opcode and the length (36 bytes, so 9 units of four) into the struct itself.
    uint8_t major = 0, minor = 0;
    uint16_t length = 0;
    uint8_t type = 0, detail = 0;
    uint16_t pad0 = 0;
    // A delay in milliseconds before the server acts on the event; 0 means at once. The root and
    // the coordinates below matter to pointer motion, not to keys.
    uint32_t time = 0;
    uint32_t root = 0;
    uint8_t pad1[8] = {};
    int16_t rootX = 0, rootY = 0;
    uint8_t pad2[7] = {};
    uint8_t device = 0;
};
// Each field falls on its natural alignment, so the compiler adds no padding. A field moved or
// resized would shift what the server reads, and this catches it if the size changes.
static_assert(sizeof(FakeInput) == 36);

// Queues one event and returns; nothing reaches the server for certain until the caller flushes,
// as fakeKey does after its last event.
void fakeInput(xcb_connection_t* c, uint8_t type, uint8_t keycode) {
    FakeInput request;
    request.type = type;
    request.detail = keycode;
    // xcb_send_request uses the two entries before the pointer it is given for itself, so the
    // request sits in the third. The fourth stays empty: it stands for the padding, and 36 bytes
    // need none.
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const xcb_protocol_request_t protocol = {2, &xtest, 2, 1};
    xcb_send_request(c, 0, parts + 2, &protocol);
}

// A key pressed and released, with `held` (a modifier, or 0) down around it.
void fakeKey(xcb_connection_t* c, uint8_t keycode, uint8_t held = 0) {
    // The modifier goes down first and comes up last, so the key is both pressed and released
    // under it. The one flush at the end sends the whole group.
    if (held) fakeInput(c, XCB_KEY_PRESS, held);
    fakeInput(c, XCB_KEY_PRESS, keycode);
    fakeInput(c, XCB_KEY_RELEASE, keycode);
    if (held) fakeInput(c, XCB_KEY_RELEASE, held);
    xcb_flush(c);
}

// Keycodes of the running server's keyboard, not keysyms. Zero means the key was not found; X
// keycodes start at 8, so it cannot be a real one. main fills the struct by position, so the order
// of the members counts.
struct Keys {
    uint8_t f2 = 0, escape = 0, control = 0, tab = 0;
};

// The reply is a table with keysyms_per_keycode entries for each keycode, starting at min_keycode.
// With a minimum of 8 and 7 entries each, a match at index 413 is row 59, so keycode 67. The first
// match in any column wins, and 0 means none or no reply.
uint8_t keycodeOf(xcb_connection_t* c, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    uint8_t found = 0;
    for (int k = 0; k < count && !found; ++k)
        for (int i = 0; i < map->keysyms_per_keycode && !found; ++i)
            if (syms[k * map->keysyms_per_keycode + i] == keysym) found = uint8_t(setup->min_keycode + k);
    std::free(map);
    return found;
}

// Faked keys go to whatever window has the focus, so this must come before fakeKey. X refuses the
// focus to a window that is not viewable, hence the callers wait for the window first.
void focus(xcb_connection_t* c, xcb_window_t window) {
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(c);
}

// True once the window is unmapped; false at the deadline or when the connection breaks. Other
// events met on the way are thrown away.
bool waitForUnmap(Display& d, xcb_window_t window, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd pfd{xcb_get_file_descriptor(d.c), POLLIN, 0};
    for (;;) {
        // The queue is emptied before poll, since xcb may already have read events off the socket,
        // and poll would then sleep although the news had come.
        while (xcb_generic_event_t* e = xcb_poll_for_event(d.c)) {
            // The top bit only marks events sent by another client, so it is masked off before the
            // type is compared.
            const bool gone = (e->response_type & 0x7f) == XCB_UNMAP_NOTIFY &&
                              reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window == window;
            std::free(e);
            if (gone) return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(d.c)) return false;
        poll(&pfd, 1, int(left));
    }
}

// Most significant byte first, as PNG wants its numbers: 690 is 0x2B2 and becomes 00 00 02 B2.
void putU32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((v >> shift) & 0xff));
}

// The length counts the data alone, while the checksum covers the type and the data. An empty IEND
// therefore has length 0 and a checksum over its four letters.
void putChunk(std::FILE* file, const char* type, const std::string& data) {
    std::string chunk(type, 4);
    chunk += data;
    std::string length;
    putU32(length, uint32_t(data.size()));
    std::string crc;
    putU32(crc, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), uInt(chunk.size()))));
    std::fwrite(length.data(), 1, length.size(), file);
    std::fwrite(chunk.data(), 1, chunk.size(), file);
    std::fwrite(crc.data(), 1, crc.size(), file);
}

// The window's pixels as the X server holds them now, as a PNG picture.
void keepPicture(Display& d, const Shown& w, const std::string& file) {
    // The reply is null when the server refuses, as it does for a window that is unmapped or
    // partly off the screen. The picture is then skipped and the measuring goes on.
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(d.c,
                            xcb_get_image(d.c, XCB_IMAGE_FORMAT_Z_PIXMAP, w.window, 0, 0, uint16_t(w.width),
                                          uint16_t(w.height), ~0u),
                            nullptr);
    if (!image) return;
    const uint8_t* data = xcb_get_image_data(image);
    // The loop below reads four bytes a pixel with no gap between lines: 690 by 560 needs
    // 1,545,600 bytes. A shallower screen gives fewer, and no picture is written.
    if (xcb_get_image_data_length(image) >= w.width * w.height * 4) {
        std::string rows;  // each line: no filter, then red, green, blue
        rows.reserve(size_t(w.height) * (1 + 3 * size_t(w.width)));
        for (int y = 0; y < w.height; ++y) {
            rows.push_back(0);
            for (int x = 0; x < w.width; ++x) {
                const uint8_t* px = data + 4 * (size_t(y) * size_t(w.width) + size_t(x));
                // The pixel's bytes are taken as blue, green, red and one unused, so they are read
                // backwards to give red first.
                rows.push_back(char(px[2]));
                rows.push_back(char(px[1]));
                rows.push_back(char(px[0]));
            }
        }
        // Room for the worst case, so compress cannot run out of it. The call then puts the real
        // size in packedSize, and the string is cut to that.
        uLongf packedSize = compressBound(uLong(rows.size()));
        std::string packed(packedSize, '\0');
        if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                     reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size())) == Z_OK) {
            packed.resize(packedSize);
            if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
                std::fwrite("\x89PNG\r\n\x1a\n", 1, 8, out);
                std::string header;
                putU32(header, uint32_t(w.width));
                putU32(header, uint32_t(w.height));
                // The length is given because the zero bytes would otherwise end the string early.
                header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
                putChunk(out, "IHDR", header);
                putChunk(out, "IDAT", packed);
                putChunk(out, "IEND", {});
                std::fclose(out);
            }
        }
    }
    std::free(image);
}

// The program must be a path, as execv does not search PATH. The data home is set in the child
// alone, so the probe and the floor keep their own environment.
pid_t start(const std::string& program, const std::vector<std::string>& args, const std::string& dataHome) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!dataHome.empty()) setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Not exit, which would run the exit handlers and flush the output buffers copied from the
        // probe.
        _exit(127);
    }
    return pid;
}

// Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is kept. A path
// ending in a slash gives an empty name.
std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Times in milliseconds, counted from just before F2 is sent; -1 until measured.
struct Opening {
    double first = -1, firstCpu = -1, second = -1, addedKiB = 0;
};

// One program's run: started, its window drawn, F2, the window timed, Escape, F2 again.
bool measure(Display& d, const std::string& program, const std::vector<std::string>& args,
             const std::string& dataHome, const Keys& keys, Opening& out, const std::string& shots) {
    d.drain();
    const pid_t pid = start(program, args, dataHome);
    const Shown main = waitForWindow(d, pid, Clock::now(), 20000);
    if (main.mapMs < 0 || (d.damageNotify && main.frameMs < 0)) {
        std::fprintf(stderr, "%s: no window drawn within 20 s\n", program.c_str());
        stop(pid);
        return false;
    }
    // What a program does once its window is up is done before the learner's first F2.
    focus(d.c, main.window);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Memory and CPU are read after the pause, so the program's own start-up is not charged to the
    // record window.
    const long before = statusKiB(pid, "VmRSS:");
    const double cpuBefore = cpuMs(pid);
    for (int opening = 0; opening < 2; ++opening) {
        d.drain();
        // The clock starts before the key is sent, so the key's way through the X server is part
        // of the time, for the floor as well.
        const auto t0 = Clock::now();
        fakeKey(d.c, keys.f2);
        const Shown record = waitForWindow(d, pid, t0, 20000);
        if (record.mapMs < 0 || (d.damageNotify && record.frameMs < 0)) {
            std::fprintf(stderr, "%s: F2 opened no window within 20 s\n", program.c_str());
            stop(pid);
            return false;
        }
        if (opening == 0) {
            out.first = record.frameMs;
            // The CPU figure is a running total for the process: 420 ms at the frame less 300 ms
            // before F2 makes 120 ms for the opening.
            out.firstCpu = record.frameCpuMs - cpuBefore;
            if (!shots.empty()) keepPicture(d, record, shots + "-first.png");
        } else {
            out.second = record.frameMs;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        if (opening == 0) {
            // Read while the window is still open and has had time to settle, and before any other
            // tab is shown, which could add memory of its own.
            out.addedKiB = double(statusKiB(pid, "VmRSS:") - before);
        }
        focus(d.c, record.window);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (opening == 0 && !shots.empty()) {
            keepPicture(d, record, shots + "-settled.png");
            // The other tabs, as Control+Tab brings them (the floor has none).
            for (const char* tab : {"-tab2.png", "-tab3.png"}) {
                fakeKey(d.c, keys.tab, keys.control);
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                keepPicture(d, record, shots + tab);
            }
        }
        fakeKey(d.c, keys.escape);
        // The second F2 must find the window closed, or it would not time a fresh opening.
        if (!waitForUnmap(d, record.window, 5000)) {
            std::fprintf(stderr, "%s: Escape left the window open\n", program.c_str());
            stop(pid);
            return false;
        }
        // Back to the main window, which has to receive the next F2.
        focus(d.c, main.window);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    stop(pid);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s RUNS FLOOR PROGRAM DATA_HOME... [-- FILE_TO_REMOVE] [--shots DIR]\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string floor = argv[2], program = argv[3];
    std::vector<std::string> homes;
    std::string removeFirst, shots;
    // Each option takes the argument after it, and they may come in either order; everything else
    // is a data home.
    for (int i = 4; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0 && i + 1 < argc) {
            removeFirst = argv[++i];
        } else if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
            shots = argv[++i];
        } else {
            homes.emplace_back(argv[i]);
        }
    }
    Display d;
    if (!d.connect()) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 2;
    }
    if (!d.damageNotify || !xcb_get_extension_data(d.c, &xtest)->present) {
        std::fprintf(stderr, "the X server lacks DAMAGE or XTEST\n");
        return 2;
    }
    // X keysyms in the order of Keys: F2, Escape, left Control, Tab.
    const Keys keys{keycodeOf(d.c, 0xffbf), keycodeOf(d.c, 0xff1b), keycodeOf(d.c, 0xffe3),
                    keycodeOf(d.c, 0xff09)};
    if (!keys.f2 || !keys.escape || !keys.control || !keys.tab) {
        std::fprintf(stderr, "no key F2, Escape, Control or Tab on the X keyboard\n");
        return 2;
    }
    // One entry per home, at the same index, kept as text because it goes straight to the floor's
    // command line. Reading them all here makes a missing one fail before any run.
    std::vector<std::vector<std::string>> floorArgs;
    for (const std::string& home : homes) {
        std::ifstream in(home + "/floor-args");
        std::string points, lines;
        if (!(in >> points >> lines)) {
            std::fprintf(stderr, "%s/floor-args: not made by bench_make_record\n", home.c_str());
            return 2;
        }
        floorArgs.push_back({points, lines});
    }

    struct Series {
        std::vector<double> first, firstCpu, second, added;
        void add(const Opening& o) {
            first.push_back(o.first);
            firstCpu.push_back(o.firstCpu);
            second.push_back(o.second);
            added.push_back(o.addedKiB);
        }
    };
    std::vector<Series> ours(homes.size()), floors(homes.size());
    for (int run = 0; run <= runs; ++run) {  // run 0 warms the disk cache and is not counted
        for (size_t h = 0; h < homes.size(); ++h) {
            // Empty except in run 0, which turns pictures off in the counted runs. With DIR out
            // and home /tmp/ten the files begin out/ten, and the floor's out/ten-floor.
            const std::string tag =
                shots.empty() || run > 0 ? std::string() : shots + "/" + baseName(homes[h]);
            Opening floorOpening, ourOpening;
            if (!measure(d, floor, floorArgs[h], {}, keys, floorOpening, tag.empty() ? tag : tag + "-floor"))
                return 1;
            // Removed after the floor's run and right before the program's, so that each start of
            // the program finds the file gone.
            if (!removeFirst.empty()) unlink(removeFirst.c_str());
            if (!measure(d, program, {}, homes[h], keys, ourOpening, tag)) return 1;
            if (run == 0) continue;
            floors[h].add(floorOpening);
            ours[h].add(ourOpening);
        }
    }

    std::printf("%-26s %14s %14s %14s %14s\n", "(median of runs)", "F2 to frame", "CPU", "second opening",
                "memory added");
    for (size_t h = 0; h < homes.size(); ++h) {
        for (const auto& [name, s] :
             {std::pair{baseName(program), &ours[h]}, std::pair{baseName(floor), &floors[h]}})
            std::printf("%-26s %11.1f ms %11.1f ms %11.1f ms %10.0f KiB\n",
                        (baseName(homes[h]) + " " + name).c_str(), median(s->first), median(s->firstCpu),
                        median(s->second), median(s->added));
    }
    // These are ratios of medians, not medians of each run's ratio: 180 ms against 120 ms prints
    // 1.50x.
    for (size_t h = 0; h < homes.size(); ++h)
        std::printf(
            "%s: the record window against its floor (%s points): first frame %.2fx (CPU %.2fx), "
            "second opening %.2fx, memory added %.2fx\n",
            baseName(homes[h]).c_str(), floorArgs[h][0].c_str(),
            median(ours[h].first) / median(floors[h].first),
            median(ours[h].firstCpu) / median(floors[h].firstCpu),
            median(ours[h].second) / median(floors[h].second),
            median(ours[h].added) / median(floors[h].added));
    // Each home is compared with the one named before it, so the order on the command line decides
    // what growth means. A single home prints nothing here.
    for (size_t h = 1; h < homes.size(); ++h)
        std::printf("%s to %s: the record window's first frame grows %.2fx (the floor %.2fx)\n",
                    baseName(homes[h - 1]).c_str(), baseName(homes[h]).c_str(),
                    median(ours[h].first) / median(ours[h - 1].first),
                    median(floors[h].first) / median(floors[h - 1].first));
    return 0;
}
