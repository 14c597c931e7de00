// Starts a program on the X display and reports, as "name=value" lines:
//   map_ms   time from just before the start to the first top-level window mapped
//   paint_ms time to the first pixels the program drew in that window (a window is only
//            "shown" to a person once it has content; X maps it before the first paint)
//   pss_kb   proportional memory of the program and all its child processes, after a pause
//   rss_kb   resident memory of the same processes (shared pages counted in each)
//   processes
// then ends the program. Usage: map_timer SETTLE_MS PROGRAM [ARGS...]

#include "bench/process_memory.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: map_timer SETTLE_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_timer: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    const auto deadline = start + std::chrono::seconds(60);
    bool mapped = false;
    Window window = 0;
    while (!mapped && Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mapped = true;
                window = event.xmap.window;
                break;
            }
        }
        if (!mapped) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
        }
    }
    const double mapMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    int status = 0;
    if (!mapped) {
        std::fprintf(stderr, "map_timer: no window within 60 s\n");
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return 1;
    }
    // The window holds no pixels of its own until the program paints it (it shows the black
    // root through); poll one pixel near its corner until it changes.
    double paintMs = -1;
    while (Clock::now() < deadline) {
        XImage* image = XGetImage(display, window, 3, 3, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image ? XGetPixel(image, 0, 0) : 0;
        if (image) {
            XDestroyImage(image);
        }
        if (pixel != 0) {
            paintMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const bench::TreeMemory memory = bench::MemoryOfTree(child);
    std::printf("map_ms=%.1f\npaint_ms=%.1f\npss_kb=%ld\nrss_kb=%ld\nprocesses=%zu\n", mapMs,
                paintMs, memory.pssKb, memory.rssKb, memory.processes);
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return 0;
}
