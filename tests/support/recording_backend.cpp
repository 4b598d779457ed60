#include "support/recording_backend.h"

#include <algorithm>

namespace kestrane::test {

using namespace automation;

void CallLog::record(const std::string& line) {
    if (on_call) on_call(line);
    lines.push_back(line);
    for (const auto& [name, prefix] : failing)
        if (name == opened && line.rfind(prefix, 0) == 0) throw AutomationError("injected");
}

namespace {

// Every object knows the chain that reached it; a Find is marked once used, so that a
// second call on the same object (a target not reached afresh) shows in the log.
struct Node {
    CallLog& log;
    std::string chain;
    std::string at(const std::string& member) const { return chain + "." + member; }
};

class RecReplacement : public Replacement, Node {
public:
    RecReplacement(CallLog& l, std::string c) : Node{l, std::move(c)} {}
    void ClearFormatting() override { log.record(at("ClearFormatting")); }
};

class RecFind : public Find, Node {
public:
    RecFind(CallLog& l, std::string c) : Node{l, std::move(c)} {}
    void ClearFormatting() override { log.record(mark(at("ClearFormatting"))); }
    std::shared_ptr<automation::Replacement> Replacement() override {
        return std::make_shared<RecReplacement>(log, mark(at("Replacement")));
    }
    void Execute(const std::string& find_text, bool match_case, bool whole_word, bool wildcards,
                 bool sounds_like, bool all_forms, bool forward, int wrap, bool format,
                 const std::string& replace_with, int replace) override {
        auto b = [](bool v) { return v ? "1" : "0"; };
        log.record(mark(at("Execute(" + find_text + "," + b(match_case) + "," + b(whole_word) +
                           "," + b(wildcards) + "," + b(sounds_like) + "," + b(all_forms) + "," +
                           b(forward) + "," + std::to_string(wrap) + "," + b(format) + "," +
                           replace_with + "," + std::to_string(replace) + ")")));
    }

private:
    bool used_ = false;
    std::string mark(std::string line) {
        if (used_) line += " (reused)";
        used_ = true;
        return line;
    }
};

class RecRange : public Range, Node {
public:
    RecRange(CallLog& l, std::string c) : Node{l, std::move(c)} {}
    std::shared_ptr<automation::Find> Find() override {
        return std::make_shared<RecFind>(log, at("Find"));
    }
};

class RecSelection : public Selection, Node {
public:
    RecSelection(CallLog& l, std::string c) : Node{l, std::move(c)} {}
    std::shared_ptr<automation::Find> Find() override {
        return std::make_shared<RecFind>(log, at("Find"));
    }
};

class RecHeaderFooter : public HeaderFooter, Node {
public:
    RecHeaderFooter(CallLog& l, std::string c) : Node{l, std::move(c)} {}
    std::shared_ptr<automation::Range> Range() override {
        return std::make_shared<RecRange>(log, at("Range"));
    }
};

class RecHeadersFooters : public HeadersFooters, Node {
public:
    RecHeadersFooters(CallLog& l, std::string c) : Node{l, std::move(c)} {}
    std::shared_ptr<HeaderFooter> First() override {
        return std::make_shared<RecHeaderFooter>(log, at("First"));
    }
};

class RecSection : public Section, Node {
public:
    RecSection(CallLog& l, std::string c) : Node{l, std::move(c)} {}
    std::shared_ptr<HeadersFooters> Headers() override {
        return std::make_shared<RecHeadersFooters>(log, at("Headers"));
    }
    std::shared_ptr<HeadersFooters> Footers() override {
        return std::make_shared<RecHeadersFooters>(log, at("Footers"));
    }
};

class RecSections : public Sections, Node {
public:
    RecSections(CallLog& l, std::string c) : Node{l, std::move(c)} {}
    std::shared_ptr<Section> First() override {
        return std::make_shared<RecSection>(log, at("First"));
    }
};

class RecDocument : public Document, Node {
public:
    RecDocument(CallLog& l, std::string c) : Node{l, std::move(c)} {}
    std::shared_ptr<automation::Sections> Sections() override {
        return std::make_shared<RecSections>(log, at("Sections"));
    }
    void Close(std::optional<int> save) override {
        log.record(save ? "Close(" + std::to_string(*save) + ")" : "Close");
    }
};

class RecDocuments : public Documents, Node {
public:
    RecDocuments(CallLog& l, std::string c) : Node{l, std::move(c)} {}
    std::shared_ptr<Document> Open(const std::filesystem::path& name) override {
        log.opened = name.filename().string();
        log.record("Open " + name.string());
        return std::make_shared<RecDocument>(log, "Opened");
    }
};

class RecApplication : public Application, Node {
public:
    explicit RecApplication(CallLog& l) : Node{l, ""} {}
    void SetVisible(bool v) override { log.record(std::string("Visible ") + (v ? "1" : "0")); }
    void SetDisplayAlerts(int level) override { log.record("DisplayAlerts " + std::to_string(level)); }
    std::shared_ptr<automation::Documents> Documents() override {
        return std::make_shared<RecDocuments>(log, "Documents");
    }
    std::shared_ptr<Document> ActiveDocument() override {
        return std::make_shared<RecDocument>(log, "ActiveDocument");
    }
    std::shared_ptr<automation::Selection> Selection() override {
        return std::make_shared<RecSelection>(log, "Selection");
    }
    void Quit() override {
        log.quit = true;
        log.record("Quit");
    }
    bool started_for_caller() const override { return log.started_for_caller; }
};

}  // namespace

RecordingFactory::RecordingFactory(std::vector<CallLog>& logs) {
    for (auto& log : logs) logs_.push_back(&log);
}

std::shared_ptr<Application> RecordingFactory::create(std::string_view prog_id) {
    CallLog& log = *logs_[std::min(created_++, logs_.size() - 1)];
    log.record("create " + std::string(prog_id));
    if (log.fail_create) throw AutomationError("injected");
    auto app = std::make_shared<RecApplication>(log);
    log.instance = app;
    return app;
}

std::vector<std::string> target_calls(const std::string& target, const std::string& find,
                                      const std::string& replacement) {
    std::string chain = target == "body" ? "Selection.Find"
                        : target == "header"
                            ? "ActiveDocument.Sections.First.Headers.First.Range.Find"
                            : "ActiveDocument.Sections.First.Footers.First.Range.Find";
    return {chain + ".ClearFormatting", chain + ".Replacement.ClearFormatting",
            chain + ".Execute(" + find + ",0,0,0,0,0,1,1,0," + replacement + ",2)"};
}

}  // namespace kestrane::test
