#pragma once
// A word processor that passes every call on to another one, but holds each
// Documents.Open until the test lets it through, so that a test can look at the window
// while a batch is half done.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "automation/object_model.h"

namespace kestrane::test {

class OpenGate {
public:
    // Action thread: counts the arrival, then waits until that many opens are allowed
    // (at most a minute, so that a failing test cannot hang).
    void pass() {
        std::unique_lock lock(mutex_);
        const int turn = ++arrived_;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::minutes(1), [&] { return allowed_ >= turn; });
    }
    void allow(int more) {
        std::lock_guard lock(mutex_);
        allowed_ += more;
        changed_.notify_all();
    }
    int arrived() const {
        std::lock_guard lock(mutex_);
        return arrived_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    int allowed_ = 0;
};

class GatedDocuments : public automation::Documents {
public:
    GatedDocuments(std::shared_ptr<automation::Documents> inner, OpenGate& gate)
        : inner_(std::move(inner)), gate_(gate) {}
    std::shared_ptr<automation::Document> Open(const std::filesystem::path& file) override {
        gate_.pass();
        return inner_->Open(file);
    }

private:
    std::shared_ptr<automation::Documents> inner_;
    OpenGate& gate_;
};

class GatedApplication : public automation::Application {
public:
    GatedApplication(std::shared_ptr<automation::Application> inner, OpenGate& gate,
                     std::atomic<bool>& quit)
        : inner_(std::move(inner)), gate_(gate), quit_(quit) {}
    void SetVisible(bool visible) override { inner_->SetVisible(visible); }
    void SetDisplayAlerts(int level) override { inner_->SetDisplayAlerts(level); }
    std::shared_ptr<automation::Documents> Documents() override {
        return std::make_shared<GatedDocuments>(inner_->Documents(), gate_);
    }
    std::shared_ptr<automation::Document> ActiveDocument() override { return inner_->ActiveDocument(); }
    std::shared_ptr<automation::Selection> Selection() override { return inner_->Selection(); }
    void Quit() override {
        quit_ = true;
        inner_->Quit();
    }
    // It stands for a word processor started for the batch, which is asked to quit.
    bool started_for_caller() const override { return true; }

private:
    std::shared_ptr<automation::Application> inner_;
    OpenGate& gate_;
    std::atomic<bool>& quit_;
};

class GatedFactory : public automation::ApplicationFactory {
public:
    GatedFactory(automation::ApplicationFactory& inner, OpenGate& gate) : inner_(inner), gate_(gate) {}
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override {
        auto app = std::make_shared<GatedApplication>(inner_.create(prog_id), gate_, quit);
        instance = app;
        return app;
    }
    // To see that the instance was told to quit and let go.
    std::weak_ptr<automation::Application> instance;
    std::atomic<bool> quit{false};

private:
    automation::ApplicationFactory& inner_;
    OpenGate& gate_;
};

}  // namespace kestrane::test
