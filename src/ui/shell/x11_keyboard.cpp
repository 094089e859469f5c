#include "ui/shell/x11_keyboard.h"

#include <QGuiApplication>
#include <cstdlib>

#if __has_include(<xcb/xkb.h>) && __has_include(<QtGui/qguiapplication_platform.h>)
#include <QtGui/qguiapplication_platform.h>
#if QT_CONFIG(xcb)
#define PICORAM_HAVE_XKB 1
// xkb.h names a member "explicit".
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#endif
#endif

void askDetectableAutoRepeat() {
#ifdef PICORAM_HAVE_XKB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    // Without it X sends a release and a press for every repeat of a held key, and
    // whether the toolkit can pair them depends on when they arrive. Neither answer is
    // waited for (two round trips to the server before the first frame): the requests
    // go before the window is mapped, so they hold for its first key, and a server
    // without the extension answers with an error that is dropped.
    xcb_discard_reply(c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION).sequence);
    constexpr uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_discard_reply(c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0).sequence);
#endif
}
