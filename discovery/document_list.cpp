#include "discovery/document_list.h"

#include "discovery/path_forms.h"

namespace kestrane {

void DocumentList::push_back(const native_string& directory, native_view name) {
    if (directories_.empty() || directories_.back() != directory) directories_.push_back(directory);
    if (blocks_.empty() || blocks_.back().size() + name.size() > blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlockSize, name.size()));
    }
    native_string& block = blocks_.back();
    entries_.push_back({static_cast<std::uint32_t>(directories_.size() - 1),
                        static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(block.size()),
                        static_cast<std::uint32_t>(name.size())});
    block.append(name);
}

DocumentList::native_string DocumentList::text(std::size_t i) const {
    const Entry& e = entries_.at(i);
    return file_walk_path<NativeForm>(directories_[e.directory], blocks_[e.block].substr(e.offset, e.length));
}

}  // namespace kestrane
