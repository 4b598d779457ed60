// The object model over the native .doc backend, with the hand-over of what it refuses to
// the fallback backend.
#include <algorithm>
#include <optional>
#include <vector>

#include "automation/automation_reasons.h"
#include "automation/bound_stories.h"
#include "automation/find_codes/piece_cache.h"
#include "automation/find_codes/replace_call.h"
#include "automation/native_doc/native_doc_factory.h"
#include "automation/pending_store.h"
#include "common/core_count.h"

namespace kestrane::native_doc {

using namespace automation;

namespace {

// One replace-all as the action made it, to be made again in the fallback backend.
struct Call {
    Story story;
    std::string find;
    bool match_case;
    std::string replacement;
};

struct OpenDocument {
    OpenDocument(const std::filesystem::path& path, worddoc::DocReader& reader) : native(path, reader) {}
    NativeDocument native;
    std::vector<Call> calls;
    bool failed = false;  // a call was refused: the document is closed without its changes
};

std::shared_ptr<Find> target_find(Application& app, Story story) {
    if (story == Story::body) return app.Selection()->Find();
    auto section = app.ActiveDocument()->Sections()->First();
    auto members = story == Story::header ? section->Headers() : section->Footers();
    return members->First()->Range()->Find();
}

// The document opened in the fallback backend, every call made again, and closed there
// (which stores it when something changed).
void replay(Application& app, const OpenDocument& document) {
    auto opened = app.Documents()->Open(document.native.path());
    try {
        for (const Call& call : document.calls) {
            // Each target reached afresh, as the action reaches it.
            target_find(app, call.story)->ClearFormatting();
            target_find(app, call.story)->Replacement()->ClearFormatting();
            target_find(app, call.story)->Execute(call.find, call.match_case, false, false, false, false, true, wdFindContinue, false,
                          call.replacement, wdReplaceAll);
        }
    } catch (const AutomationError&) {
        try {
            opened->Close(wdDoNotSaveChanges);
        } catch (const AutomationError&) {
            // The first failure is the one to report.
        }
        throw;
    }
    opened->Close();
}

struct AppState {
    AppState(const NativeDocOptions& options, std::shared_ptr<PathBook> book) : options(options), book(std::move(book)) {}
    ~AppState() {
        if (fallback) {
            try {
                if (fallback->started_for_caller()) fallback->Quit();
            } catch (const AutomationError&) {
            }
        }
    }

    NativeDocOptions options;
    std::shared_ptr<PathBook> book;
    worddoc::DocReader reader;   // its buffers kept from one document to the next
    std::vector<std::shared_ptr<OpenDocument>> open;
    PieceCache pieces;
    bool quit = false;
    std::optional<bool> visible;
    std::optional<int> alerts;
    std::shared_ptr<Application> fallback;  // made when the first document goes to it

    std::shared_ptr<OpenDocument> active() const {
        if (quit || open.empty()) throw AutomationError(kNoDocument);
        return open.back();
    }
    Application& fallback_application() {
        if (!fallback) {
            auto made = options.fallback->create(kWordProgId);
            if (visible) made->SetVisible(*visible);
            if (alerts) made->SetDisplayAlerts(*alerts);
            fallback = std::move(made);
        }
        return *fallback;
    }
    // The store still to finish, if any.
    std::shared_ptr<StoreInProgress> close(const std::shared_ptr<OpenDocument>& document, bool save);
};
using State = std::shared_ptr<AppState>;

// A document stored through the group commit, counted once it is finished.
class NativeStore : public PendingStore {
public:
    NativeStore(std::shared_ptr<const docx::PendingReplacement> pending, std::shared_ptr<PathBook> book)
        : PendingStore(std::move(pending)), book_(std::move(book)) {}
    void wait() override {
        try {
            PendingStore::wait();
        } catch (const AutomationError&) {
            ++book_->refused;
            throw;
        }
        ++book_->native;
    }

private:
    std::shared_ptr<PathBook> book_;
};

std::shared_ptr<StoreInProgress> AppState::close(const std::shared_ptr<OpenDocument>& document, bool save) {
    auto it = std::find(open.begin(), open.end(), document);
    if (it == open.end()) throw AutomationError(kNoDocument);
    open.erase(it);
    if (!save || document->failed) {
        ++(document->failed ? book->refused : book->native);
        return nullptr;
    }
    try {
        auto pending = document->native.save(options.editor, *options.commit, reader);
        if (pending) return std::make_shared<NativeStore>(std::move(pending), book);
        ++book->native;
        return nullptr;
    } catch (const NativeRefusal&) {
        if (!options.fallback) {
            ++book->refused;
            throw;
        }
    } catch (const AutomationError&) {
        ++book->refused;
        throw;
    }
    try {
        replay(fallback_application(), *document);
    } catch (const AutomationError&) {
        ++book->refused;
        throw;
    }
    ++book->fallback;
    return nullptr;
}

class NativeReplacement : public Replacement {
public:
    void ClearFormatting() override {}  // no formatting is ever applied to replacements
};

// A story of one document; it stays bound to that document, as a Word range does.
class NativeFind : public Find {
public:
    NativeFind(State state, std::shared_ptr<OpenDocument> document, Story story)
        : state_(std::move(state)), document_(std::move(document)), story_(story) {}

    void ClearFormatting() override {}  // the search is by text only
    std::shared_ptr<automation::Replacement> Replacement() override { return std::make_shared<NativeReplacement>(); }
    void Execute(const std::string& find_text, bool match_case, bool whole_word, bool wildcards, bool sounds_like,
                 bool all_forms, bool forward, int wrap, bool format, const std::string& replace_with,
                 int replace) override {
        if (std::find(state_->open.begin(), state_->open.end(), document_) == state_->open.end())
            throw AutomationError(kNoDocument);
        try {
            check_replace_options(whole_word, wildcards, sounds_like, all_forms, forward, wrap, format, replace);
            StorySearch& search = state_->pieces.search(find_text, match_case);
            const ReplacementText& replacement = state_->pieces.replacement(replace_with);
            check_replace_texts(search, replacement);
            document_->native.replace_all(story_, search, replacement);
        } catch (const AutomationError&) {
            document_->failed = true;
            throw;
        }
        document_->calls.push_back({story_, find_text, match_case, replace_with});
    }

private:
    State state_;
    std::shared_ptr<OpenDocument> document_;
    Story story_;
};

// What the objects between a document and its Find are bound to.
struct NativeBinder {
    State state;
    std::shared_ptr<OpenDocument> document;
    std::shared_ptr<automation::Find> find(Story story) const {
        return std::make_shared<NativeFind>(state, document, story);
    }
};

class NativeDocumentObject : public Document {
public:
    NativeDocumentObject(State state, std::shared_ptr<OpenDocument> document)
        : state_(std::move(state)), document_(std::move(document)) {}
    std::shared_ptr<automation::Sections> Sections() override {
        return std::make_shared<BoundSections<NativeBinder>>(NativeBinder{state_, document_});
    }
    // With alerts off, closing without an option stores the changes; a document with no
    // replacement is not stored at all, so that its file stays as it was.
    void Close(std::optional<int> save_changes) override {
        if (auto store = state_->close(document_, !save_changes || *save_changes != wdDoNotSaveChanges)) store->wait();
    }
    std::shared_ptr<StoreInProgress> close_without_waiting() override { return state_->close(document_, true); }

private:
    State state_;
    std::shared_ptr<OpenDocument> document_;
};

class NativeDocuments : public Documents {
public:
    explicit NativeDocuments(State state) : state_(std::move(state)) {}
    std::shared_ptr<Document> Open(const std::filesystem::path& file_name) override {
        if (state_->quit) throw AutomationError(kQuit);
        std::shared_ptr<OpenDocument> document;
        try {
            document = std::make_shared<OpenDocument>(file_name, state_->reader);
        } catch (const AutomationError&) {
            ++state_->book->refused;
            throw;
        }
        state_->open.push_back(document);
        return std::make_shared<NativeDocumentObject>(state_, document);
    }

private:
    State state_;
};

class NativeApplication : public Application {
public:
    NativeApplication(const NativeDocOptions& options, std::shared_ptr<PathBook> book)
        : state_(std::make_shared<AppState>(options, std::move(book))) {}
    // Nothing is shown and nothing asked; the settings are handed on to the fallback.
    void SetVisible(bool visible) override {
        state_->visible = visible;
        if (state_->fallback) state_->fallback->SetVisible(visible);
    }
    void SetDisplayAlerts(int level) override {
        state_->alerts = level;
        if (state_->fallback) state_->fallback->SetDisplayAlerts(level);
    }
    std::shared_ptr<automation::Documents> Documents() override { return std::make_shared<NativeDocuments>(state_); }
    std::shared_ptr<Document> ActiveDocument() override {
        return std::make_shared<NativeDocumentObject>(state_, state_->active());
    }
    std::shared_ptr<automation::Selection> Selection() override {
        return std::make_shared<BoundSelection<NativeBinder>>(NativeBinder{state_, state_->active()});
    }
    // Documents still open are closed without their changes.
    void Quit() override {
        state_->open.clear();
        state_->quit = true;
        if (state_->fallback) state_->fallback->Quit();
    }
    bool started_for_caller() const override { return true; }

private:
    State state_;
};

}  // namespace

NativeDocFactory::NativeDocFactory(NativeDocOptions options)
    : options_(std::move(options)), book_(std::make_shared<PathBook>()) {
    if (!options_.commit)
        options_.commit = std::make_shared<docx::GroupCommit>(docx::system_file_calls(), nullptr, options_.sync);
}

int NativeDocFactory::max_instances() const { return core_count(); }

std::shared_ptr<Application> NativeDocFactory::create(std::string_view prog_id) {
    if (prog_id != kWordProgId) throw AutomationError(kUnknownObject);
    return std::make_shared<NativeApplication>(options_, book_);
}

}  // namespace kestrane::native_doc
