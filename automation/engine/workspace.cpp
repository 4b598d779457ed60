#include "automation/engine/workspace.h"

#include "docx/package/leftovers.h"

namespace kestrane::engine {

namespace {

template <class T>
std::unique_ptr<T> take_from(std::vector<std::unique_ptr<T>>& pool) {
    if (pool.empty()) return std::make_unique<T>();
    auto item = std::move(pool.back());
    pool.pop_back();
    return item;
}

// How long before this run a leftover must have been last changed: a file that another
// replacement is still writing changes all the time.
constexpr std::chrono::seconds kLeftoverAge{60};

}  // namespace

Workspace::Workspace(bool sync, std::shared_ptr<docx::GroupCommit> commit, std::shared_ptr<docx::OldFileReaper> reaper,
                     std::shared_ptr<LeftoverSweeps> sweeps)
    : store_(sync, std::move(commit), std::move(reaper)),
      started_(std::chrono::system_clock::now()),
      made_(LeftoverSweeps::Clock::now()),
      sweeps_(sweeps ? std::move(sweeps) : std::make_shared<LeftoverSweeps>()) {}

void Workspace::clear_leftovers_beside(const std::filesystem::path& document) {
    std::filesystem::path directory = document.parent_path();
    if (!sweeps_->claim(directory.native(), made_)) return;
    docx::remove_leftovers(directory, started_ - kLeftoverAge);
}

std::unique_ptr<LoadedPart> Workspace::take_part() { return take_from(parts_); }

void Workspace::give_back(std::unique_ptr<LoadedPart> part) {
    if (!part) return;
    part->xml.document().reset();
    part->name.clear();
    part->changed = false;
    part->ids_reserved = false;
    parts_.push_back(std::move(part));
}

std::unique_ptr<MainStream> Workspace::take_stream() { return take_from(streams_); }

void Workspace::give_back(std::unique_ptr<MainStream> stream) {
    if (!stream) return;
    if (stream->bytes.capacity() > kKeptBufferLimit) std::string().swap(stream->bytes);
    // Kept at its size: the next part read overwrites it, and only what it needs beyond
    // that size is filled anew.
    stream->loaded = stream->indexed = stream->changed = false;
    streams_.push_back(std::move(stream));
}

std::string Workspace::take_buffer() {
    if (buffers_.empty()) return {};
    std::string buffer = std::move(buffers_.back());
    buffers_.pop_back();
    buffer.clear();
    return buffer;
}

void Workspace::give_back(std::string buffer) {
    if (buffer.capacity() > kKeptBufferLimit) return;
    buffers_.push_back(std::move(buffer));
}

}  // namespace kestrane::engine
