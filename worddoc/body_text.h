#pragma once
// The text model of a .doc body, fed one character at a time in document order: the same
// model as the .docx reader's, so that locating sees the same paragraphs in both formats.
//
// Paragraphs end at paragraph marks, cell marks and section ends; a table row's end mark
// is no paragraph. Text: tabs as "\t", line breaks and page or column breaks as "\n";
// field codes (from a field's begin mark to its separator, nested fields too) and the
// field marks left out, field results kept; deleted text, special characters (pictures,
// note marks, object anchors, symbols) and other control characters left out.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane::worddoc {

// The stand-in for a page-number field's result, when those are masked.
inline constexpr std::string_view kPageNumberResult = "\xEF\xBF\xBE";  // U+FFFE

class BodyText {
public:
    // mask_page_numbers: the result of each PAGE, NUMPAGES and SECTIONPAGES field reads as
    // kPageNumberResult, whatever it holds. Those results are made anew on every page
    // shown, so a copy of the document laid out otherwise stores other numbers there.
    void begin(const std::function<void(std::string_view)>& each, bool mask_page_numbers = false);
    // A character that ends no paragraph; left_out when its properties say it is deleted
    // or special. Plain text outside fields, by far the most common (ASCII, or any other
    // character of the basic plane but a surrogate), is appended at once.
    void character(char16_t unit, bool left_out) {
        if (!left_out && plain() && gives_itself(unit)) append_plain(unit);
        else other_character(unit, left_out);
    }
    // Whether a character that gives its own text now would be appended as it is: no field
    // code or masked result open, no high surrogate waiting.
    bool plain() const { return (in_code_ | masked_) == 0 && high_ == 0; }
    // Whether it is as begin left it, but for the text so far: no field open, no high
    // surrogate waiting. What follows then reads as it would from the start.
    bool at_rest() const { return fields_.empty() && high_ == 0; }
    // Whether a text character gives itself as its text (in plain(): see character).
    static bool gives_itself(char16_t unit) { return unit >= 0x20 && (unit < 0xD800 || unit >= 0xE000); }
    // Text characters, none left out, taken from units (as long as each gives itself)
    // while plain(): the same as character() for each, which leaves the model plain. The
    // units are 16-bit little-endian, or code page 1252 bytes when compressed. Gives how
    // many it took (at most count).
    std::size_t plain_units(const char* units, std::size_t count, bool compressed);
    // A paragraph, cell or section end; a row end drops what it closes.
    void paragraph_end(bool row_end);
    // After the last character: text not closed by a mark still makes a paragraph.
    void finish();
    // The text of the paragraph not yet ended, so far: what each character added to it
    // tells an editor which characters make which text.
    std::string_view pending() const { return {text_.data(), text_.size()}; }

private:
    void append_plain(char16_t unit) {
        if (unit < 0x80) {
            text_.push_back(static_cast<char>(unit));
        } else if (unit < 0x800) {
            text_.push_back(static_cast<char>(0xC0 | unit >> 6));
            text_.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        } else {
            text_.push_back(static_cast<char>(0xE0 | unit >> 12));
            text_.push_back(static_cast<char>(0x80 | (unit >> 6 & 0x3F)));
            text_.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
    }
    void other_character(char16_t unit, bool left_out);
    void append(char32_t c);
    void flush_surrogate();

    const std::function<void(std::string_view)>* each_ = nullptr;
    std::vector<char> text_;  // UTF-8; a vector, whose appends the compiler inlines
    std::vector<bool> fields_;  // open fields, innermost last; true while in the code part
    int in_code_ = 0;           // how many open fields are in their code part
    char16_t high_ = 0;         // a high surrogate waiting for its low half
    bool mask_ = false;
    std::vector<std::string> codes_;    // with mask_: each open field's code so far
    std::vector<bool> masked_fields_;   // with mask_: whether each open field's result is masked
    int masked_ = 0;                    // how many open fields have a masked result
};

}  // namespace kestrane::worddoc
