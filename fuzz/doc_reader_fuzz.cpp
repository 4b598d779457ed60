// The .doc reader over arbitrary bytes: it must refuse or read them without reading
// outside any buffer, whatever the compound file and the Word structures inside claim,
// both the body alone (locating) and every story.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <glib.h>

#include "worddoc/doc_reader.h"

namespace {

void quiet(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libgsf reports broken containers through GLib's log; keep the fuzzer's output readable.
    g_log_set_default_handler(quiet, nullptr);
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
    (void)stories;
    return 0;
}
