#include "automation/routing/routing_factory.h"

#include <mutex>
#include <optional>
#include <string>

#include "docx/package/content_kind.h"

namespace kestrane::routing {

using namespace automation;

bool is_legacy_document(const std::filesystem::path& path) {
    std::string head;
    return docx::for_legacy_reader(docx::file_content_kind(path, head), path);
}

namespace {

class RoutingApplication : public Application {
public:
    RoutingApplication(std::shared_ptr<Application> documents, ApplicationFactory& legacy, std::string prog_id)
        : documents_(std::move(documents)), legacy_factory_(legacy), prog_id_(std::move(prog_id)) {}

    void SetVisible(bool visible) override {
        visible_ = visible;
        documents_->SetVisible(visible);
        if (legacy_) legacy_->SetVisible(visible);
    }
    void SetDisplayAlerts(int level) override {
        alerts_ = level;
        documents_->SetDisplayAlerts(level);
        if (legacy_) legacy_->SetDisplayAlerts(level);
    }
    std::shared_ptr<automation::Documents> Documents() override;
    std::shared_ptr<Document> ActiveDocument() override { return active().ActiveDocument(); }
    std::shared_ptr<automation::Selection> Selection() override { return active().Selection(); }
    void Quit() override {
        documents_->Quit();
        if (legacy_) legacy_->Quit();
    }
    // Started for the caller when either backend in use was.
    bool started_for_caller() const override {
        return documents_->started_for_caller() || (legacy_ && legacy_->started_for_caller());
    }

    // The backend for the document, the legacy one made and set up as the other was.
    Application& backend_for(const std::filesystem::path& path) {
        if (!is_legacy_document(path)) return *documents_;
        if (!legacy_) {
            auto made = legacy_factory_.create(prog_id_);
            if (visible_) made->SetVisible(*visible_);
            if (alerts_) made->SetDisplayAlerts(*alerts_);
            legacy_ = std::move(made);
        }
        return *legacy_;
    }
    void opened_in(Application& backend) { active_ = &backend; }

private:
    Application& active() { return active_ ? *active_ : *documents_; }

    std::shared_ptr<Application> documents_;
    std::shared_ptr<Application> legacy_;
    ApplicationFactory& legacy_factory_;
    std::string prog_id_;
    std::optional<bool> visible_;
    std::optional<int> alerts_;
    Application* active_ = nullptr;  // the backend of the document opened last
};

class RoutingDocuments : public Documents {
public:
    explicit RoutingDocuments(RoutingApplication& app) : app_(app) {}
    std::shared_ptr<Document> Open(const std::filesystem::path& file_name) override {
        Application& backend = app_.backend_for(file_name);
        auto document = backend.Documents()->Open(file_name);
        app_.opened_in(backend);
        return document;
    }

private:
    RoutingApplication& app_;
};

std::shared_ptr<automation::Documents> RoutingApplication::Documents() {
    return std::make_shared<RoutingDocuments>(*this);
}

}  // namespace

std::shared_ptr<Application> RoutingFactory::create(std::string_view prog_id) {
    return std::make_shared<RoutingApplication>(documents_.create(prog_id), legacy_, std::string(prog_id));
}

}  // namespace kestrane::routing
