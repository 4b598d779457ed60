// kestrane-bench on Windows: the scan, locating and replacement (through Word, or the
// built-in engine where no word processor is registered) on a directory,
// with the same arguments and output as elsewhere. Arguments are read as UTF-16 and
// handed on as UTF-8; the pane's text goes to standard output as UTF-8 bytes unchanged.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "bench/commands.h"
#include "common/native_text.h"
#include "common/process_setup.h"

int main() {
    kestrane::prepare_process();
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(kestrane::path_to_utf8(std::filesystem::path(wide[i])));
    LocalFree(wide);
    std::vector<char*> argv;
    for (auto& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);

    using namespace kestrane::bench;
    struct Command { const char* name; int (*run)(int, char**); };
    const Command commands[] = {
        {"scan", scan_command},
        {"locate", locate_command},
        {"replace", replace_command},
    };
    if (count >= 2)
        for (const auto& c : commands)
            if (std::strcmp(argv[1], c.name) == 0) return c.run(count - 2, argv.data() + 2);
    std::cerr << "usage: kestrane-bench scan|locate|replace ...\n";
    return 2;
}
