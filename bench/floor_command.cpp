// kestrane-bench floor DIR [--keyword K] [--workers N] [--upto inflate]: per document only
// what any replacement must do, to measure the actions against: read the file, inflate the
// main part, deflate it again and store the package (a temporary file renamed over the
// original). Nothing is parsed but the package relationships that name the main part, and
// nothing is searched. The documents keep their content; their bytes change as a
// replacement's would (the main part deflated anew). With --upto inflate it stops after
// inflating, which is the least any reader of the documents does, and changes nothing.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bench/action_run.h"
#include "bench/commands.h"
#include "common/core_count.h"
#include "common/in_order_work.h"
#include "discovery/file_lists.h"
#include "docx/package/package.h"
#include "docx/package/package_writer.h"
#include "docx/package_parts.h"

namespace kestrane::bench {

namespace {

using Clock = std::chrono::steady_clock;

// What one worker keeps from document to document, and the time it spent in each half.
struct FloorWorker {
    std::string file;
    std::vector<docx::ChangedPart> main{1};
    docx::PackageStore store;
    Clock::duration reading{}, storing{};
};

bool floor_document(FloorWorker& worker, const std::filesystem::path& path, bool store) {
    const auto start = Clock::now();
    auto package = docx::Package::open(path, worker.file);
    if (!package) return false;
    auto name = docx::main_part_name(*package);
    if (!name || !package->read(*name, worker.main[0].bytes)) return false;
    worker.main[0].name = *name;
    const auto read = Clock::now();
    worker.reading += read - start;
    if (!store) return true;
    const bool stored = static_cast<bool>(worker.store.store(path, worker.file, worker.main));
    worker.storing += Clock::now() - read;
    return stored;
}

}  // namespace

int floor_command(int argc, char** argv) {
    Options options;
    int workers = core_count();
    bool ok = parse_options(argc, argv, {"keyword", "workers", "upto"}, options) && !options.print &&
              options.positional.size() == 1 && workers_option(options, workers);
    const auto upto = options.values.find("upto");
    ok = ok && (upto == options.values.end() || upto->second == "inflate" || upto->second == "store");
    if (!ok) {
        std::cerr << "usage: kestrane-bench floor DIR [--keyword K] [--workers N] [--upto inflate|store]\n";
        return 2;
    }
    const bool store = upto == options.values.end() || upto->second == "store";
    int failed = 0;
    // The halves as time spent per document, summed over the workers.
    Clock::duration reading{}, storing{};
    PlainWindow window;
    int code = run_action(options, window, [&](WindowState& w) {
        std::error_code ec;
        const std::filesystem::path cwd = std::filesystem::current_path(ec);
        DocumentList documents = documents_for_choice(w);
        std::vector<std::unique_ptr<FloorWorker>> pool;
        for (int k = 0; k < workers; ++k) pool.push_back(std::make_unique<FloorWorker>());
        work_in_order(
            documents.size(), pool.size(),
            [&](std::size_t worker, std::size_t item) {
                return floor_document(*pool[worker], display_path(documents[item], cwd), store);
            },
            [&](std::size_t, bool done) { failed += done ? 0 : 1; });
        for (const auto& worker : pool) {
            reading += worker->reading;
            storing += worker->storing;
        }
        // Within the time, as an action's instances are: their stores remove the old files.
        pool.clear();
    });
    const int documents = options.values.count("keyword") ? total : totals;
    auto per_document = [&](Clock::duration d) {
        return documents > 0 ? std::chrono::duration<double, std::micro>(d).count() / documents : 0.0;
    };
    std::fprintf(stderr, "per document: read and inflate %.1f us, deflate and store %.1f us; failed %d\n",
                 per_document(reading), per_document(storing), failed);
    return code;
}

}  // namespace kestrane::bench
