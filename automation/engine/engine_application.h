#pragma once
// The built-in engine: the automation object model implemented on .docx packages, so that
// batch replacement runs where no word processor is installed.
#include <memory>
#include <string_view>

#include "automation/engine/leftover_sweeps.h"
#include "automation/object_model.h"
#include "docx/package/file_calls.h"
#include "docx/package/group_commit.h"

namespace kestrane::engine {

class EngineFactory : public automation::ApplicationFactory {
public:
    // As many instances at once as the machine has cores, each stored document synced.
    EngineFactory();
    // At most `instances` at once (at least one). sync: whether each stored document is
    // synced to the disk before it takes the old file's place, so that a crash of the
    // whole system cannot leave it empty or half written. On in the window; off only to
    // measure what it costs.
    // Every document is put in place by one commit shared by the instances
    // (docx/package/group_commit.h); synced ones are made durable together, those that
    // its instances store close to one another in one group. A document's
    // close_without_waiting returns once its new file is written, with the store that
    // tells when the file is in place; Close waits for that.
    explicit EngineFactory(int instances, bool sync = true);
    // The same, flushing and renaming through calls (to record or count them).
    EngineFactory(int instances, bool sync, docx::FileCalls& calls);
    EngineFactory(bool) = delete;  // the count comes first

    // Only "Word.Application" is known.
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override;
    // Instances share only the group commit, the reaper and the record of directories
    // cleared of leftovers: each keeps its own documents, buffers and store, so that
    // several can work on documents of their own at once.
    int max_instances() const override { return instances_; }
    // An instance is bound to no thread.
    bool single_instance_may_move() const override { return true; }
    // The group commit its instances store through (without sync it flushes nothing), for
    // another backend's documents to join the same groups.
    const std::shared_ptr<docx::GroupCommit>& commit() const { return commit_; }

private:
    // Old files removed at once for all instances: where each removal waits for the disk
    // (online discard), one at a time would hold the batch back.
    static constexpr std::size_t kRemovalsAtOnce = 8;

    int instances_;
    bool sync_;
    std::shared_ptr<docx::OldFileReaper> reaper_;  // shared by every instance
    std::shared_ptr<docx::GroupCommit> commit_;    // shared by every instance
    std::shared_ptr<LeftoverSweeps> sweeps_;       // shared by every instance
};

}  // namespace kestrane::engine
