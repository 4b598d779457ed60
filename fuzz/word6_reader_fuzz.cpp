// The Word 6/95 reader over arbitrary bytes: a compound file's WordDocument stream, or the
// bytes themselves taken as one, so that the fuzzer reaches the block and its tables
// directly as well as through the container. It must refuse or read them without reading
// outside any buffer, and every paragraph it gives must be valid UTF-8 whatever the code
// pages and 16-bit text claim.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/native_text.h"
#include "fuzz/quiet_glib.h"
#include "worddoc/body_text.h"
#include "worddoc/compound_file.h"
#include "worddoc/word6_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kestrane::fuzz::quiet_glib_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string stream;
    auto file = kestrane::worddoc::CompoundFile::open_bytes(bytes);
    const std::string_view word_document = file && file->read("WordDocument", stream) ? std::string_view(stream) : bytes;
    kestrane::worddoc::BodyText text;
    auto read = kestrane::worddoc::read_word6_body(word_document, text, [](std::string_view paragraph) {
        if (kestrane::valid_utf8(paragraph) != paragraph) std::abort();
    });
    (void)read;
    return 0;
}
