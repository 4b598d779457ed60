#include "automation/engine/engine_application.h"

#include <algorithm>
#include <vector>

#include "common/core_count.h"
#include "automation/automation_reasons.h"
#include "automation/engine/open_document.h"
#include "automation/find_codes/piece_cache.h"
#include "automation/find_codes/replace_call.h"
#include "automation/pending_store.h"
#include "docx/package/group_commit.h"

namespace kestrane::engine {

using namespace automation;

namespace {

// What the application knows: its open documents, the active one last.
struct AppState {
    AppState(bool sync, std::shared_ptr<docx::GroupCommit> commit, std::shared_ptr<docx::OldFileReaper> reaper,
             std::shared_ptr<LeftoverSweeps> sweeps)
        : workspace(std::make_shared<Workspace>(sync, std::move(commit), std::move(reaper), std::move(sweeps))) {}
    std::shared_ptr<Workspace> workspace;
    std::vector<std::shared_ptr<OpenDocument>> open;
    PieceCache pieces;
    bool quit = false;

    std::shared_ptr<OpenDocument> active() const {
        if (quit || open.empty()) throw AutomationError(kNoDocument);
        return open.back();
    }
    // The store still to finish, if any.
    std::shared_ptr<const docx::PendingReplacement> close(const std::shared_ptr<OpenDocument>& document, bool save) {
        auto it = std::find(open.begin(), open.end(), document);
        if (it == open.end()) throw AutomationError(kNoDocument);
        open.erase(it);
        // The document is closed even when storing it fails.
        return save ? document->save() : nullptr;
    }
};
using State = std::shared_ptr<AppState>;

class EngineReplacement : public Replacement {
public:
    void ClearFormatting() override {}  // the engine applies no formatting to replacements
};

// A story of one document; it stays bound to that document, as a Word range does.
class EngineFind : public Find {
public:
    EngineFind(State state, std::shared_ptr<OpenDocument> document, Story story)
        : state_(std::move(state)), document_(std::move(document)), story_(story) {}

    void ClearFormatting() override {}  // the engine searches by text only
    std::shared_ptr<automation::Replacement> Replacement() override {
        return std::make_shared<EngineReplacement>();
    }
    void Execute(const std::string& find_text, bool match_case, bool whole_word, bool wildcards,
                 bool sounds_like, bool all_forms, bool forward, int wrap, bool format,
                 const std::string& replace_with, int replace) override {
        // Only a plain replace-all over the whole story is built in.
        check_replace_options(whole_word, wildcards, sounds_like, all_forms, forward, wrap, format, replace);
        StorySearch& search = state_->pieces.search(find_text, match_case);
        const ReplacementText& replacement = state_->pieces.replacement(replace_with);
        check_replace_texts(search, replacement);
        if (std::find(state_->open.begin(), state_->open.end(), document_) == state_->open.end())
            throw AutomationError(kNoDocument);
        document_->replace_all(story_, search, replacement);
    }

private:
    State state_;
    std::shared_ptr<OpenDocument> document_;
    Story story_;
};

// What the objects between a document and its Find are bound to.
struct EngineBinder {
    State state;
    std::shared_ptr<OpenDocument> document;
    std::shared_ptr<automation::Find> find(Story story) const {
        return std::make_shared<EngineFind>(state, document, story);
    }
};

class EngineDocument : public Document {
public:
    EngineDocument(State state, std::shared_ptr<OpenDocument> document)
        : state_(std::move(state)), document_(std::move(document)) {}
    std::shared_ptr<automation::Sections> Sections() override {
        return std::make_shared<BoundSections<EngineBinder>>(EngineBinder{state_, document_});
    }
    // With alerts off, closing without an option stores the changes, as the word
    // processor's default answer does; wdDoNotSaveChanges drops them.
    void Close(std::optional<int> save_changes) override {
        if (auto store = close_storing_later(save_changes)) store->wait();
    }
    std::shared_ptr<StoreInProgress> close_without_waiting() override { return close_storing_later(std::nullopt); }

private:
    std::shared_ptr<StoreInProgress> close_storing_later(std::optional<int> save_changes) {
        auto pending = state_->close(document_, !save_changes || *save_changes != wdDoNotSaveChanges);
        if (!pending) return nullptr;
        return std::make_shared<PendingStore>(std::move(pending));
    }

    State state_;
    std::shared_ptr<OpenDocument> document_;
};

class EngineDocuments : public Documents {
public:
    explicit EngineDocuments(State state) : state_(std::move(state)) {}
    std::shared_ptr<Document> Open(const std::filesystem::path& file_name) override {
        if (state_->quit) throw AutomationError(kQuit);
        auto document = std::make_shared<OpenDocument>(file_name, state_->workspace);
        state_->open.push_back(document);
        return std::make_shared<EngineDocument>(state_, document);
    }

private:
    State state_;
};

class EngineApplication : public Application {
public:
    EngineApplication(bool sync, std::shared_ptr<docx::GroupCommit> commit, std::shared_ptr<docx::OldFileReaper> reaper,
                      std::shared_ptr<LeftoverSweeps> sweeps)
        : state_(std::make_shared<AppState>(sync, std::move(commit), std::move(reaper), std::move(sweeps))) {}
    // The engine never shows a window or asks a question; both settings are accepted.
    void SetVisible(bool) override {}
    void SetDisplayAlerts(int) override {}
    std::shared_ptr<automation::Documents> Documents() override {
        return std::make_shared<EngineDocuments>(state_);
    }
    std::shared_ptr<Document> ActiveDocument() override {
        return std::make_shared<EngineDocument>(state_, state_->active());
    }
    std::shared_ptr<automation::Selection> Selection() override {
        return std::make_shared<BoundSelection<EngineBinder>>(EngineBinder{state_, state_->active()});
    }
    // Documents still open are closed without their changes.
    void Quit() override {
        state_->open.clear();
        state_->quit = true;
    }

private:
    State state_;
};

}  // namespace

std::shared_ptr<Application> EngineFactory::create(std::string_view prog_id) {
    if (prog_id != kWordProgId) throw AutomationError(kUnknownObject);
    return std::make_shared<EngineApplication>(sync_, commit_, reaper_, sweeps_);
}

EngineFactory::EngineFactory() : EngineFactory(core_count()) {}

EngineFactory::EngineFactory(int instances, bool sync) : EngineFactory(instances, sync, docx::system_file_calls()) {}

EngineFactory::EngineFactory(int instances, bool sync, docx::FileCalls& calls)
    : instances_(std::max(instances, 1)),
      sync_(sync),
      reaper_(std::make_shared<docx::OldFileReaper>(kRemovalsAtOnce)),
      commit_(std::make_shared<docx::GroupCommit>(calls, reaper_, sync)),
      sweeps_(std::make_shared<LeftoverSweeps>()) {}

}  // namespace kestrane::engine
