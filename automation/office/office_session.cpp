#include "automation/office/office_session.h"

#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>

#include "automation/automation_reasons.h"

namespace kestrane::office {

namespace {

// What soffice.bin exits with when it wants to be started again (after making a profile).
constexpr int kRestartRequested = 81;
constexpr int kStartAttempts = 3;
constexpr auto kStopLimit = std::chrono::seconds(5);

// A pipe name no other program would take: ours, this process's and a random part.
std::string pipe_name() {
    static std::atomic<unsigned> counter{0};
    unsigned long long random = 0;
    if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) random = 0;
    char name[96];
    std::snprintf(name, sizeof name, "kestrane-%d-%u-%016llx", static_cast<int>(::getpid()), counter++, random);
    return name;
}

}  // namespace

OfficeSession::OfficeSession(OfficeOptions options, std::shared_ptr<FigureBook> book)
    : options_(std::move(options)), book_(std::move(book)) {
    if (options_.program.empty()) options_.program = installed_office();
    watchdog_ = std::thread([this] { watch(); });
}

OfficeSession::~OfficeSession() {
    {
        std::lock_guard lock(mutex_);
        stop_locked();
    }
    {
        std::lock_guard lock(watch_mutex_);
        stopping_ = true;
    }
    watch_changed_.notify_all();
    watchdog_.join();
}

void OfficeSession::watch() {
    std::unique_lock lock(watch_mutex_);
    while (!stopping_) {
        if (!deadline_) {
            watch_changed_.wait(lock);
            continue;
        }
        const auto deadline = *deadline_;
        watch_changed_.wait_until(lock, deadline);
        if (deadline_ && *deadline_ == deadline && std::chrono::steady_clock::now() >= deadline) {
            // Hung: the call waiting on it fails once the process is gone.
            if (process_) process_->kill();
            expired_ = true;
            deadline_.reset();
        }
    }
}

void OfficeSession::arm(std::chrono::steady_clock::time_point deadline) {
    {
        std::lock_guard lock(watch_mutex_);
        deadline_ = deadline;
        expired_ = false;
    }
    watch_changed_.notify_all();
}

void OfficeSession::disarm() {
    std::lock_guard lock(watch_mutex_);
    deadline_.reset();
}

void OfficeSession::start_locked() {
    std::error_code missing;
    if (!std::filesystem::is_regular_file(options_.program, missing)) throw automation::AutomationError(automation::kNoOffice);
    if (!slot_) slot_ = std::make_unique<ProfileSlot>();
    const auto began = std::chrono::steady_clock::now();
    const auto until = began + options_.start_limit;
    OfficeLaunch launch{options_.program, slot_->profile() / "user", "", slot_->profile() / "tmp"};
    // What an office that was ended left in its temporary folder goes.
    std::error_code ec;
    std::filesystem::remove_all(launch.temp, ec);
    std::filesystem::create_directories(launch.temp, ec);
    for (int attempt = 0;; ++attempt) {
        launch.pipe = pipe_name();
        auto process = std::make_unique<OfficeProcess>(launch);
        OfficeProcess* started = process.get();
        {
            std::lock_guard lock(watch_mutex_);
            process_ = std::move(process);
        }
        try {
            connection_ = std::make_unique<UnoConnection>(
                launch.pipe, [started] { return !started->running(); }, until);
            break;
        } catch (const automation::AutomationError&) {
            // A first start on a new profile ends asking to be started again.
            const bool again = started->wait_for_exit(std::chrono::milliseconds(0)) &&
                               WIFEXITED(started->exit_status()) &&
                               WEXITSTATUS(started->exit_status()) == kRestartRequested;
            stop_locked();
            if (!again || attempt + 1 >= kStartAttempts || std::chrono::steady_clock::now() >= until) throw;
        }
    }
    ++generation_;
    documents_ = 0;
    book_->started(std::chrono::steady_clock::now() - began);
    if (options_.started) options_.started(process_->pid());
}

void OfficeSession::note_peak_locked() {
    std::size_t peak = 0;
    {
        std::lock_guard lock(watch_mutex_);
        if (process_) peak = process_->peak_resident_bytes();
    }
    book_->peak(peak);
}

void OfficeSession::stop_locked() {
    std::unique_ptr<OfficeProcess> process;
    {
        std::lock_guard lock(watch_mutex_);
        if (!process_) return;
        process = std::move(process_);
        deadline_.reset();
    }
    if (connection_ && process->running()) {
        book_->peak(process->peak_resident_bytes());
        // Asked to end, the office removes its temporary files; past a few seconds it
        // is ended all the same.
        std::thread ask([desktop = connection_->desktop()] {
            try {
                desktop->terminate();
            } catch (const css::uno::Exception&) {
            }
        });
        if (!process->wait_for_exit(kStopLimit)) process->kill();
        connection_.reset();
        ask.join();
    }
    connection_.reset();
    process.reset();  // ends it if it still runs, and reaps it
}

void OfficeSession::run(DocumentClock& clock, const char* failure,
                        const std::function<void(const css::uno::Reference<css::frame::XDesktop2>&)>& op) {
    std::lock_guard lock(mutex_);
    bool running = false;
    {
        std::lock_guard watch_lock(watch_mutex_);
        running = process_ && process_->running();
    }
    if (clock.generation < 0) {
        if (!running) {
            // An office that could not be started once is not waited for again: every
            // further document gets the same reason at once.
            if (start_failure_) throw automation::AutomationError(*start_failure_);
            stop_locked();
            try {
                start_locked();
            } catch (const automation::AutomationError& error) {
                start_failure_ = error.reason();
                throw;
            }
        }
        clock.generation = generation_;
    } else if (!running || clock.generation != generation_) {
        // The process the document was loaded in is gone.
        throw automation::AutomationError(kOfficeFailed);
    }
    if (clock.spent >= options_.document_limit) throw automation::AutomationError(kOfficeFailed);
    const auto began = std::chrono::steady_clock::now();
    arm(began + (options_.document_limit - clock.spent));
    bool failed = false, office_lost = false;
    try {
        op(connection_->desktop());
    } catch (const css::lang::DisposedException&) {
        failed = office_lost = true;
    } catch (const css::uno::Exception&) {
        failed = true;
    }
    disarm();
    clock.spent += std::chrono::steady_clock::now() - began;
    if (!failed) return;
    {
        std::lock_guard watch_lock(watch_mutex_);
        // A process that crashed is reaped a moment after its pipe closed.
        office_lost = office_lost || expired_ || !process_ ||
                      process_->wait_for_exit(std::chrono::milliseconds(100));
    }
    if (office_lost) {
        stop_locked();
        throw automation::AutomationError(kOfficeFailed);
    }
    throw automation::AutomationError(failure);
}

void OfficeSession::document_done() {
    std::lock_guard lock(mutex_);
    std::size_t resident = 0;
    {
        std::lock_guard watch_lock(watch_mutex_);
        if (!process_) return;
        resident = process_->resident_bytes();
    }
    note_peak_locked();
    if (++documents_ >= options_.documents_per_process || resident > options_.memory_limit) stop_locked();
}

std::filesystem::path OfficeSession::work_folder() {
    std::lock_guard lock(mutex_);
    if (!slot_) slot_ = std::make_unique<ProfileSlot>();
    const std::filesystem::path folder = slot_->profile() / "store";
    std::error_code ec;
    // What a run that was ended mid-store left there goes: the slot is ours alone.
    if (!store_cleared_) std::filesystem::remove_all(folder, ec);
    store_cleared_ = true;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace kestrane::office
