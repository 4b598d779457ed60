#pragma once
// The office-suite backend: the object model over an office suite's UNO API, for Word
// 97-2003 (.doc) documents, which the built-in engine does not edit. Each instance has a
// headless office process of its own, started when its first document is opened and
// stopped when the instance is let go: an office works on one document at a time, on
// one core, so instances working at once each need their own.
#include <memory>
#include <string_view>

#include "automation/object_model.h"
#include "automation/office/office_figures.h"
#include "automation/office/office_options.h"

namespace kestrane::office {

class OfficeFactory : public automation::ApplicationFactory {
public:
    explicit OfficeFactory(OfficeOptions options = {});
    ~OfficeFactory() override;

    // Only "Word.Application" is known.
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override;
    // One office at a time of its own accord; an action that routes several workers to
    // this backend makes one instance (and one office) for each.
    int max_instances() const override { return 1; }

    OfficeFigures figures() const { return book_->figures(); }
    // Whether the office's program is there to be started.
    bool installed() const;

private:
    OfficeOptions options_;
    std::shared_ptr<FigureBook> book_;
};

}  // namespace kestrane::office
