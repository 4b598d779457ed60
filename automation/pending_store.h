#pragma once
// A document's store finished by the group commit (docx/package/group_commit.h), as the
// object model sees it: done once the commit says the new file is durable in its place.
// Header-only: each backend that stores through a commit links the file store itself.
#include <memory>
#include <string>

#include "automation/automation_error.h"
#include "automation/object_model.h"
#include "docx/package/group_commit.h"
#include "docx/package/reason.h"

namespace kestrane::automation {

class PendingStore : public StoreInProgress {
public:
    explicit PendingStore(std::shared_ptr<const docx::PendingReplacement> pending) : pending_(std::move(pending)) {}
    bool done() override { return pending_->done(); }
    void wait() override {
        if (auto stored = pending_->wait(); !stored) throw AutomationError(std::string(docx::reason_text(stored.reason())));
    }

private:
    std::shared_ptr<const docx::PendingReplacement> pending_;
};

}  // namespace kestrane::automation
