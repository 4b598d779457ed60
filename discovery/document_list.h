#pragma once
// The document list: walk paths in walk order, kept as each directory's walk text once and
// the file names in a few large blocks. A std::filesystem::path per document would cost
// several allocations each (it keeps its components split), which made memory grow with
// the tree far beyond the text itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

namespace kestrane {

class DocumentList {
public:
    using native_string = std::filesystem::path::string_type;
    using native_view = std::basic_string_view<native_string::value_type>;

    // Adds the document `name` found in the directory with the given walk text.
    void push_back(const native_string& directory, native_view name);
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The walk path of document i.
    native_string text(std::size_t i) const;
    std::filesystem::path operator[](std::size_t i) const { return std::filesystem::path(text(i)); }

    // Iterates the walk paths as path values.
    class const_iterator {
    public:
        using value_type = std::filesystem::path;
        using difference_type = std::ptrdiff_t;
        const_iterator(const DocumentList* list, std::size_t i) : list_(list), i_(i) {}
        std::filesystem::path operator*() const { return (*list_)[i_]; }
        const_iterator& operator++() { ++i_; return *this; }
        bool operator==(const const_iterator& other) const { return i_ == other.i_; }
    private:
        const DocumentList* list_;
        std::size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, entries_.size()}; }

private:
    struct Entry {
        std::uint32_t directory, block, offset, length;
    };
    static constexpr std::size_t kBlockSize = 64 * 1024;
    std::vector<native_string> directories_;
    std::vector<native_string> blocks_;  // names; each filled up to its reserved size
    std::deque<Entry> entries_;  // grows without moving what it holds
};

}  // namespace kestrane
