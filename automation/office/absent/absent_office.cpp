// The office backend of a build without the office suite's SDK: the same factory, which
// says that no office is installed, and whose every document is refused with the reason a
// missing office gives; the batch goes on.
#include "automation/automation_error.h"
#include "automation/automation_reasons.h"
#include "automation/office/office_factory.h"

namespace kestrane::office {

using namespace automation;

namespace {

class AbsentDocuments : public Documents {
public:
    std::shared_ptr<Document> Open(const std::filesystem::path&) override { throw AutomationError(kNoOffice); }
};

class AbsentApplication : public Application {
public:
    void SetVisible(bool) override {}
    void SetDisplayAlerts(int) override {}
    std::shared_ptr<automation::Documents> Documents() override { return std::make_shared<AbsentDocuments>(); }
    std::shared_ptr<Document> ActiveDocument() override { throw AutomationError(kNoDocument); }
    std::shared_ptr<automation::Selection> Selection() override { throw AutomationError(kNoDocument); }
    void Quit() override {}
};

}  // namespace

OfficeFactory::OfficeFactory(OfficeOptions options)
    : options_(std::move(options)), book_(std::make_shared<FigureBook>()) {}

OfficeFactory::~OfficeFactory() = default;

bool OfficeFactory::installed() const { return false; }

std::shared_ptr<Application> OfficeFactory::create(std::string_view prog_id) {
    if (prog_id != kWordProgId) throw AutomationError(kUnknownObject);
    return std::make_shared<AbsentApplication>();
}

}  // namespace kestrane::office
