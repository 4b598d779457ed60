// The .doc reader over arbitrary bytes: it must refuse or read them without reading
// outside any buffer, whatever the compound file and the Word structures inside claim,
// both the body alone (locating) and every story. A document it reads must give every
// character one answer whichever walk asks: the body, the notes and each header part
// read by the stories walk as the characters walk (which an editor works on) reads them,
// and the characters the stories walk keeps for the editor the same as that walk's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/quiet_glib.h"
#include "worddoc/doc_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kestrane::fuzz::quiet_glib_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrane::worddoc::DocReader reader;
    std::size_t total = 0;
    auto read = reader.read_bytes(std::string_view(reinterpret_cast<const char*>(data), size),
                                  [&](std::string_view text) { total += text.size(); });
    (void)read;
    // Every story, as the check of a stored copy reads them: the header table and the
    // stories after the body come from the file too.
    auto stories = reader.read_stories(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!stories) return 0;
    auto characters = reader.read_characters();
    if (!characters) std::abort();
    const auto& c = *characters;
    if (kestrane::worddoc::paragraphs_of(c, 0, c.body_length) != stories->body) std::abort();
    const auto notes = kestrane::worddoc::paragraphs_of(c, c.body_length, c.header_start());
    if (notes.size() > stories->others.size() || !std::equal(notes.begin(), notes.end(), stories->others.begin()))
        std::abort();
    for (std::size_t i = 0; i < stories->headers.size(); ++i) {
        const std::uint32_t start = c.header_start();
        const auto part = kestrane::worddoc::paragraphs_of(c, start + c.header_parts.at(i), start + c.header_parts.at(i + 1));
        if (part != stories->headers[i]) std::abort();
    }
    // The characters the stories walk keeps for the editor are those the characters walk gives.
    auto again = reader.read_stories(std::string_view(reinterpret_cast<const char*>(data), size), true);
    if (!again) std::abort();
    auto kept = reader.read_characters();
    if (!kept || kept->characters.size() != c.characters.size()) std::abort();
    for (std::size_t i = 0; i < c.characters.size(); ++i) {
        const auto &a = kept->characters[i], &b = c.characters[i];
        if (a.cp != b.cp || a.unit != b.unit || a.kind != b.kind) std::abort();
    }
    return 0;
}
