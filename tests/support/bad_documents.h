#pragma once
// Packages that lie or hold what a part may not, each beside the text "key" in its body
// and header, for the actions to refuse as damaged while the batch goes on.
#include <filesystem>
#include <string>
#include <vector>

namespace kestrane::test {

struct BadDocument {
    std::string name;     // file name, ".docx"
    std::string what;     // what is wrong, for failure messages
    bool body_readable;   // whether the body alone still reads (the fault lies elsewhere)
};

// Writes every case into dir and gives them in the order written.
std::vector<BadDocument> write_bad_documents(const std::filesystem::path& dir);

// Sets the uncompressed size that the local header and the central record of the entry
// `name` declare.
std::string with_declared_size(std::string zip, const std::string& name, std::uint32_t size);
// The same for the compressed size.
std::string with_declared_packed_size(std::string zip, const std::string& name, std::uint32_t size);

}  // namespace kestrane::test
