/*
 * Applies the text model as a context stack fed one element at a time: start() pushes a context
 * for each element it descends into, and end() pops it, closing a paragraph on the sink. A block
 * context opens paragraphs and passes through tables, content controls and similar containers.
 * Paragraph and inline contexts open runs, and a run context emits text, tab and break segments.
 * Complex fields are tracked through fldChar, so nothing in a field's code part, between begin and
 * separate, reaches the sink. begin_story must come first, since it sets the sink and the bottom
 * block context.
 */
#include "docx/text_rules.h"

#include <cstdint>
#include <cstring>

#include "docx/story_sink.h"

namespace kestrane::docx {

namespace {

// The WordprocessingML names the rules act on, each told apart once by its length and
// bytes; every other name is `other`.
enum class Word : unsigned char {
    other, p, r, t, pPr, rPr, tab, ptab, br, cr, fldChar,
    tbl, tr, tc, sdt, sdtContent, customXml, ins, moveTo, hyperlink, fldSimple, smartTag, dir, bdo,
};

// Compares bytes only, so a caller must first match local.size() to N - 1; N counts the literal's
// closing NUL.
template <std::size_t N>
inline bool same(std::string_view local, const char (&name)[N]) {
    return std::memcmp(local.data(), name, N - 1) == 0;  // the length is known to be N - 1
}

// Switches on the length first, so each name costs at most a few byte compares; "p", "r" and "t"
// are told apart by their one byte.
Word word_of(std::string_view local) {
    switch (local.size()) {
        case 1:
            switch (local[0]) {
                case 'p': return Word::p;
                case 'r': return Word::r;
                case 't': return Word::t;
            }
            return Word::other;
        case 2:
            if (same(local, "br")) return Word::br;
            if (same(local, "cr")) return Word::cr;
            if (same(local, "tr")) return Word::tr;
            if (same(local, "tc")) return Word::tc;
            return Word::other;
        case 3:
            if (same(local, "rPr")) return Word::rPr;
            if (same(local, "pPr")) return Word::pPr;
            if (same(local, "tab")) return Word::tab;
            if (same(local, "tbl")) return Word::tbl;
            if (same(local, "sdt")) return Word::sdt;
            if (same(local, "ins")) return Word::ins;
            if (same(local, "dir")) return Word::dir;
            if (same(local, "bdo")) return Word::bdo;
            return Word::other;
        case 4: return same(local, "ptab") ? Word::ptab : Word::other;
        case 6: return same(local, "moveTo") ? Word::moveTo : Word::other;
        case 7: return same(local, "fldChar") ? Word::fldChar : Word::other;
        case 8: return same(local, "smartTag") ? Word::smartTag : Word::other;
        case 9:
            if (same(local, "hyperlink")) return Word::hyperlink;
            if (same(local, "fldSimple")) return Word::fldSimple;
            if (same(local, "customXml")) return Word::customXml;
            return Word::other;
        case 10: return same(local, "sdtContent") ? Word::sdtContent : Word::other;
    }
    return Word::other;
}

// The 24 words have values 0 to 23, so each gets its own bit in a 32-bit set.
constexpr std::uint32_t bit(Word w) { return std::uint32_t{1} << static_cast<unsigned>(w); }

// Containers whose children are read as if they stood in the container's place.
constexpr std::uint32_t kBlockContainers = bit(Word::tbl) | bit(Word::tr) | bit(Word::tc) | bit(Word::sdt) |
                                           bit(Word::sdtContent) | bit(Word::customXml) | bit(Word::ins) |
                                           bit(Word::moveTo);
// (paragraph_shape() keeps these by name: a paragraph holding one is fed element by element.)
constexpr std::uint32_t kInlineContainers = bit(Word::hyperlink) | bit(Word::fldSimple) | bit(Word::smartTag) |
                                            bit(Word::sdt) | bit(Word::sdtContent) | bit(Word::customXml) |
                                            bit(Word::ins) | bit(Word::moveTo) | bit(Word::dir) | bit(Word::bdo);

inline bool in(Word w, std::uint32_t set) { return (bit(w) & set) != 0; }

inline bool is_alternate(const QName& name) { return name.ns == Ns::mc && name.local == "AlternateContent"; }

}  // namespace

// Clears all state of an earlier story: one block context at the bottom, which end() never pops,
// and no open field.
void TextRules::begin_story(StorySink& sink) {
    sink_ = &sink;
    contexts_.assign(1, Context::block);
    fields_.clear();
    in_code_ = 0;
}

Descend TextRules::start(const QName& name, pugi::xml_node node, const AttributeLookup& attributes) {
    // Only names in the w namespace are told apart; any other name is `other` and is treated like
    // an unknown element.
    const Word word = name.ns == Ns::w ? word_of(name.local) : Word::other;
    switch (contexts_.back()) {
        case Context::block:
            if (word == Word::p) {
                sink_->begin_paragraph(node);
                contexts_.push_back(Context::paragraph);
            } else if (in(word, kBlockContainers)) {
                contexts_.push_back(Context::block);
            } else if (is_alternate(name)) {
                contexts_.push_back(Context::alternate_block);
            } else {
                // An element that is unknown in a block is skipped with its whole subtree, so text
                // outside paragraphs never reaches the sink.
                return Descend::skip;
            }
            return Descend::children;

        case Context::paragraph:
        case Context::inline_content:
            if (word == Word::r) {
                contexts_.push_back(Context::run);
            } else if (in(word, kInlineContainers)) {
                contexts_.push_back(Context::inline_content);
            } else if (is_alternate(name)) {
                contexts_.push_back(Context::alternate_inline);
            } else {
                // An unknown paragraph-level element goes to the sink with false, but not while a
                // field is in its code part and never for pPr.
                if (in_code_ == 0 && word != Word::pPr) sink_->inline_element(node, name, attributes, false);
                return Descend::skip;
            }
            return Descend::children;

        case Context::alternate_block:
        case Context::alternate_inline:
            // Only the first mc:Choice counts; mc:Fallback and later choices are left out.
            if (name.ns == Ns::mc && name.local == "Choice") {
                // The alternate context becomes chosen, so later mc:Choice and mc:Fallback
                // siblings are skipped, and the chosen branch is read as block or inline content
                // to match the context around mc:AlternateContent.
                Context inner = contexts_.back() == Context::alternate_block ? Context::block : Context::inline_content;
                contexts_.back() = Context::chosen;
                contexts_.push_back(inner);
                return Descend::children;
            }
            return Descend::skip;

        case Context::chosen:
            return Descend::skip;

        case Context::run:
            switch (word) {
                case Word::fldChar:
                    field_char(attributes.find(Ns::w, "fldCharType"));
                    return Descend::skip;
                case Word::t:
                    // A w:t inside a field's code part is skipped, so field instructions never
                    // become text.
                    return in_code_ > 0 ? Descend::skip : Descend::text;
                case Word::rPr:
                    return Descend::skip;
                default:
                    break;
            }
            if (in_code_ > 0) return Descend::skip;
            // Other run children reach the sink with true; tab and ptab then add a tab segment,
            // and br and cr a line break.
            sink_->inline_element(node, name, attributes, true);
            if (word == Word::tab || word == Word::ptab) sink_->segment(node, SegmentKind::tab, "\t");
            else if (word == Word::br || word == Word::cr) sink_->segment(node, SegmentKind::line_break, "\n");
            return Descend::skip;
    }
    return Descend::skip;
}

void TextRules::end() {
    // The bottom block context stays, so an end() without a matching start() is ignored.
    if (contexts_.size() <= 1) return;
    if (contexts_.back() == Context::paragraph) sink_->end_paragraph();
    contexts_.pop_back();
}

void TextRules::text(pugi::xml_node node, std::string_view text) {
    sink_->segment(node, SegmentKind::text, text);
}

const ParagraphShape& TextRules::paragraph_shape() {
    // The branches of start() for a paragraph and a run: pPr passed over quietly, rPr too,
    // t read (no field is in code), the inline containers and fldChar kept.
    static constexpr QuietRule kParagraphQuiet[] = {{"pPr", Descend::skip}};
    static constexpr QuietRule kRunQuiet[] = {{"rPr", Descend::skip}, {"t", Descend::text}};
    static constexpr std::string_view kParagraphKept[] = {"hyperlink", "fldSimple", "smartTag", "sdt", "sdtContent",
                                                          "customXml", "ins",       "moveTo",   "dir", "bdo"};
    static constexpr std::string_view kRunKept[] = {"fldChar"};
    // Built on the first call; its spans refer to the static arrays above, which live as long as
    // the program.
    static const ParagraphShape shape{"p", "r", kParagraphQuiet, kRunQuiet, kParagraphKept, kRunKept};
    return shape;
}

// fields_ keeps one flag per open field, true until its separate, and in_code_ counts the true
// flags. Example: begin, begin, separate leaves fields_ as {true, false} and in_code_ at 1. A
// separate for a field already past its code, or with no field open, changes nothing; an end with
// no field open and any other type are ignored.
void TextRules::field_char(std::string_view type) {
    if (type == "begin") {
        fields_.push_back(true);
        ++in_code_;
    } else if (type == "separate") {
        if (!fields_.empty() && fields_.back()) {
            fields_.back() = false;
            --in_code_;
        }
    } else if (type == "end") {
        if (!fields_.empty()) {
            if (fields_.back()) --in_code_;
            fields_.pop_back();
        }
    }
}

}  // namespace kestrane::docx
