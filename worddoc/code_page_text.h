#pragma once
// 8-bit text in a Windows code page (one byte a character, or one or two in the East
// Asian ones) as UTF-16, through the system's converter: iconv, on Windows the system's
// own. A converter is opened once for a document's text and used for each stretch of it.
#include <string>
#include <string_view>

namespace kestrane::worddoc {

class CodePageText {
public:
    CodePageText() = default;
    CodePageText(const CodePageText&) = delete;
    CodePageText& operator=(const CodePageText&) = delete;
    ~CodePageText();

    // False when the system has no converter for the code page (10000: Mac Roman).
    bool open(unsigned code_page);
    // Appends the characters of bytes to out; a byte that begins no character of the code
    // page (or a character cut short at the end) gives U+FFFD.
    void decode(std::string_view bytes, std::u16string& out);

private:
    unsigned code_page_ = 0;
    void* converter_ = nullptr;  // the iconv descriptor where iconv converts
};

}  // namespace kestrane::worddoc
