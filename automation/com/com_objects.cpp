#include "automation/com/com_objects.h"

#include "automation/com/dispatch.h"

namespace kestrane::automation::com {

namespace {

class ComReplacement : public Replacement {
public:
    explicit ComReplacement(Dispatch d) : d_(std::move(d)) {}
    void ClearFormatting() override { d_.call("ClearFormatting"); }

private:
    Dispatch d_;
};

class ComFind : public Find {
public:
    explicit ComFind(Dispatch d) : d_(std::move(d)) {}
    void ClearFormatting() override { d_.call("ClearFormatting"); }
    std::shared_ptr<automation::Replacement> Replacement() override {
        return std::make_shared<ComReplacement>(d_.get("Replacement", "Replacement"));
    }
    // Flags as VT_BOOL, the enumerations as VT_I4, the texts as BSTR.
    void Execute(const std::string& FindText, bool MatchCase, bool MatchWholeWord, bool MatchWildcards,
                 bool MatchSoundsLike, bool MatchAllWordForms, bool Forward, int Wrap, bool Format,
                 const std::string& ReplaceWith, int Replace) override {
        std::vector<Variant> arguments;
        arguments.push_back(Variant::text(FindText));
        arguments.push_back(Variant::boolean(MatchCase));
        arguments.push_back(Variant::boolean(MatchWholeWord));
        arguments.push_back(Variant::boolean(MatchWildcards));
        arguments.push_back(Variant::boolean(MatchSoundsLike));
        arguments.push_back(Variant::boolean(MatchAllWordForms));
        arguments.push_back(Variant::boolean(Forward));
        arguments.push_back(Variant::int32(Wrap));
        arguments.push_back(Variant::boolean(Format));
        arguments.push_back(Variant::text(ReplaceWith));
        arguments.push_back(Variant::int32(Replace));
        d_.call("Execute", std::move(arguments));
    }

private:
    Dispatch d_;
};

class ComRange : public Range {
public:
    explicit ComRange(Dispatch d) : d_(std::move(d)) {}
    std::shared_ptr<automation::Find> Find() override { return std::make_shared<ComFind>(d_.get("Find", "Find")); }

private:
    Dispatch d_;
};

class ComSelection : public Selection {
public:
    explicit ComSelection(Dispatch d) : d_(std::move(d)) {}
    std::shared_ptr<automation::Find> Find() override { return std::make_shared<ComFind>(d_.get("Find", "Find")); }

private:
    Dispatch d_;
};

class ComHeaderFooter : public HeaderFooter {
public:
    explicit ComHeaderFooter(Dispatch d) : d_(std::move(d)) {}
    std::shared_ptr<automation::Range> Range() override {
        return std::make_shared<ComRange>(d_.get("Range", "Range"));
    }

private:
    Dispatch d_;
};

class ComHeadersFooters : public HeadersFooters {
public:
    explicit ComHeadersFooters(Dispatch d) : d_(std::move(d)) {}
    std::shared_ptr<HeaderFooter> First() override {
        return std::make_shared<ComHeaderFooter>(d_.first("HeaderFooter"));
    }

private:
    Dispatch d_;
};

class ComSection : public Section {
public:
    explicit ComSection(Dispatch d) : d_(std::move(d)) {}
    std::shared_ptr<HeadersFooters> Headers() override {
        return std::make_shared<ComHeadersFooters>(d_.get("Headers", "HeadersFooters"));
    }
    std::shared_ptr<HeadersFooters> Footers() override {
        return std::make_shared<ComHeadersFooters>(d_.get("Footers", "HeadersFooters"));
    }

private:
    Dispatch d_;
};

class ComSections : public Sections {
public:
    explicit ComSections(Dispatch d) : d_(std::move(d)) {}
    std::shared_ptr<Section> First() override { return std::make_shared<ComSection>(d_.first("Section")); }

private:
    Dispatch d_;
};

class ComDocument : public Document {
public:
    explicit ComDocument(Dispatch d) : d_(std::move(d)) {}
    std::shared_ptr<automation::Sections> Sections() override {
        return std::make_shared<ComSections>(d_.get("Sections", "Sections"));
    }
    void Close(std::optional<int> SaveChanges) override {
        // A document of an instance that is gone is closed already, its changes with it:
        // closing it without its changes has nothing left to do. Closing it with them
        // fails, since they are lost.
        if (SaveChanges == wdDoNotSaveChanges && !d_.session().live(d_.generation())) return;
        std::vector<Variant> arguments;
        if (SaveChanges) arguments.push_back(Variant::int32(*SaveChanges));
        d_.call("Close", std::move(arguments));
    }

private:
    Dispatch d_;
};

class ComDocuments : public Documents {
public:
    explicit ComDocuments(Dispatch d) : d_(std::move(d)) {}
    // The path goes as UTF-16 exactly as the file system names it.
    std::shared_ptr<Document> Open(const std::filesystem::path& FileName) override {
        std::vector<Variant> arguments;
        arguments.push_back(Variant::wide(FileName.native()));
        return std::make_shared<ComDocument>(d_.call_for("Open", std::move(arguments), "Document"));
    }

private:
    Dispatch d_;
};

class ComApplication : public Application {
public:
    explicit ComApplication(std::shared_ptr<Session> session) : session_(std::move(session)) {}

    void SetVisible(bool visible) override { session_->put_setting("Visible", Variant::boolean(visible)); }
    void SetDisplayAlerts(int level) override { session_->put_setting("DisplayAlerts", Variant::int32(level)); }
    std::shared_ptr<automation::Documents> Documents() override {
        return std::make_shared<ComDocuments>(application().get("Documents", "Documents"));
    }
    std::shared_ptr<Document> ActiveDocument() override {
        return std::make_shared<ComDocument>(application().get("ActiveDocument", "Document"));
    }
    std::shared_ptr<automation::Selection> Selection() override {
        return std::make_shared<ComSelection>(application().get("Selection", "Selection"));
    }
    void Quit() override { session_->quit(); }
    bool started_for_caller() const override { return session_->started_for_caller(); }

private:
    Dispatch application() {
        auto [object, generation] = session_->application();
        return Dispatch(session_, std::move(object), generation, "Application");
    }
    std::shared_ptr<Session> session_;
};

}  // namespace

std::shared_ptr<Application> make_application(std::shared_ptr<Session> session) {
    return std::make_shared<ComApplication>(std::move(session));
}

}  // namespace kestrane::automation::com
