#include "replace/engine/workspace.h"

namespace kestrane::engine {

std::unique_ptr<LoadedPart> Workspace::take_part() {
    if (parts_.empty()) return std::make_unique<LoadedPart>();
    auto part = std::move(parts_.back());
    parts_.pop_back();
    return part;
}

void Workspace::give_back(std::unique_ptr<LoadedPart> part) {
    part->xml.document().reset();
    part->name.clear();
    part->changed = false;
    parts_.push_back(std::move(part));
}

std::string Workspace::take_buffer() {
    if (buffers_.empty()) return {};
    std::string buffer = std::move(buffers_.back());
    buffers_.pop_back();
    buffer.clear();
    return buffer;
}

void Workspace::give_back(std::string buffer) { buffers_.push_back(std::move(buffer)); }

}  // namespace kestrane::engine
