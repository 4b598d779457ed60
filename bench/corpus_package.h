#pragma once
// One corpus document as a package: its parts in a fixed order, written with fixed entry
// times so that the same seed always gives the same bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kestrane::bench {

struct PackagePart {
    std::string name;  // zip entry name
    std::string data;
};

// Every part of document `number` of the corpus made from `seed`.
// repeat as make_stories takes it.
std::vector<PackagePart> corpus_document_parts(std::uint64_t seed, std::size_t number,
                                               std::size_t paragraphs, std::size_t repeat = 1);

// Writes the parts, deflated, into a new zip at `file`; false with a reason on failure.
bool write_package(const std::filesystem::path& file, const std::vector<PackagePart>& parts,
                   std::string& error);

}  // namespace kestrane::bench
