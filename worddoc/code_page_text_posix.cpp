// Code page text through iconv (glibc has it built in).
#include "worddoc/code_page_text.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace kestrane::worddoc {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

iconv_t descriptor(void* converter) { return static_cast<iconv_t>(converter); }

}  // namespace

CodePageText::~CodePageText() {
    if (converter_) iconv_close(descriptor(converter_));
}

bool CodePageText::open(unsigned code_page) {
    if (converter_ && code_page == code_page_) return true;
    if (converter_) iconv_close(descriptor(converter_));
    converter_ = nullptr;
    const std::string name = code_page == 10000 ? "MACINTOSH" : "CP" + std::to_string(code_page);
    iconv_t cd = iconv_open("UTF-16LE", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    converter_ = cd;
    code_page_ = code_page;
    return true;
}

void CodePageText::decode(std::string_view bytes, std::u16string& out) {
    if (!converter_) return;
    iconv(descriptor(converter_), nullptr, nullptr, nullptr, nullptr);  // the initial state
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    char buffer[1024];
    while (in_left > 0) {
        char* to = buffer;
        std::size_t to_left = sizeof buffer;
        const std::size_t result = iconv(descriptor(converter_), &in, &in_left, &to, &to_left);
        for (char* at = buffer; at + 1 < to; at += 2)
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(at[0]) | static_cast<unsigned char>(at[1]) << 8));
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // A byte that begins no character, or a character cut short: one stand-in, and on.
        out.push_back(kReplacement);
        if (errno == EINVAL) break;
        ++in, --in_left;
        iconv(descriptor(converter_), nullptr, nullptr, nullptr, nullptr);
    }
}

}  // namespace kestrane::worddoc
