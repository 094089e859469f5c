// A keyboard for a Wayland compositor that has none (sway, headless): types evdev key
// codes into the focused window through the virtual keyboard protocol, with the
// Japanese layout compiled by xkbcommon, as a JIS keyboard would send them.
//   picoram_wl_keys [DELAY_MS]
// First proves itself: the compositor takes the jp keymap and the seat hands it back to
// a keyboard; it says so on one line, or fails. Then it types each line read from stdin
// (KEY: an evdev code, shift+CODE, or pause:MS), answering "typed" when the compositor
// has them all. It stays up between lines: the seat has a keyboard only while one
// exists, and a program started before that never gets keys.
#define _GNU_SOURCE
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

static struct wl_seat* seat;
static struct zwp_virtual_keyboard_manager_v1* manager;
static struct xkb_context* xkb;
static char* readBack;  // the keymap the seat hands a new keyboard

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    (void)data, (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
}
static void globalRemove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}
static const struct wl_registry_listener registryListener = {global, globalRemove};

static void kbKeymap(void* data, struct wl_keyboard* kb, uint32_t format, int32_t fd, uint32_t size) {
    (void)data, (void)kb;
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        char* map = mmap(NULL, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            free(readBack);
            readBack = strndup(map, size);
            munmap(map, size);
        }
    }
    close(fd);
}
static void kbEnter(void* d, struct wl_keyboard* k, uint32_t s, struct wl_surface* w, struct wl_array* a) {
    (void)d, (void)k, (void)s, (void)w, (void)a;
}
static void kbLeave(void* d, struct wl_keyboard* k, uint32_t s, struct wl_surface* w) {
    (void)d, (void)k, (void)s, (void)w;
}
static void kbKey(void* d, struct wl_keyboard* k, uint32_t s, uint32_t t, uint32_t key, uint32_t state) {
    (void)d, (void)k, (void)s, (void)t, (void)key, (void)state;
}
static void kbModifiers(void* d, struct wl_keyboard* k, uint32_t s, uint32_t a, uint32_t b, uint32_t c,
                        uint32_t g) {
    (void)d, (void)k, (void)s, (void)a, (void)b, (void)c, (void)g;
}
static void kbRepeat(void* d, struct wl_keyboard* k, int32_t rate, int32_t delay) {
    (void)d, (void)k, (void)rate, (void)delay;
}
static const struct wl_keyboard_listener keyboardListener = {kbKeymap, kbEnter,     kbLeave,
                                                             kbKey,    kbModifiers, kbRepeat};

static uint32_t nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

static int fail(struct wl_display* display, const char* what) {
    int err = display ? wl_display_get_error(display) : 0;
    fprintf(stderr, "picoram_wl_keys: %s%s%s\n", what, err ? ": " : "", err ? strerror(err) : "");
    return 1;
}

// The compositor's answer to each request so far; a refused keymap or key is an error.
static int settled(struct wl_display* display) { return wl_display_roundtrip(display) >= 0; }

static void press(struct zwp_virtual_keyboard_v1* kb, uint32_t key, int down) {
    zwp_virtual_keyboard_v1_key(kb, nowMs(), key,
                                down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
}

// The jp keymap read back types "\" on the yen key (X keycode 132), which no other
// common layout has.
static int isJapanese(const char* text) {
    struct xkb_keymap* map =
        xkb_keymap_new_from_string(xkb, text, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!map) return 0;
    const xkb_keysym_t* syms = NULL;
    int n = xkb_keymap_key_get_syms_by_level(map, KEY_YEN + 8, 0, 0, &syms);
    int yes = n == 1 && syms[0] == XKB_KEY_backslash;
    xkb_keymap_unref(map);
    return yes;
}

int main(int argc, char** argv) {
    const int delayMs = argc > 1 ? atoi(argv[1]) : 40;

    struct wl_display* display = wl_display_connect(NULL);
    if (!display) return fail(NULL, "no Wayland display (WAYLAND_DISPLAY)");
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    if (!settled(display)) return fail(display, "the registry did not answer");
    if (!seat) return fail(display, "the compositor has no seat");
    if (!manager) return fail(display, "the compositor offers no virtual keyboard");

    xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    struct xkb_rule_names names = {.rules = "evdev", .model = "jp106", .layout = "jp"};
    struct xkb_keymap* keymap =
        xkb ? xkb_keymap_new_from_names(xkb, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
    if (!keymap) return fail(display, "xkbcommon did not compile the jp keymap");
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const size_t size = strlen(text) + 1;
    int fd = memfd_create("picoram-jp-keymap", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, (off_t)size) < 0 || pwrite(fd, text, size, 0) != (ssize_t)size)
        return fail(display, "no memory file for the keymap");
    const uint32_t shift = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);

    struct zwp_virtual_keyboard_v1* kb =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    zwp_virtual_keyboard_v1_keymap(kb, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
    if (!settled(display)) return fail(display, "the compositor refused the jp keymap");
    close(fd);

    // A lone Shift makes this the seat's keyboard; a keyboard of our own then gets the
    // keymap the seat uses, which must be ours.
    press(kb, KEY_LEFTSHIFT, 1);
    press(kb, KEY_LEFTSHIFT, 0);
    if (!settled(display)) return fail(display, "the compositor refused a key");
    struct wl_keyboard* own = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(own, &keyboardListener, NULL);
    if (!settled(display) || !settled(display)) return fail(display, "no keyboard of the seat");
    if (!readBack) return fail(display, "the seat sent no keymap");
    if (!isJapanese(readBack)) return fail(display, "the seat's keymap is not the jp one");
    wl_keyboard_destroy(own);  // seat version 1 has no release: just stop listening
    printf("jp keymap uploaded (%zu bytes) and read back from the seat\n", size);
    fflush(stdout);

    char line[8192];
    while (fgets(line, sizeof line, stdin)) {
        for (char* arg = strtok(line, " \t\n"); arg; arg = strtok(NULL, " \t\n")) {
            if (strncmp(arg, "pause:", 6) == 0) {
                usleep((useconds_t)atoi(arg + 6) * 1000);
                continue;
            }
            const int shifted = strncmp(arg, "shift+", 6) == 0;
            char* end = NULL;
            errno = 0;
            const long key = strtol(arg + (shifted ? 6 : 0), &end, 10);
            if (errno || *end || key <= 0 || key > KEY_MAX) {
                fprintf(stderr, "picoram_wl_keys: not a key code: %s\n", arg);
                return 2;
            }
            if (shifted) {
                press(kb, KEY_LEFTSHIFT, 1);
                zwp_virtual_keyboard_v1_modifiers(kb, shift, 0, 0, 0);
            }
            press(kb, (uint32_t)key, 1);
            press(kb, (uint32_t)key, 0);
            if (shifted) {
                press(kb, KEY_LEFTSHIFT, 0);
                zwp_virtual_keyboard_v1_modifiers(kb, 0, 0, 0, 0);
            }
            if (wl_display_flush(display) < 0) return fail(display, "the compositor went away");
            usleep((useconds_t)delayMs * 1000);
        }
        if (!settled(display)) return fail(display, "the compositor refused a key");
        printf("typed\n");
        fflush(stdout);
    }
    zwp_virtual_keyboard_v1_destroy(kb);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
