#pragma once
// The office-suite backend: the object model over an office suite's UNO API, for Word
// 97-2003 (.doc) documents, which the built-in engine does not edit. Each action's
// instances share one headless office process of their own, started when the first
// document is opened and stopped when the last instance is let go.
#include <memory>
#include <mutex>
#include <string_view>

#include "automation/object_model.h"
#include "automation/office/office_figures.h"
#include "automation/office/office_options.h"

namespace kestrane::office {

class OfficeSession;

class OfficeFactory : public automation::ApplicationFactory {
public:
    explicit OfficeFactory(OfficeOptions options = {});
    ~OfficeFactory() override;

    // Only "Word.Application" is known. Instances made while another of this factory is
    // still held share its office.
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override;
    // The office works on one document at a time.
    int max_instances() const override { return 1; }

    OfficeFigures figures() const { return book_->figures(); }

private:
    OfficeOptions options_;
    std::shared_ptr<FigureBook> book_;
    std::mutex mutex_;
    std::weak_ptr<OfficeSession> session_;
};

}  // namespace kestrane::office
