// kestrane-window-bench.exe: kestrane.exe timed from outside, as a user sees it.
//   kestrane-window-bench start             how long until the window is shown
//   kestrane-window-bench locate DIR KEYS   "搜索定位" over every document below DIR, from
//                                           the click to the completion notice being shown
// Prints seconds and the pane's line count; for locate also the start and the locate
// together, to set beside a console run's whole process (wine's start of the program
// included, as in both).
#include <windows.h>
#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "program.h"

using kestrane::layout::Part;

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::wstring command = count >= 2 ? args[1] : L"";
    const std::filesystem::path here = std::filesystem::current_path();
    if (command == L"start") {
        kestrane::test::Program program(here);
        std::printf("window shown after %.3f s\n", program.mapped_after().count() / 1000.0);
        return 0;
    }
    if (command == L"locate" && count == 4) {
        kestrane::test::Program program(here);
        program.choose_every_document(args[2]);
        program.set_text(Part::entry_xy, args[3]);
        const auto start = std::chrono::steady_clock::now();
        program.click(Part::button_xk);
        HWND box = program.shown_notice(std::chrono::minutes(30));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!box) return 1;
        box = program.notice(std::chrono::seconds(5));  // its texts set, then dismissed
        kestrane::test::dismiss(box);
        program.wait_idle();
        std::size_t lines = 0;
        for (wchar_t c : program.pane()) lines += c == L'\n';
        const double shown = program.mapped_after().count() / 1000.0;
        std::printf("locate: %.3f s, %zu pane lines; window shown after %.3f s; start and locate %.3f s\n", seconds,
                    lines, shown, shown + seconds);
        return 0;
    }
    std::fprintf(stderr, "usage: kestrane-window-bench start | locate DIR KEYWORDS\n");
    return 2;
}
