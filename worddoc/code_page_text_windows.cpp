// Code page text through the system's own conversion.
#include "worddoc/code_page_text.h"

#include <windows.h>

namespace kestrane::worddoc {

CodePageText::~CodePageText() = default;

bool CodePageText::open(unsigned code_page) {
    if (!IsValidCodePage(code_page)) return false;
    code_page_ = code_page;
    converter_ = this;  // open; the system needs no descriptor
    return true;
}

void CodePageText::decode(std::string_view bytes, std::u16string& out) {
    if (!converter_ || bytes.empty()) return;
    // Without MB_ERR_INVALID_CHARS, bytes that begin no character become U+FFFD (or the
    // code page's default character).
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(code_page_, 0, bytes.data(), size, nullptr, 0);
    if (n <= 0) return;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n));
    MultiByteToWideChar(code_page_, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(&out[at]), n);
}

}  // namespace kestrane::worddoc
