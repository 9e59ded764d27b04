// Starts a program and reports how long it takes until its window with the given title is
// mapped on the X display, and until the first frame is drawn in it, with the program's peak
// resident memory up to then. The first frame is the first damage the window reports after
// it is mapped (X DAMAGE extension): mapping alone comes before anything is painted.
// The probe watches the display before it starts the program, and ends the program as soon
// as the first frame is in. It expects no window manager (top-level windows are children of
// the root window).
// Usage: startup_probe <title> <program> [arguments...]
// Prints: map_ms=<milliseconds> frame_ms=<milliseconds> cpu_ms=<milliseconds> peak_rss_kb=<kilobytes>
// (cpu_ms: processor time the program used up to the first frame, all its threads; it is
// steadier than the elapsed times on a busy machine.)
#include <X11/extensions/damagewire.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <poll.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The DAMAGE requests on the wire (the extension's client library is not needed for two requests).
xcb_extension_t damageExtension = {DAMAGE_NAME, 0};

struct QueryVersionRequest
{
    uint8_t majorOpcode;
    uint8_t minorOpcode;
    uint16_t length;
    uint32_t majorVersion;
    uint32_t minorVersion;
};

struct CreateRequest
{
    uint8_t majorOpcode;
    uint8_t minorOpcode;
    uint16_t length;
    uint32_t damage;
    uint32_t drawable;
    uint8_t level;
    uint8_t pad[3];
};

struct NotifyEvent
{
    uint8_t responseType;
    uint8_t level;
    uint16_t sequence;
    uint32_t drawable;
    uint32_t damage;
};

template<class Request>
unsigned sendDamageRequest(xcb_connection_t *c, uint8_t opcode, bool isVoid, Request &request)
{
    const xcb_protocol_request_t protocol = {1, &damageExtension, opcode, uint8_t(isVoid ? 1 : 0)};
    // xcb writes its own header in front of the first part: two spare entries before it.
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    return xcb_send_request(c, isVoid ? 0 : XCB_REQUEST_CHECKED, parts + 2, &protocol);
}

bool startDamage(xcb_connection_t *c, uint8_t *firstEvent)
{
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(c, &damageExtension);
    if (!ext || !ext->present)
        return false;
    *firstEvent = ext->first_event;
    QueryVersionRequest q{0, X_DamageQueryVersion, 0, DAMAGE_MAJOR, DAMAGE_MINOR};
    const unsigned sequence = sendDamageRequest(c, X_DamageQueryVersion, false, q);
    xcb_generic_error_t *error = nullptr;
    void *reply = xcb_wait_for_reply(c, sequence, &error);
    std::free(error);
    std::free(reply);
    return reply != nullptr;
}

void watchDamage(xcb_connection_t *c, xcb_window_t window)
{
    CreateRequest r{0, X_DamageCreate, 0, xcb_generate_id(c), window, XDamageReportRawRectangles, {}};
    sendDamageRequest(c, X_DamageCreate, true, r);
    xcb_flush(c);
}

bool hasTitle(xcb_connection_t *c, xcb_window_t w, const char *title)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, cookie, nullptr),
                                                                          &std::free);
    if (!reply)
        return false;
    const std::string name(static_cast<const char *>(xcb_get_property_value(reply.get())),
                           size_t(xcb_get_property_value_length(reply.get())));
    return name == title;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <title> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    uint8_t damageEvent = 0;
    if (!startDamage(c, &damageEvent)) {
        std::fprintf(stderr, "the X display has no DAMAGE extension\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the server has it all

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    double mapped = -1;
    double drawn = -1;
    xcb_window_t window = XCB_NONE;
    while (drawn < 0 && nowMs() - start < 20000) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            const uint8_t type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Watched from its creation on, well before the program can draw in it.
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(e);
                if (created->parent == root)
                    watchDamage(c, created->window);
            } else if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(e);
                if (hasTitle(c, map->window, argv[1])) {
                    mapped = nowMs() - start;
                    window = map->window;
                }
            } else if (type == damageEvent && window != XCB_NONE) {
                if (reinterpret_cast<NotifyEvent *>(e)->drawable == window)
                    drawn = nowMs() - start;
            }
            std::free(e); // errors (a window gone before it was watched) are dropped too
            if (drawn >= 0)
                break;
        }
        if (drawn >= 0 || xcb_connection_has_error(c))
            break;
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, 20);
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "the program ended before drawing its window\n");
            return 1;
        }
    }
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(c);
    if (drawn < 0) {
        std::fprintf(stderr, "no window titled \"%s\" drawn within 20 s\n", argv[1]);
        return 1;
    }
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    std::printf("map_ms=%.1f frame_ms=%.1f cpu_ms=%.1f peak_rss_kb=%ld\n", mapped, drawn,
                ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss);
    return 0;
}
