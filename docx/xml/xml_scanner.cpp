#include "docx/xml/xml_scanner.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/utf8.h"
#include "docx/xml/entity_references.h"
#include "docx/xml/masked_text.h"
#include "docx/xml/raw_namespaces.h"

namespace kestrane::docx {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Decodes one reference at raw[0] == '&'; returns the characters consumed, 0 when it is
// no reference (the '&' then stands for itself).
std::size_t decode_reference(std::string_view raw, std::string& out) {
    auto semi = raw.find(';', 1);
    if (semi == std::string_view::npos || semi > 12) return 0;
    std::string_view body = raw.substr(1, semi - 1);
    if (body == "lt") out += '<';
    else if (body == "gt") out += '>';
    else if (body == "amp") out += '&';
    else if (body == "apos") out += '\'';
    else if (body == "quot") out += '"';
    else if (body.size() > 1 && body[0] == '#') {
        bool hex = body[1] == 'x';
        std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        unsigned long cp = 0;
        for (char c : digits) {
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return 0;
            cp = cp * (hex ? 16 : 10) + d;
            if (cp > 0x10FFFF) return 0;
        }
        append_utf8(out, static_cast<CodePoint>(cp));
    } else {
        return 0;
    }
    return semi + 1;
}

// Appends raw text with line ends normalised ("\r\n" and "\r" become "\n").
void append_normalised(std::string& out, std::string_view raw) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\r') {
            out += '\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
}

}  // namespace

bool scannable(std::string_view xml) {
    if (xml.size() >= 2) {
        auto b0 = static_cast<unsigned char>(xml[0]), b1 = static_cast<unsigned char>(xml[1]);
        if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || b0 == 0 || b1 == 0) return false;
    }
    return true;
}

namespace {

bool all_blank(std::string_view raw) {
    for (char c : raw)
        if (!is_space(c)) return false;
    return true;
}

// Character classes for the scanning loops. The text always ends in a NUL, which stops
// every loop, so they need no bounds test of their own.
enum : unsigned char {
    kNameEnd = 1,   // ends an element name: blank, "/", ">", NUL
    kTagStop = 2,   // stops the pass over a start tag: quote, ">", NUL
    kAttrName = 4,  // ends an attribute name: "=", blank, "/", ">", NUL
};

constexpr std::array<unsigned char, 256> kClass = [] {
    std::array<unsigned char, 256> t{};
    for (unsigned char c : {' ', '\t', '\n', '\r', '/', '>', '\0'}) t[c] |= kNameEnd;
    for (unsigned char c : {'"', '\'', '>', '\0'}) t[c] |= kTagStop;
    for (unsigned char c : {'=', ' ', '\t', '\n', '\r', '/', '>', '\0'}) t[c] |= kAttrName;
    return t;
}();

inline bool has(char c, unsigned char cls) { return kClass[static_cast<unsigned char>(c)] & cls; }

inline const char* skip_blanks(const char* p) {
    // Mostly there is no blank, or one space: most bytes are above the space.
    while (static_cast<unsigned char>(*p) <= ' ' && is_space(*p)) ++p;
    return p;
}

// The next "<" at or after p, or null. After a tag the next one mostly follows at once.
inline const char* next_tag(const char* p, const char* end) {
    if (p >= end) return nullptr;
    if (*p == '<') return p;
    return static_cast<const char*>(std::memchr(p, '<', end - p));
}

// Eight bytes at a time (on little-endian machines): the bytes of x that are zero, each
// flagged by its high bit. The lowest flag is always right; flags above it may not be.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
inline std::uint64_t zero_bytes(std::uint64_t x) { return (x - kOnes) & ~x & (kOnes << 7); }

inline std::uint64_t load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The first "<" at or after p, or end; plain tells whether the text before it holds no
// reference and no carriage return, so that it needs no decoding.
inline const char* text_end(const char* p, const char* end, bool& plain) {
    plain = true;
#ifdef KESTRANE_BYTE_MASKS_SSE2
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned lt = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
        const unsigned coded = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
        if (lt) {
            if (coded & ((lt & -lt) - 1)) plain = false;
            return p + std::countr_zero(lt);
        }
        if (coded) plain = false;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - p >= 8; p += 8) {
            const std::uint64_t v = load8(p);
            const std::uint64_t lt = zero_bytes(v ^ (kOnes * '<'));
            const std::uint64_t coded = zero_bytes(v ^ (kOnes * '&')) | zero_bytes(v ^ (kOnes * '\r'));
            if (lt) {
                // Below the lowest flag of lt every flag is right.
                if (coded & ((lt & -lt) - 1)) plain = false;
                return p + (std::countr_zero(lt) >> 3);
            }
            if (coded) plain = false;
        }
    }
    for (; p < end && *p != '<'; ++p)
        if (*p == '&' || *p == '\r') plain = false;
    return p;
}

// Past the quoted value that opens at p; null when the quote is never closed. Values are
// short: sixteen bytes are looked at together while the text has them (none of them is
// then its closing NUL), the masks are used for the rest.
inline const char* past_value(MaskedText& text, const char* p, const char* end) {
    const char quote = *p++;
#ifdef KESTRANE_BYTE_MASKS_SSE2
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (const unsigned hits = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(quote))))
            return p + std::countr_zero(hits) + 1;
    }
#endif
    const char* close = text.find_quote(p, quote);
    return close ? close + 1 : nullptr;
}

// Past the end tag at p (just after "</") if it names the open element, else null.
inline const char* past_end_tag(const char* p, const char* end, std::string_view open) {
    const std::size_t n = open.size();
    bool same;
    if (std::endian::native == std::endian::little && n <= 8 && end - p >= 8) {
        // Eight bytes compared at once; the open name lies before p, so its eight are
        // readable too.
        const std::uint64_t keep = n == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
        same = ((load8(p) ^ load8(open.data())) & keep) == 0;
    } else {
        std::size_t i = 0;
        while (i < n && p[i] == open[i]) ++i;
        same = i == n;
    }
    if (!same || !has(p[n], kNameEnd)) return nullptr;
    p += n;
    if (*p != '>') p = skip_blanks(p);
    return *p == '>' ? p + 1 : nullptr;
}

// Past an attribute name at p: at the first blank, "=", "/", ">" or NUL. Names of
// attributes run to ten bytes and more, so sixteen are looked at together where the text
// has them.
inline const char* past_attribute_name(const char* p, const char* end) {
#ifdef KESTRANE_BYTE_MASKS_SSE2
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        auto eq = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
        const __m128i blank = _mm_or_si128(_mm_or_si128(eq(' '), eq('\t')), _mm_or_si128(eq('\n'), eq('\r')));
        const __m128i other = _mm_or_si128(_mm_or_si128(eq('='), eq('/')), _mm_or_si128(eq('>'), eq('\0')));
        if (const int hits = _mm_movemask_epi8(_mm_or_si128(blank, other))) return p + std::countr_zero(static_cast<unsigned>(hits));
    }
#endif
    while (!has(*p, kAttrName)) ++p;
    return p;
}

inline const char* find_text(const char* from, const char* end, std::string_view what) {
    std::string_view rest(from, end - from);
    auto at = rest.find(what);
    return at == std::string_view::npos ? nullptr : from + at;
}

// Past the markup at p (just after "<", at "?" or "!"): a processing instruction, a
// comment or a CDATA section; null when it never ends or is anything else.
// A CDATA section's content is left in cdata, which is empty otherwise.
inline const char* past_markup(const char* p, const char* end, std::string_view& cdata) {
    cdata = {};
    if (*p == '?') {
        const char* close = find_text(p, end, "?>");
        return close ? close + 2 : nullptr;
    }
    if (p[1] == '-' && p[2] == '-') {
        const char* close = find_text(p + 3, end, "-->");
        return close ? close + 3 : nullptr;
    }
    if (end - p >= 8 && std::memcmp(p, "![CDATA[", 8) == 0) {
        const char* close = find_text(p + 8, end, "]]>");
        if (!close) return nullptr;
        cdata = std::string_view(p + 8, close - (p + 8));
        return close + 3;
    }
    // A document type declaration, or any other declaration: parts of a package may have
    // none, and the entities one could declare must never be read as text.
    return nullptr;
}

// Names are short: a plain loop compares them sooner than a library call.
inline bool same_bytes(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

inline bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && same_bytes(a.data(), b.data(), a.size());
}

inline bool is_named(std::string_view qualified, std::string_view prefix, std::string_view local) {
    const std::size_t n = prefix.size();
    return n > 0 && qualified.size() == n + 1 + local.size() && qualified[n] == ':' &&
           same_bytes(qualified.data(), prefix.data(), n) && same_bytes(qualified.data() + n + 1, local.data(), local.size());
}

// Whether an attribute from first on may declare a namespace.
inline bool declares(const std::vector<RawAttribute>& attributes, std::size_t first) {
    for (std::size_t i = first; i < attributes.size(); ++i)
        if (may_declare(attributes[i].name)) return true;
    return false;
}

}  // namespace

void XmlScanner::add_plain(std::string_view raw) {
    if (!has_first_ && piece_ends_.empty()) {
        first_ = raw;
        has_first_ = true;
        return;
    }
    keep_first();
    pieces_.append(raw);
    piece_ends_.push_back(pieces_.size());
    piece_blank_.push_back(all_blank(raw));
}

void XmlScanner::add_coded(std::string_view raw) {
    keep_first();
    const char* p = raw.data();
    const char* const end = p + raw.size();
    while (p < end) {
        // Plain stretches go in whole; only references and carriage returns need care.
        const char* q = p;
        while (q < end && *q != '&' && *q != '\r') ++q;
        pieces_.append(p, q);
        if (q == end) break;
        if (*q == '&') {
            std::size_t used = decode_reference(std::string_view(q, end - q), pieces_);
            if (used) {
                p = q + used;
                continue;
            }
            pieces_ += '&';
            p = q + 1;
        } else {
            pieces_ += '\n';
            p = q + 1;
            if (p < end && *p == '\n') ++p;
        }
    }
    piece_ends_.push_back(pieces_.size());
    piece_blank_.push_back(all_blank(raw));
}

void XmlScanner::add_cdata(std::string_view raw) {
    keep_first();
    append_normalised(pieces_, raw);
    piece_ends_.push_back(pieces_.size());
    piece_blank_.push_back(false);
}

void XmlScanner::add_element() {
    // An element among the text: a sibling that the whitespace rule counts.
    keep_first();
    piece_ends_.push_back(pieces_.size());
    piece_blank_.push_back(false);
}

void XmlScanner::keep_first() {
    if (!has_first_) return;
    has_first_ = false;
    pieces_.append(first_);
    piece_ends_.push_back(pieces_.size());
    piece_blank_.push_back(all_blank(first_));
}

void XmlScanner::finish_text(ScanHandler& handler) {
    if (has_first_) {
        // The element's only piece, so kept even when blank.
        has_first_ = false;
        handler.text(first_);
        return;
    }
    // Whitespace-only character data survives only as an element's single piece.
    std::size_t count = piece_ends_.size();
    std::size_t begin = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t stop = piece_ends_[i];
        if (!(count > 1 && piece_blank_[i]) && stop > begin)
            handler.text(std::string_view(pieces_).substr(begin, stop - begin));
        begin = stop;
    }
    pieces_.clear();
    piece_ends_.clear();
    piece_blank_.clear();
}

// Inlined where it is used: most tags have no attributes, and a call costs more than that.
[[gnu::always_inline]] inline const char* XmlScanner::tag_rest(const char* p, const char* end,
                                                               std::vector<RawAttribute>& attributes,
                                                               bool& self_closing) {
    self_closing = false;
    if (*p == '>') return p + 1;  // mostly: a name and no attributes
    for (;;) {
        p = skip_blanks(p);
        if (*p == '>') return p + 1;
        if (*p == '/') {
            if (p[1] != '>') return nullptr;
            self_closing = true;
            return p + 2;
        }
        const char* attr = p;
        p = past_attribute_name(p, end);
        std::string_view attr_name(attr, p - attr);
        // Mostly written name="value", with no blank around the "=".
        if (*p != '=') p = skip_blanks(p);
        if (*p != '=' || attr_name.empty()) return nullptr;
        ++p;
        if (*p != '"' && *p != '\'') p = skip_blanks(p);
        if (*p != '"' && *p != '\'') return nullptr;
        const char* value = p + 1;
        p = past_value(text_, p, end);
        if (!p) return nullptr;
        attributes.push_back({attr_name, std::string_view(value, p - 1 - value)});
    }
}

void XmlScanner::learn_quiet_tags(const ScanHandler::WholeShape& shape) {
    quiet_prefix_.assign(shape.prefix);
    quiet_outer_ = shape.outer_quiet.data();
    quiet_inner_ = shape.inner_quiet.data();
    for (std::size_t level = 0; level < 2; ++level) {
        quiet_tags_[level].clear();
        if (std::endian::native != std::endian::little) continue;
        for (const auto& child : level == 0 ? shape.outer_quiet : shape.inner_quiet) {
            const std::string name = quiet_prefix_ + ":" + std::string(child.local);
            if (name.size() > 7) continue;
            QuietTag tag;
            std::memcpy(&tag.bytes, name.data(), name.size());
            tag.keep = (std::uint64_t{1} << (8 * name.size())) - 1;
            tag.size = name.size();
            tag.child = &child;
            quiet_tags_[level].push_back(tag);
        }
    }
}

const char* XmlScanner::read_whole(const char* p, const char* end, std::size_t depth, std::size_t max_depth,
                                   std::string_view name, ScanHandler& handler) {
    using Event = ScanHandler::WholeEvent;
    const ScanHandler::WholeShape& shape = handler.whole_shape();
    if (shape.prefix != quiet_prefix_ || shape.outer_quiet.data() != quiet_outer_ ||
        shape.inner_quiet.data() != quiet_inner_)
        learn_quiet_tags(shape);
    // The element, an inner one and a child of that are open at most: the depths the
    // scan would check fit, and those below are checked by skip_element.
    if (depth + 3 > max_depth) return nullptr;
    events_.clear();
    whole_attributes_.clear();
    bool self_closing;
    p = tag_rest(p, end, whole_attributes_, self_closing);
    if (!p || declares(whole_attributes_, 0)) return nullptr;
    events_.push_back({Event::Kind::start, shape.outer, 0, std::uint32_t(whole_attributes_.size())});
    open_[depth] = name;
    std::size_t level = 0;  // 1 inside an inner element
    std::uint32_t inner_first = 0, inner_last = 0;  // its attributes
    bool inner_reported = false;
    while (!self_closing) {
        p = next_tag(p, end);
        if (!p) return nullptr;
        ++p;
        if (*p == '/') {
            p = past_end_tag(p + 1, end, open_[depth + level]);
            if (!p) return nullptr;
            if (level == 0) break;
            if (inner_reported) events_.push_back({Event::Kind::end, {}});
            level = 0;
            continue;
        }
        // The child is open_[depth + level + 1] while its content is passed over.
        const std::size_t at = depth + level + 1;
        const char* child = p;
        const ScanHandler::QuietChild* quiet = nullptr;
        std::string_view qualified;
        bool empty = false;
        if (end - p >= 8) {
            // A quiet child with no attributes, as nearly all are, known by its bytes.
            const std::uint64_t bytes = load8(p);
            for (const QuietTag& tag : quiet_tags_[level]) {
                if (((bytes ^ tag.bytes) & tag.keep) != 0) continue;
                const char after = p[tag.size];
                if (after != '>' && (after != '/' || p[tag.size + 1] != '>')) continue;
                quiet = tag.child;
                qualified = std::string_view(child, tag.size);
                empty = after == '/';
                p += tag.size + (empty ? 2 : 1);
                break;
            }
        }
        std::string_view local;
        std::uint32_t first = 0, last = 0;
        if (!quiet) {
            if (*p == '?' || *p == '!' || has(*p, kNameEnd)) return nullptr;
            while (!has(*p, kNameEnd)) ++p;
            if (p >= end) return nullptr;
            qualified = std::string_view(child, p - child);
            const std::size_t n = shape.prefix.size();
            if (qualified.size() <= n + 1 || qualified[n] != ':' || !same_bytes(child, shape.prefix.data(), n))
                return nullptr;
            local = qualified.substr(n + 1);
            first = std::uint32_t(whole_attributes_.size());
            p = tag_rest(p, end, whole_attributes_, empty);
            if (!p || declares(whole_attributes_, first)) return nullptr;
            last = std::uint32_t(whole_attributes_.size());
            for (const auto& q : level == 0 ? shape.outer_quiet : shape.inner_quiet)
                if (same_name(q.local, local)) {
                    quiet = &q;
                    whole_attributes_.resize(first);
                    break;
                }
        }
        if (quiet) {
            if (empty) continue;
            if (quiet->interest == ScanHandler::Interest::skip) {
                open_[at] = qualified;
                p = skip_element(p, end, at + 1, max_depth);
                if (!p) return nullptr;
                continue;
            }
            if (quiet->interest != ScanHandler::Interest::text) return nullptr;
            // Its only piece of text, then its end tag at once.
            bool plain;
            const char* q = text_end(p, end, plain);
            if (!plain || q >= end || q[1] != '/') return nullptr;
            const char* past = past_end_tag(q + 2, end, qualified);
            if (!past) return nullptr;
            if (q > p) events_.push_back({Event::Kind::text, std::string_view(p, q - p)});
            p = past;
            continue;
        }
        if (level == 0 && same_name(local, shape.inner)) {
            if (empty) {
                whole_attributes_.resize(first);
                continue;
            }
            open_[at] = qualified;
            level = 1;
            inner_first = first, inner_last = last;
            inner_reported = false;
            continue;
        }
        for (const auto& kept : level == 0 ? shape.outer_kept : shape.inner_kept)
            if (same_name(kept, local)) return nullptr;
        if (level == 1 && !inner_reported) {
            events_.push_back({Event::Kind::start, shape.inner, inner_first, inner_last});
            inner_reported = true;
        }
        events_.push_back({Event::Kind::element, local, first, last});
        if (!empty) {
            open_[at] = qualified;
            p = skip_element(p, end, at + 1, max_depth);
            if (!p) return nullptr;
        }
    }
    events_.push_back({Event::Kind::end, {}});
    handler.whole(events_, whole_attributes_);
    return p;
}

const char* XmlScanner::skip_element(const char* p, const char* end, std::size_t depth, std::size_t max_depth) {
    // open_[depth - 1] is the element skipped; nothing below it is reported.
    const std::size_t base = depth - 1;
    std::string_view cdata;
    for (;;) {
        const char* lt = next_tag(p, end);
        if (!lt) return nullptr;
        p = lt + 1;
        if (*p == '/') {
            p = past_end_tag(p + 1, end, open_[depth - 1]);
            if (!p) return nullptr;
            if (--depth == base) return p;
        } else if (*p == '?' || *p == '!') {
            p = past_markup(p, end, cdata);
            if (!p) return nullptr;
        } else {
            const char* name = p;
            if (has(*name, kNameEnd) || depth + 1 > max_depth) return nullptr;
            p = text_.tag_end(p);
            if (!p) return nullptr;
            const bool self_closing = p[-1] == '/';
            ++p;
            if (!self_closing) {
                // Only an element left open needs its name, for its end tag.
                const char* name_end = name;
                while (!has(*name_end, kNameEnd)) ++name_end;
                open_[depth++] = std::string_view(name, name_end - name);
            }
        }
    }
}

const char* XmlScanner::pass_element(const char* name, const char* end, std::size_t depth, std::size_t max_depth) {
    const char* p = text_.tag_end(name);
    if (!p) return nullptr;
    if (p[-1] == '/') return p + 1;
    const char* name_end = name;
    while (!has(*name_end, kNameEnd)) ++name_end;
    open_[depth] = std::string_view(name, name_end - name);
    return skip_element(p + 1, end, depth + 1, max_depth);
}

Expected<void> XmlScanner::scan(const std::string& xml, ScanHandler& handler, int max_depth) {
    // An entity of a document type definition (which the scan refuses below) cannot be
    // read; its reference is no text either.
    if (!only_predefined_references(xml)) return Reason::damaged;
    const auto limit = static_cast<std::size_t>(max_depth);
    open_.resize(limit + 1);
    std::size_t depth = 0;
    const char* p = xml.c_str();
    const char* const end = p + xml.size();
    text_.reset(p, xml.size());
    read_whole_ = declined_ = not_tried_ = 0;
    if (xml.size() >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;

    bool collecting = false;  // inside an element of text interest, its children skipped
    bool seen_root = false;
    has_first_ = false;
    pieces_.clear();
    piece_ends_.clear();
    piece_blank_.clear();
    std::string_view cdata;

    while (p < end) {
        const char* lt;
        if (collecting) {
            // Character data up to the next tag.
            bool plain;
            const char* q = text_end(p, end, plain);
            if (q > p) {
                if (plain) add_plain(std::string_view(p, q - p));
                else add_coded(std::string_view(p, q - p));
            }
            lt = q < end ? q : nullptr;
        } else {
            lt = next_tag(p, end);
        }
        if (!lt) break;
        p = lt + 1;

        if (*p == '/') {
            if (depth == 0) return Reason::damaged;
            p = past_end_tag(p + 1, end, open_[--depth]);
            if (!p) return Reason::damaged;
            if (collecting) {
                finish_text(handler);
                collecting = false;
            } else {
                handler.end();
            }
            continue;
        }
        if (*p == '?' || *p == '!') {
            p = past_markup(p, end, cdata);
            if (!p) return Reason::damaged;
            if (collecting && cdata.data()) add_cdata(cdata);
            continue;
        }

        const char* name = p;
        if (has(*name, kNameEnd) || depth + 1 > limit) return Reason::damaged;
        if (depth == 0 && seen_root) {
            // Another element after the root: the tree parser keeps the first as the
            // document, so this one is passed over unseen.
            p = pass_element(name, end, depth, limit);
            if (!p) return Reason::damaged;
            continue;
        }
        seen_root = true;

        if (collecting) {
            // An element among the text: counted by the whitespace rule, its content unseen.
            add_element();
            p = pass_element(name, end, depth, limit);
            if (!p) return Reason::damaged;
            continue;
        }

        while (!has(*p, kNameEnd)) ++p;
        if (p >= end) return Reason::damaged;
        std::string_view element(name, p - name);
        // An element found not of the shape late is read twice: while that is most of what
        // was tried, only every 32nd is tried, the rest read element by element at once.
        if (is_named(element, handler.whole_shape().prefix, handler.whole_shape().outer) &&
            (declined_ < 4 || 2 * declined_ < read_whole_ || (++not_tried_ & 31) == 0)) {
            if (const char* past = read_whole(p, end, depth, limit, element, handler)) {
                ++read_whole_;
                p = past;
                continue;
            }
            ++declined_;
        }
        bool self_closing = false;
        attributes_.clear();
        p = tag_rest(p, end, attributes_, self_closing);
        if (!p) return Reason::damaged;

        ScanHandler::Interest interest = handler.start(element, attributes_);
        if (self_closing) {
            if (interest == ScanHandler::Interest::children) handler.end();
            continue;
        }
        open_[depth++] = element;
        if (interest == ScanHandler::Interest::skip) {
            p = skip_element(p, end, depth, limit);
            if (!p) return Reason::damaged;
            --depth;
        } else if (interest == ScanHandler::Interest::text) {
            collecting = true;
        }
    }
    if (depth != 0 || !seen_root) return Reason::damaged;
    return {};
}

}  // namespace kestrane::docx
