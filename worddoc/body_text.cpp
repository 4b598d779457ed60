#include "worddoc/body_text.h"

#include <algorithm>

#include "worddoc/code_page_1252.h"

namespace kestrane::worddoc {

namespace {

constexpr char16_t kFieldBegin = 0x13;
constexpr char16_t kFieldSeparator = 0x14;
constexpr char16_t kFieldEnd = 0x15;
constexpr char32_t kReplacement = 0xFFFD;

// Whether a field's code names one of the page-number fields.
bool page_number_code(const std::string& code) {
    std::size_t at = code.find_first_not_of(' ');
    if (at == std::string::npos) return false;
    std::string name;
    for (; at < code.size() && code[at] != ' ' && code[at] != '\\'; ++at)
        name.push_back(static_cast<char>(code[at] >= 'a' && code[at] <= 'z' ? code[at] - ('a' - 'A') : code[at]));
    return name == "PAGE" || name == "NUMPAGES" || name == "SECTIONPAGES";
}

}  // namespace

void BodyText::begin(const std::function<void(std::string_view)>& each, bool mask_page_numbers) {
    each_ = &each;
    text_.clear();
    fields_.clear();
    in_code_ = 0;
    high_ = 0;
    mask_ = mask_page_numbers;
    codes_.clear();
    masked_fields_.clear();
    masked_ = 0;
}

void BodyText::other_character(char16_t unit, bool left_out) {
    switch (unit) {
        case kFieldBegin:
            fields_.push_back(true);
            ++in_code_;
            if (mask_) {
                codes_.emplace_back();
                masked_fields_.push_back(false);
            }
            return;
        case kFieldSeparator:
            if (!fields_.empty() && fields_.back()) {
                fields_.back() = false;
                --in_code_;
                if (mask_ && masked_ == 0 && in_code_ == 0 && page_number_code(codes_.back())) {
                    masked_fields_.back() = true;
                    ++masked_;
                    flush_surrogate();
                    text_.insert(text_.end(), kPageNumberResult.begin(), kPageNumberResult.end());
                }
            }
            return;
        case kFieldEnd:
            if (!fields_.empty()) {
                if (fields_.back()) --in_code_;
                fields_.pop_back();
                if (mask_) {
                    if (masked_fields_.back()) --masked_;
                    masked_fields_.pop_back();
                    codes_.pop_back();
                }
            }
            return;
        default: break;
    }
    if (in_code_ > 0) {
        // The code of the innermost field, as far as it is plain text.
        if (mask_ && !left_out && fields_.back() && unit >= 0x20 && unit < 0x80) codes_.back().push_back(static_cast<char>(unit));
        return;
    }
    if (left_out || masked_ > 0) return;
    if (unit >= 0xD800 && unit < 0xDC00) {
        flush_surrogate();
        high_ = unit;
        return;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
        if (high_) append(0x10000 + ((char32_t(high_) - 0xD800) << 10) + (unit - 0xDC00));
        else append(kReplacement);
        high_ = 0;
        return;
    }
    flush_surrogate();
    switch (unit) {
        case 0x09: append('\t'); return;
        case 0x0B:            // line break
        case 0x0C:            // page break inside a section
        case 0x0E:            // column break
            append('\n');
            return;
        default: break;
    }
    if (unit < 0x20) return;  // other marks and controls have no text
    append(unit);
}

std::size_t BodyText::plain_units(const char* units, std::size_t count, bool compressed) {
    if (!plain()) return 0;
    // Written through a pointer into room made for the longest text of a chunk, so that
    // nothing of the model is read again for each byte.
    constexpr std::size_t kChunk = 64;
    std::size_t n = 0;
    while (n < count) {
        const std::size_t chunk_end = std::min(count, n + kChunk);
        const std::size_t at = text_.size();
        text_.resize(at + (chunk_end - n) * 3);
        char* out = text_.data() + at;
        for (; n < chunk_end; ++n) {
            const char16_t unit = piece_unit(units, n, compressed);
            if (!gives_itself(unit)) break;
            if (unit < 0x80) {
                *out++ = static_cast<char>(unit);
            } else if (unit < 0x800) {
                *out++ = static_cast<char>(0xC0 | unit >> 6);
                *out++ = static_cast<char>(0x80 | (unit & 0x3F));
            } else {
                *out++ = static_cast<char>(0xE0 | unit >> 12);
                *out++ = static_cast<char>(0x80 | (unit >> 6 & 0x3F));
                *out++ = static_cast<char>(0x80 | (unit & 0x3F));
            }
        }
        text_.resize(static_cast<std::size_t>(out - text_.data()));
        if (n < chunk_end) break;
    }
    return n;
}

void BodyText::paragraph_end(bool row_end) {
    flush_surrogate();
    if (!row_end) (*each_)(std::string_view(text_.data(), text_.size()));
    text_.clear();
}

void BodyText::finish() {
    flush_surrogate();
    if (!text_.empty()) (*each_)(std::string_view(text_.data(), text_.size()));
    text_.clear();
}

void BodyText::flush_surrogate() {
    if (high_) append(kReplacement);
    high_ = 0;
}

void BodyText::append(char32_t c) {
    if (c < 0x80) {
        text_.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text_.push_back(static_cast<char>(0xC0 | c >> 6));
        text_.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text_.push_back(static_cast<char>(0xE0 | c >> 12));
        text_.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        text_.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text_.push_back(static_cast<char>(0xF0 | c >> 18));
        text_.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        text_.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        text_.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace kestrane::worddoc
