// The object model over the office: each call of the action maps onto the office's API,
// with the checks around it that keep a document as it was whenever something fails.
#include <algorithm>
#include <atomic>
#include <vector>

#include "automation/automation_reasons.h"
#include "automation/bound_stories.h"
#include "automation/find_codes/special_codes.h"
#include "automation/office/office_document.h"
#include "automation/office/office_factory.h"
#include "automation/office/office_session.h"
#include "automation/office/stored_check.h"
#include "automation/office/uno_text.h"
#include "worddoc/doc_protection.h"
#include "worddoc/doc_reader.h"
#include "docx/package/file_replace.h"
#include "docx/package/whole_file.h"
#include "docx/package/write_access.h"

#include <unicode/utf8.h>

namespace kestrane::office {

using namespace automation;

namespace {

constexpr const char* kCannotLoad = "办公套件无法打开该文档";
constexpr const char* kCannotStore = "办公套件无法保存该文档";
constexpr const char* kAltered = "办公套件转存会改动文档其他内容";
constexpr const char* kTooLarge = "文档过大，暂不支持";
// Larger .doc files are not read into memory for the check.
constexpr std::size_t kLargestDocument = std::size_t(256) << 20;

// A find or replacement text as the office takes it: plain characters and tabs. The
// other codes stand for what the office's plain search does not match or put in.
std::string office_text(const std::string& text, TextSide side) {
    std::vector<Token> tokens;
    read_codes(text, side, tokens);
    std::string out;
    const bool find = side == TextSide::find;
    for (const Token& token : tokens) {
        switch (token.kind) {
            case TokenKind::character: {
                if (token.c < 0x20) throw AutomationError(find ? kFindUnsupported : kUnwritable);
                char bytes[4];
                int32_t length = 0;
                UBool error = false;
                U8_APPEND(reinterpret_cast<uint8_t*>(bytes), length, 4, token.c, error);
                if (error) throw AutomationError(find ? kFindInvalid : kUnwritable);
                out.append(bytes, static_cast<std::size_t>(length));
                break;
            }
            case TokenKind::tab: out.push_back('\t'); break;
            case TokenKind::invalid: throw AutomationError(find ? kFindInvalid : kReplacementInvalid);
            default: throw AutomationError(find ? kFindUnsupported : kReplacementUnsupported);
        }
    }
    return out;
}

// A document opened through the office, with what the check of its store needs.
struct OpenDocument {
    std::filesystem::path path;
    // The stories as the native reader read them, with every call so far applied: what
    // the stored file must read.
    worddoc::DocStories expected;
    // Whether a call went to the office: the document is then stored and checked, so
    // that a text the office could not find where the reader sees it (or found where the
    // reader sees none) is not passed over.
    bool changed = false;
    DocumentClock clock;
    std::unique_ptr<OfficeDocument> office;
};

struct AppState {
    AppState(std::shared_ptr<OfficeSession> session, bool sync) : session(std::move(session)), sync(sync) {}
    ~AppState() { close_all(); }

    std::shared_ptr<OfficeSession> session;
    bool sync;
    std::vector<std::shared_ptr<OpenDocument>> open;
    bool quit = false;

    std::shared_ptr<OpenDocument> active() const {
        if (quit || open.empty()) throw AutomationError(kNoDocument);
        return open.back();
    }
    void take(const std::shared_ptr<OpenDocument>& document) {
        auto it = std::find(open.begin(), open.end(), document);
        if (it == open.end()) throw AutomationError(kNoDocument);
        open.erase(it);
    }
    // Closes it in the office, whatever that says: it is let go either way.
    void drop(OpenDocument& document) {
        if (document.office) {
            try {
                session->run(document.clock, kNoDocument, [&](const auto&) { document.office->close(); });
            } catch (const AutomationError&) {
            }
            document.office.reset();
        }
        session->document_done();
    }
    void close_all() {
        auto documents = std::move(open);
        open.clear();
        for (auto& document : documents) drop(*document);
    }
    void store(OpenDocument& document);
};
using State = std::shared_ptr<AppState>;

// Counts the temporary files of this process, so that no two share a name.
std::atomic<unsigned> stores{0};

// Has the office store the document, checks what it stored, and puts that in the
// original's place; the original stays as it was on every failure.
void AppState::store(OpenDocument& document) {
    const std::filesystem::path temp = session->work_folder() / ("store-" + std::to_string(stores++) + ".doc");
    struct Removed {
        std::filesystem::path path;
        ~Removed() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } removed{temp};
    try {
        session->run(document.clock, kCannotStore, [&](const auto&) { document.office->store_to(temp); });
    } catch (const AutomationError&) {
        drop(document);
        throw;
    }
    drop(document);
    std::string bytes;
    if (docx::read_whole_file(temp, bytes, kLargestDocument) != docx::WholeFile::read) throw AutomationError(kCannotStore);
    auto stored = worddoc::DocReader().read_stories(bytes);
    if (!stored || !same_stories(document.expected, *stored))
        throw AutomationError(kAltered);
    docx::ReplaceOptions options;
    options.sync = sync;
    if (auto replaced = docx::replace_file(document.path, bytes, options); !replaced)
        throw AutomationError(std::string(docx::reason_text(replaced.reason())));
}

class OfficeReplacement : public Replacement {
public:
    void ClearFormatting() override {}  // no formatting is ever applied to replacements
};

// A story of one document; it stays bound to that document, as a Word range does.
class OfficeFind : public Find {
public:
    OfficeFind(State state, std::shared_ptr<OpenDocument> document, OfficeStory story)
        : state_(std::move(state)), document_(std::move(document)), story_(story) {}

    void ClearFormatting() override {}  // the search is by text only
    std::shared_ptr<automation::Replacement> Replacement() override { return std::make_shared<OfficeReplacement>(); }
    void Execute(const std::string& find_text, bool match_case, bool whole_word, bool wildcards, bool sounds_like,
                 bool all_forms, bool forward, int wrap, bool format, const std::string& replace_with,
                 int replace) override {
        if (match_case || whole_word || wildcards || sounds_like || all_forms || !forward ||
            wrap != wdFindContinue || format || replace != wdReplaceAll)
            throw AutomationError(kUnsupportedOptions);
        ReplaceCall call{story_, office_text(find_text, TextSide::find),
                         office_text(replace_with, TextSide::replacement)};
        if (std::find(state_->open.begin(), state_->open.end(), document_) == state_->open.end())
            throw AutomationError(kNoDocument);
        // A call that finds nothing in the target's text is not sent to the office: it
        // would search the whole document to change nothing.
        OpenDocument& document = *document_;
        if (!changes(document.expected, call)) return;
        // A document that restricts its editing is left as it was when a call would change it.
        if (auto refused = worddoc::refused_change(document.expected.restriction))
            throw AutomationError(std::string(docx::reason_text(*refused)));
        state_->session->run(document.clock, kCannotLoad, [&](const auto&) {
            document.office->replace_all(call.story, to_ou(call.find), to_ou(call.replacement));
        });
        apply(document.expected, call);
        document.changed = true;
    }

private:
    State state_;
    std::shared_ptr<OpenDocument> document_;
    OfficeStory story_;
};

// What the objects between a document and its Find are bound to.
struct OfficeBinder {
    State state;
    std::shared_ptr<OpenDocument> document;
    std::shared_ptr<automation::Find> find(Story story) const {
        return std::make_shared<OfficeFind>(state, document, story);
    }
};

class OfficeDocumentObject : public Document {
public:
    OfficeDocumentObject(State state, std::shared_ptr<OpenDocument> document)
        : state_(std::move(state)), document_(std::move(document)) {}
    std::shared_ptr<automation::Sections> Sections() override {
        return std::make_shared<BoundSections<OfficeBinder>>(OfficeBinder{state_, document_});
    }
    // With alerts off, closing without an option stores the changes; a document with no
    // replacement is not stored at all, so that its file stays as it was.
    void Close(std::optional<int> save_changes) override {
        state_->take(document_);
        if (!save_changes || *save_changes != wdDoNotSaveChanges) {
            if (document_->changed) {
                state_->store(*document_);
                return;
            }
        }
        state_->drop(*document_);
    }

private:
    State state_;
    std::shared_ptr<OpenDocument> document_;
};

class OfficeDocuments : public Documents {
public:
    explicit OfficeDocuments(State state) : state_(std::move(state)) {}
    std::shared_ptr<Document> Open(const std::filesystem::path& file_name) override {
        if (state_->quit) throw AutomationError(kQuit);
        auto document = std::make_shared<OpenDocument>();
        document->path = file_name;
        // What the native reader refuses (encrypted, Word 6/95, damaged) never reaches the
        // office; what it reads is what the store is checked against.
        if (auto writable = docx::check_writable(file_name); !writable)
            throw AutomationError(std::string(docx::reason_text(writable.reason())));
        std::string bytes;
        switch (docx::read_whole_file(file_name, bytes, kLargestDocument)) {
            case docx::WholeFile::read: break;
            case docx::WholeFile::too_large: throw AutomationError(kTooLarge);
            case docx::WholeFile::cannot_open:
                throw AutomationError(std::string(docx::reason_text(docx::Reason::cannot_open)));
        }
        auto original = worddoc::DocReader().read_stories(bytes);
        if (!original) throw AutomationError(std::string(docx::reason_text(original.reason())));
        document->expected = std::move(*original);
        state_->session->run(document->clock, kCannotLoad, [&](const auto& desktop) {
            document->office = std::make_unique<OfficeDocument>(desktop, file_name);
            // Only the Word 97-2003 filter writes back what was read.
            if (document->office->filter().indexOf("MS Word 97") != 0) {
                document->office->close();
                throw css::uno::RuntimeException("not a Word 97 document");
            }
        });
        state_->open.push_back(document);
        return std::make_shared<OfficeDocumentObject>(state_, document);
    }

private:
    State state_;
};

class OfficeApplication : public Application {
public:
    OfficeApplication(std::shared_ptr<OfficeSession> session, bool sync)
        : state_(std::make_shared<AppState>(std::move(session), sync)) {}
    // The office runs headless and asks nothing; both settings are accepted.
    void SetVisible(bool) override {}
    void SetDisplayAlerts(int) override {}
    std::shared_ptr<automation::Documents> Documents() override { return std::make_shared<OfficeDocuments>(state_); }
    std::shared_ptr<Document> ActiveDocument() override {
        return std::make_shared<OfficeDocumentObject>(state_, state_->active());
    }
    std::shared_ptr<automation::Selection> Selection() override {
        return std::make_shared<BoundSelection<OfficeBinder>>(OfficeBinder{state_, state_->active()});
    }
    // Documents still open are closed without their changes.
    void Quit() override {
        state_->close_all();
        state_->quit = true;
    }
    bool started_for_caller() const override { return true; }

private:
    State state_;
};

}  // namespace

OfficeFactory::OfficeFactory(OfficeOptions options)
    : options_(std::move(options)), book_(std::make_shared<FigureBook>()) {}

OfficeFactory::~OfficeFactory() = default;

bool OfficeFactory::installed() const {
    std::error_code missing;
    return std::filesystem::is_regular_file(options_.program.empty() ? installed_office() : options_.program, missing);
}

std::shared_ptr<Application> OfficeFactory::create(std::string_view prog_id) {
    if (prog_id != kWordProgId) throw AutomationError(kUnknownObject);
    return std::make_shared<OfficeApplication>(std::make_shared<OfficeSession>(options_, book_), options_.sync);
}

}  // namespace kestrane::office
