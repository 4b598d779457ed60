#pragma once
// Buffers kept by the engine from one document to the next, so that a batch does not take
// (and fault in) fresh memory for every part of every document it opens and stores.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "docx/package/package_writer.h"
#include "docx/story_text.h"
#include "docx/xml/xml_part.h"
#include "automation/engine/body_splice.h"
#include "automation/engine/leftover_sweeps.h"
#include "automation/engine/main_index.h"

namespace kestrane::engine {

struct LoadedPart {
    std::string name;
    docx::XmlPart xml;
    bool changed = false;
    bool ids_reserved = false;  // revision ids taken above those the part holds
};

// A main document part held as bytes, with the index of a scan of them.
struct MainStream {
    std::string bytes;
    MainIndex index;
    bool loaded = false;   // bytes read from the package
    bool indexed = false;  // index built over the bytes as they are now
    bool changed = false;
};

// Buffers up to this size are kept for the next document; a larger one (a main part of
// hundreds of megabytes) is given back to the system at once, so that a huge document
// does not hold a spare copy of its part through the rest of its work.
inline constexpr std::size_t kKeptBufferLimit = std::size_t(16) << 20;

class Workspace {
public:
    // sync: whether stored documents are synced to the disk (docx/package/file_replace.h);
    // commit: given, through it, together with other workspaces' (group_commit.h); reaper:
    // given, the old files are removed by it, shared with other workspaces; sweeps: given,
    // the directories cleared of leftovers are shared with other workspaces.
    explicit Workspace(bool sync = true, std::shared_ptr<docx::GroupCommit> commit = nullptr,
                       std::shared_ptr<docx::OldFileReaper> reaper = nullptr,
                       std::shared_ptr<LeftoverSweeps> sweeps = nullptr);

    // Clears what an interrupted earlier run left beside the document (its temporary and
    // old files, docx/package/leftovers.h), once for each directory, unless a workspace
    // sharing the sweeps began clearing it after this one was made. Only files last
    // changed a while before this workspace was made count: a replacement running at
    // the same time, in this process or another, may be making its own just now.
    void clear_leftovers_beside(const std::filesystem::path& document);

    std::unique_ptr<LoadedPart> take_part();
    // The part's tree is dropped; its byte buffer is kept for the next one.
    void give_back(std::unique_ptr<LoadedPart> part);

    std::unique_ptr<MainStream> take_stream();
    // Its byte buffer is kept for the next one when no larger than kKeptBufferLimit.
    void give_back(std::unique_ptr<MainStream> stream);

    std::string take_buffer();
    // Kept when no larger than kKeptBufferLimit, freed otherwise.
    void give_back(std::string buffer);

    docx::StoryReader& reader() { return reader_; }
    BodySplicer& splicer() { return splicer_; }
    docx::PackageStore& store() { return store_; }

private:
    std::vector<std::unique_ptr<LoadedPart>> parts_;
    std::vector<std::unique_ptr<MainStream>> streams_;
    std::vector<std::string> buffers_;
    docx::StoryReader reader_;
    BodySplicer splicer_;
    docx::PackageStore store_;
    std::chrono::system_clock::time_point started_;
    LeftoverSweeps::Clock::time_point made_;
    std::shared_ptr<LeftoverSweeps> sweeps_;
};

}  // namespace kestrane::engine
