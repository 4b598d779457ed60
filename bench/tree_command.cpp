// kestrane-bench tree OUT ENTRIES: a tree of ENTRIES empty files and directories below OUT,
// for timing the walk. Each directory holds twenty files of mixed kinds (documents, near
// misses and others) and four subdirectories, filled breadth first.
#include <charconv>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "bench/commands.h"

namespace kestrane::bench {

namespace {

namespace fs = std::filesystem;

constexpr int files_per_directory = 20;
constexpr int subdirectories_per_directory = 4;
constexpr const char* extensions[] = {".docx", ".doc", ".txt", ".docx", ".pdf", ".xlsx", ".DOCX",
                                      ".docx.bak", ".docx", ".md"};

}  // namespace

int tree_command(int argc, char** argv) {
    std::uint64_t entries = 0;
    bool ok = argc == 2;
    if (ok) {
        std::string text = argv[1];
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), entries);
        ok = ec == std::errc() && end == text.data() + text.size();
    }
    if (!ok) {
        std::cerr << "usage: kestrane-bench tree OUT ENTRIES\n";
        return 2;
    }
    std::error_code ec;
    fs::create_directories(argv[0], ec);
    if (ec) {
        std::cerr << "tree: cannot create " << argv[0] << ": " << ec.message() << "\n";
        return 1;
    }

    std::uint64_t made = 0, documents = 0, serial = 0;
    std::deque<fs::path> pending{fs::path(argv[0])};
    while (made < entries && !pending.empty()) {
        fs::path directory = pending.front();
        pending.pop_front();
        for (int i = 0; i < files_per_directory && made < entries; ++i, ++made, ++serial) {
            const char* ext = extensions[serial % std::size(extensions)];
            char name[40];
            std::snprintf(name, sizeof name, "file-%07llu%s", static_cast<unsigned long long>(serial), ext);
            std::ofstream(directory / name);
            std::string e = ext;
            documents += e == ".docx" || e == ".doc";
        }
        // A subdirectory only while the budget still has room for its files, so that few
        // directories stay empty.
        for (int i = 0; i < subdirectories_per_directory && made < entries; ++i, ++made) {
            if (made + (pending.size() + 1) * (files_per_directory + 1) > entries && !pending.empty()) break;
            fs::path sub = directory / ("dir-" + std::to_string(i));
            fs::create_directory(sub, ec);
            if (ec) {
                std::cerr << "tree: cannot create " << sub.string() << ": " << ec.message() << "\n";
                return 1;
            }
            pending.push_back(sub);
        }
    }
    std::fprintf(stderr, "entries %llu, documents %llu\n", static_cast<unsigned long long>(made),
                 static_cast<unsigned long long>(documents));
    return 0;
}

}  // namespace kestrane::bench
