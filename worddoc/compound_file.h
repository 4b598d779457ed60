#pragma once
// An OLE2 compound file (the container of a .doc), and whole streams read out of it by
// name: through libgsf, on Windows through the system's structured storage.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "docx/package/expected.h"

namespace kestrane::worddoc {

using docx::Expected;
using docx::Reason;

// The most any one stream read whole may hold; a larger one counts as damaged.
inline constexpr std::size_t kStreamSizeCap = std::size_t(256) << 20;

class CompoundFile {
public:
    // Opens bytes (which must outlive the result) as a compound file: not_doc when they are none.
    static Expected<CompoundFile> open_bytes(std::string_view bytes);
    // Opens the file itself, for files too large to read whole first.
    static Expected<CompoundFile> open_file(const std::filesystem::path& path);

    CompoundFile(CompoundFile&&) noexcept;
    CompoundFile& operator=(CompoundFile&&) noexcept;
    ~CompoundFile();

    // Replaces out (a buffer reused from one document to the next) with the stream's
    // bytes. A missing stream is not_doc when missing_is_not_doc, else damaged; a read
    // error or more than kStreamSizeCap bytes is damaged.
    Expected<void> read(const char* name, std::string& out, bool missing_is_not_doc = false) const;
    // Whether the file holds a stream or a storage of this name at its root.
    bool has(const char* name) const;

private:
    // The platform's open file; it makes the CompoundFile that holds it.
    struct Handle;
    friend struct Handle;
    explicit CompoundFile(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace kestrane::worddoc
