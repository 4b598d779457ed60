#include "bench/word_processor.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "automation/engine/engine_application.h"
#include "automation/native_doc/native_doc_factory.h"
#include "automation/office/office_factory.h"
#include "automation/routing/routing_factory.h"
#include "common/core_count.h"

namespace kestrane::bench {

namespace {

// The system's calls, with the flushes made counted.
class CountedCalls : public docx::FileCalls {
public:
    int flush(Handle file) override {
        ++files;
        return FileCalls::flush(file);
    }
    int flush_directory(Handle directory) override {
        ++directories;
        return FileCalls::flush_directory(directory);
    }
    int flush_file_system(Handle directory) override {
        const int result = FileCalls::flush_file_system(directory);
        if (result == 0) ++file_systems;
        return result;
    }
    std::atomic<long> files{0};
    std::atomic<long> directories{0};
    std::atomic<long> file_systems{0};
};

// The window's own backends: .docx to the built-in engine, .doc to the native backend and
// what it refuses to the office suite. How many flushes the engine issued, which path
// took how many .doc files, and what the office cost, are reported when the factory goes,
// after the action's own figures.
class RoutedProcessor : public automation::ApplicationFactory {
public:
    RoutedProcessor(int workers, bool sync, bool office)
        : engine_(workers > 0 ? workers : core_count(), sync, calls_), office_(office_options(sync)),
          native_(native_options(sync, engine_.commit(), office ? &office_ : nullptr)), routing_(engine_, native_) {}
    ~RoutedProcessor() override {
        std::fprintf(stderr, "flushes %ld: files %ld, directories %ld, file systems %ld\n",
                     calls_.files + calls_.directories + calls_.file_systems, calls_.files.load(),
                     calls_.directories.load(), calls_.file_systems.load());
        const native_doc::PathCounts paths = native_.counts();
        if (paths.native + paths.fallback + paths.refused > 0)
            std::fprintf(stderr, ".doc paths: native %ld, office %ld, refused %ld\n", paths.native, paths.fallback,
                         paths.refused);
        const office::OfficeFigures figures = office_.figures();
        if (figures.starts == 0) return;
        std::fprintf(stderr, "office: starts %d, start-up %.3f s in all, longest %.3f s, peak memory %.1f MiB\n",
                     figures.starts, std::chrono::duration<double>(figures.start_time).count(),
                     std::chrono::duration<double>(figures.longest_start).count(),
                     figures.peak_bytes / (1024.0 * 1024.0));
    }
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override {
        return routing_.create(prog_id);
    }
    int max_instances() const override { return routing_.max_instances(); }
    bool single_instance_may_move() const override { return routing_.single_instance_may_move(); }

private:
    static office::OfficeOptions office_options(bool sync) {
        office::OfficeOptions options;
        options.sync = sync;
        return options;
    }

    // The .doc files join the engine's groups, their flushes counted with its own.
    static native_doc::NativeDocOptions native_options(bool sync, std::shared_ptr<docx::GroupCommit> commit,
                                                       office::OfficeFactory* office) {
        native_doc::NativeDocOptions options;
        options.sync = sync;
        options.commit = std::move(commit);
        options.fallback = office && office->installed() ? office : nullptr;
        return options;
    }

    CountedCalls calls_;
    engine::EngineFactory engine_;
    office::OfficeFactory office_;
    native_doc::NativeDocFactory native_;
    routing::RoutingFactory routing_;
};

}  // namespace

std::unique_ptr<automation::ApplicationFactory> word_processor(int workers, bool sync, bool office,
                                                               std::string_view backend) {
    if (!backend.empty()) {
        std::fprintf(stderr, "--backend is for the Windows build (com or engine)\n");
        return nullptr;
    }
    return std::make_unique<RoutedProcessor>(workers, sync, office);
}

}  // namespace kestrane::bench
