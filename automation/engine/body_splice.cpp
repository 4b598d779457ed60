#include "automation/engine/body_splice.h"

#include "docx/main_document.h"
#include "docx/xml/string_writer.h"
#include "docx/xml/xml_tags.h"
#include "automation/engine/part_serialise.h"
#include "automation/engine/match_paragraph.h"

namespace kestrane::engine {

SpliceOutcome BodySplicer::replace(const std::string& bytes, const MainIndex& index, StorySearch& search,
                                   const ReplacementText& replacement, std::string& out) {
    if (search.empty()) return SpliceOutcome::unchanged;
    ParagraphReplacer replacer(replacement, search.match_case(), nullptr);
    std::size_t copied = 0;  // bytes before this offset are in edited_ already
    edited_.clear();
    // Room for the whole part and some growth from the start: growing by doubling would
    // hold the old and the new copy of a large part at once.
    edited_.reserve(bytes.size() + bytes.size() / 16);
    for (const IndexedParagraph& p : index.paragraphs()) {
        search.find_all(index.text(p), matches_);
        if (matches_.empty()) continue;
        const std::size_t end = docx::element_end(bytes, p.start);
        if (end == docx::kNoTag || p.start < copied) return SpliceOutcome::needs_tree;
        edited_.append(bytes, copied, p.start - copied);
        if (!edit(bytes, index, p, end, replacer, edited_)) return SpliceOutcome::needs_tree;
        copied = end;
    }
    if (copied == 0) return SpliceOutcome::unchanged;
    edited_.append(bytes, copied);
    out.swap(edited_);
    return SpliceOutcome::changed;
}

bool BodySplicer::edit(const std::string& bytes, const MainIndex& index, const IndexedParagraph& p,
                       std::size_t end, ParagraphReplacer& replacer, std::string& out) {
    // The paragraph inside copies of the start tags around it, each then closed.
    const std::vector<std::size_t> around = index.ancestors(p);
    if (around.size() < 2) return false;
    fragment_.clear();
    for (std::size_t at : around) {
        const std::size_t tag_end = docx::start_tag_end(bytes, at);
        if (tag_end == docx::kNoTag) return false;
        fragment_.append(bytes, at, tag_end - at);
    }
    fragment_.append(bytes, p.start, end - p.start);
    for (auto it = around.rbegin(); it != around.rend(); ++it)
        fragment_.append("</").append(docx::tag_name(bytes, *it)).append(">");

    if (!part_.load_bytes(std::move(fragment_), kEditParseOptions)) return false;
    pugi::xml_node paragraph = part_.root();
    for (std::size_t i = 1; i <= around.size() && paragraph; ++i) paragraph = paragraph.first_child();
    const pugi::xml_node body = docx::body_of(part_);
    if (!paragraph || !body) return false;

    // Alone it must read as it did in the whole part, or the edit could differ.
    std::vector<MatchParagraph> read = match_paragraphs(body, reader_);
    if (read.size() != 1 || read.front().element != paragraph || read.front().text != index.text(p)) return false;
    replacer.replace(read.front(), matches_);
    docx::StringWriter writer(out);
    paragraph.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return true;
}

}  // namespace kestrane::engine
