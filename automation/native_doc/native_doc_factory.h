#pragma once
// The native .doc backend: the object model implemented on Word 97-2003 files by our own
// reader and editor, which change only the replaced characters and leave every other
// byte of meaning as it was. What it refuses on its own account (a structure the editor
// does not shift, an edit that would not read back as it must) goes to the fallback
// backend, the office suite, when one is given and installed: the document is opened
// there and every call made on it is made again. Otherwise it is named with the reason.
#include <atomic>
#include <memory>
#include <string_view>

#include "automation/native_doc/native_document.h"
#include "automation/object_model.h"
#include "docx/package/group_commit.h"

namespace kestrane::native_doc {

// How many documents each path took.
struct PathCounts {
    long native = 0;    // stored by the native editor
    long fallback = 0;  // handed to the fallback backend, which stored them
    long refused = 0;   // left as they were, with a reason
};

struct NativeDocOptions {
    // Whether each stored document is synced to the disk first (as the .docx store does):
    // the flushes of the factory's own commit, when none is given.
    bool sync = true;
    // The stored documents go through this commit (docx/package/group_commit.h), which
    // renames them over the originals, made durable together when it flushes: the
    // engine's where both run, so that .doc and .docx files share groups and the old
    // files one reaper; none given, the factory makes one of its own.
    std::shared_ptr<docx::GroupCommit> commit;
    // The backend for what the native path refuses; null for none.
    automation::ApplicationFactory* fallback = nullptr;
    DocEditor editor;  // empty: worddoc::edit_document
};

// The counts, shared by every instance of one factory.
struct PathBook {
    std::atomic<long> native{0}, fallback{0}, refused{0};
};

class NativeDocFactory : public automation::ApplicationFactory {
public:
    explicit NativeDocFactory(NativeDocOptions options = {});

    // Only "Word.Application" is known.
    std::shared_ptr<automation::Application> create(std::string_view prog_id) override;
    // One instance for each core: instances share nothing but the counts and the group
    // commit, and each makes a fallback instance of its own when it first needs one.
    int max_instances() const override;

    PathCounts counts() const { return {book_->native.load(), book_->fallback.load(), book_->refused.load()}; }

private:
    NativeDocOptions options_;
    std::shared_ptr<PathBook> book_;
};

}  // namespace kestrane::native_doc
