// kestrane-bench corpus OUT COUNT [--seed N] [--paragraphs P] [--repeat R]: writes COUNT
// realistic .docx documents below OUT, over a few directory levels, the same bytes for the
// same seed.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "bench/action_run.h"
#include "bench/commands.h"
#include "bench/corpus_package.h"

namespace kestrane::bench {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t minimum_paragraphs = 8;  // room for every marker paragraph
constexpr std::size_t minimum_repeated = 12;   // room for a stretch between table and break

bool parse_count(const std::string& text, std::uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Four top directories with five below each; every ninth document sits one level up.
fs::path document_path(const fs::path& out, std::size_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "doc-%06zu.docx", number);
    fs::path directory = out / ("d" + std::to_string(number % 4));
    if (number % 9 != 0) directory /= "d" + std::to_string(number / 4 % 5);
    return directory / name;
}

}  // namespace

int corpus_command(int argc, char** argv) {
    Options options;
    std::uint64_t count = 0, seed = 1, paragraphs = 50, repeat = 1;
    bool ok = parse_options(argc, argv, {"seed", "paragraphs", "repeat"}, options) && !options.print &&
              options.positional.size() == 2 && parse_count(options.positional[1], count);
    if (ok && options.values.count("seed")) ok = parse_count(options.values["seed"], seed);
    if (ok && options.values.count("paragraphs"))
        ok = parse_count(options.values["paragraphs"], paragraphs) && paragraphs >= minimum_paragraphs;
    if (ok && options.values.count("repeat"))
        ok = parse_count(options.values["repeat"], repeat) && repeat >= 1 &&
             (repeat == 1 || paragraphs >= minimum_repeated);
    if (!ok) {
        std::cerr << "usage: kestrane-bench corpus OUT COUNT [--seed N] [--paragraphs P] [--repeat R]\n"
                     "  P running paragraphs (at least 8, default 50) plus a 4 x 3 table per document;\n"
                     "  R times over the paragraphs between the table and the section break (P at least 12)\n";
        return 2;
    }

    const fs::path out = options.positional[0];
    auto start = std::chrono::steady_clock::now();
    std::uintmax_t bytes = 0;
    for (std::size_t number = 0; number < count; ++number) {
        fs::path file = document_path(out, number);
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        std::string error;
        if (ec || !write_package(file, corpus_document_parts(seed, number, paragraphs, repeat), error)) {
            std::cerr << "corpus: cannot write " << file.string() << ": "
                      << (ec ? ec.message() : error) << "\n";
            return 1;
        }
        bytes += fs::file_size(file, ec);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "documents %llu, bytes %ju (%.1f KB each), seconds %.3f\n",
                 static_cast<unsigned long long>(count), bytes,
                 count ? bytes / 1024.0 / static_cast<double>(count) : 0.0, seconds);
    return 0;
}

}  // namespace kestrane::bench
