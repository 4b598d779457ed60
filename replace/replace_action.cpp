#include "replace/replace_action.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/in_order_work.h"
#include "common/native_text.h"
#include "common/pieces.h"
#include "discovery/file_lists.h"
#include "replace/replace_targets.h"

namespace kestrane {

using automation::Application;
using automation::AutomationError;

namespace {

constexpr const char* kEnterBoth = "请您先在【查找内容】和【替换为】\n输入自己要查找和替换的关键字^_^";
constexpr const char* kTooFewReplacements =
    "【替换为】的分段数少于【查找内容】的分段数，请补齐后再替换^_^";
constexpr const char* kHeading = "下列是已替换完成文档情况：\n\n";
constexpr const char* kDone = "文档已经替换完成^_^";

// Leaves the pane read-only however the action ends.
struct ReadOnlyAtEnd {
    WindowState& window;
    ~ReadOnlyAtEnd() { window.set_pane_writable(false); }
};

// Lets the instance go, once, however the action ends. An instance started for this
// action is first asked to quit, unless a document may still be open in it (a close
// failed): quitting then could stop on a question or lose that document's state.
class Instance {
public:
    explicit Instance(std::shared_ptr<Application> app) : app_(std::move(app)) {}
    ~Instance() { release(); }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    Application* get() const { return app_.get(); }
    void document_left_open() { document_left_open_ = true; }
    void release() {
        if (!app_) return;
        if (app_->started_for_caller() && !document_left_open_) {
            try {
                app_->Quit();
            } catch (const AutomationError&) {
                // Nothing more can be done with an instance that will not quit.
            }
        }
        app_.reset();
    }

private:
    std::shared_ptr<Application> app_;
    bool document_left_open_ = false;
};

struct Pairs {
    std::vector<std::string> finds;
    std::vector<std::string> replacements;
};

// Every pair over every target of the mode: all targets of pair 1 before pair 2.
void replace_pairs(Application& app, const Pairs& pairs, const std::vector<Target>& targets) {
    for (std::size_t i = 0; i < pairs.finds.size(); ++i) {
        for (Target target : targets) {
            target_find(app, target)->ClearFormatting();
            target_find(app, target)->Replacement()->ClearFormatting();
            target_find(app, target)->Execute(pairs.finds[i], false, false, false, false, false,
                                              true, automation::wdFindContinue, false,
                                              pairs.replacements[i], automation::wdReplaceAll);
        }
    }
}

// Opens, replaces and closes one document. When a replacement fails, the document is
// closed without its changes so that its file stays as it was, and the failure goes on.
// A document whose close fails is noted as possibly still open. Gives the store its
// close began, when the backend finishes that later.
std::shared_ptr<automation::StoreInProgress> replace_document(Instance& instance, const std::filesystem::path& display,
                                                              const Pairs& pairs, const std::vector<Target>& targets) {
    Application& app = *instance.get();
    auto document = app.Documents()->Open(display);
    try {
        replace_pairs(app, pairs, targets);
    } catch (const AutomationError&) {
        try {
            document->Close(automation::wdDoNotSaveChanges);
        } catch (const AutomationError&) {
            // The first failure is the one to report.
            instance.document_left_open();
        }
        throw;
    }
    try {
        return document->close_without_waiting();
    } catch (const AutomationError&) {
        instance.document_left_open();
        throw;
    }
}

// The instances the action works with: as many as the factory allows at once (one when it
// allows none), but no more than there are documents, and always one to start. Each is
// created and set up in turn on this thread; one that cannot be set up works on nothing
// but is still let go as any other.
struct Instances {
    std::vector<std::unique_ptr<Instance>> all;
    std::vector<Instance*> ready;            // set up and given documents
    std::optional<std::string> start_failure;  // the first reason an instance gave
};

Instances start_instances(automation::ApplicationFactory& factory, std::size_t documents) {
    const std::size_t wanted =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(factory.max_instances(), 1)), 1,
                                std::max<std::size_t>(documents, 1));
    Instances instances;
    for (std::size_t k = 0; k < wanted; ++k) {
        std::shared_ptr<Application> created;
        try {
            created = factory.create(automation::kWordProgId);
            created->SetVisible(false);
            created->SetDisplayAlerts(automation::wdAlertsNone);
            instances.all.push_back(std::make_unique<Instance>(std::move(created)));
            instances.ready.push_back(instances.all.back().get());
        } catch (const AutomationError& error) {
            if (!instances.start_failure) instances.start_failure = error.reason();
            if (created) instances.all.push_back(std::make_unique<Instance>(std::move(created)));
        }
    }
    return instances;
}

// What one document gives the pane, once its store is finished: a document counts as
// replaced only once its new content is in its file for good.
struct Outcome {
    std::string line;
    bool failed = false;
    std::shared_ptr<automation::StoreInProgress> store;  // none: finished
    std::string walk_line;                              // the line's path, for a late failure

    void finish() {
        if (!store) return;
        try {
            store->wait();
        } catch (const AutomationError& error) {
            line = walk_line + "（未替换：" + error.reason() + "）\n";
            failed = true;
        }
        store.reset();
    }
};

}  // namespace

void replace(WindowState& window, automation::ApplicationFactory& factory) {
    ReadOnlyAtEnd read_only{window};
    const std::string find_text = window.field(Field::find);
    const std::string replacement_text = window.field(Field::replacement);
    if (find_text.empty() || replacement_text.empty()) {
        window.notice(kEnterBoth);
        return;
    }
    Pairs pairs{split_pieces(find_text), split_pieces(replacement_text)};
    // Every find piece needs its replacement piece; surplus replacement pieces are unused.
    if (pairs.replacements.size() < pairs.finds.size()) {
        window.notice(kTooFewReplacements);
        return;
    }

    DocumentList documents = documents_for_choice(window);
    window.set_pane_writable(true);
    window.clear_pane();
    window.append_pane(kHeading);

    auto targets = targets_for_mode(window.replace_mode());
    if (!targets) return;

    Instances instances = start_instances(factory, documents.size());

    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    // Each instance works on the documents it takes, one at a time, each with the same
    // calls in the same order as a single instance makes; the pane gets the lines here,
    // in walk order.
    auto work = [&](std::size_t worker, std::size_t item) {
        const std::filesystem::path walk_path = documents[item];
        const std::string line = path_to_utf8(walk_path);
        try {
            if (instances.ready.empty()) throw AutomationError(*instances.start_failure);
            auto store = replace_document(*instances.ready[worker], display_path(walk_path, cwd), pairs, *targets);
            return Outcome{line + "\n", false, std::move(store), line};
        } catch (const AutomationError& error) {
            return Outcome{line + "（未替换：" + error.reason() + "）\n", true, nullptr, line};
        }
    };
    int failed = 0;
    // The workers go on with the next documents while the stores of those before finish.
    work_in_order(documents.size(), std::max<std::size_t>(instances.ready.size(), 1), work,
                  [&](std::size_t, Outcome outcome) {
                      outcome.finish();
                      if (outcome.failed) ++failed;
                      window.append_pane(outcome.line);
                  },
                  factory.single_instance_may_move());
    // The word processor is not kept running while the notice waits for the user.
    for (auto& instance : instances.all) instance->release();

    std::string done = kDone;
    if (failed > 0)
        done += "\n其中" + std::to_string(failed) + "个文档未能替换，详见结果列表";
    window.notice(done);
}

}  // namespace kestrane
