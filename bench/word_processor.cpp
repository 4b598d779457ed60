#include "bench/word_processor.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "automation/engine/engine_application.h"
#include "automation/office/office_factory.h"
#include "automation/routing/routing_factory.h"
#include "common/core_count.h"

namespace kestrane::bench {

namespace {

// The system's calls, with the flushes counted.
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
    std::atomic<long> files{0};
    std::atomic<long> directories{0};
};

// The window's own backends: .docx to the built-in engine, .doc to the office suite. What
// the office cost, and the flushes the engine issued, are reported when the factory goes,
// after the action's own figures.
class RoutedProcessor : public automation::ApplicationFactory {
public:
    RoutedProcessor(int workers, bool sync)
        : engine_(workers > 0 ? workers : core_count(), sync, calls_),
          office_(office_options(sync)),
          routing_(engine_, office_) {}
    ~RoutedProcessor() override {
        std::fprintf(stderr, "flushes %ld: files %ld, directories %ld\n", calls_.files + calls_.directories,
                     calls_.files.load(), calls_.directories.load());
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

    CountedCalls calls_;
    engine::EngineFactory engine_;
    office::OfficeFactory office_;
    routing::RoutingFactory routing_;
};

}  // namespace

std::unique_ptr<automation::ApplicationFactory> word_processor(int workers, bool sync) {
    return std::make_unique<RoutedProcessor>(workers, sync);
}

}  // namespace kestrane::bench
