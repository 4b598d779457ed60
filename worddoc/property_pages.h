#pragma once
// The formatted disk pages (FKPs) of character or paragraph properties: a PlcBte in the
// table stream names, for each stretch of the WordDocument stream, the 512-byte page
// that holds the property modifiers of its runs or paragraphs.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "worddoc/fib.h"
#include "worddoc/plc.h"

namespace kestrane::worddoc {

enum class PageKind { character, paragraph };

// The property modifiers in force at one byte of the WordDocument stream, and the first
// byte past it where they may change (always past the byte asked for).
struct Stretch {
    std::string_view grpprl;  // empty: the defaults
    std::uint32_t end = std::numeric_limits<std::uint32_t>::max();
    // The run's or paragraph's entry on its page as stored, for copying it: its size byte(s)
    // and modifiers (a paragraph's with its style), empty for the defaults; and a
    // paragraph's 12 bytes of layout hints (a Phe) beside its offset.
    std::string_view entry;
    std::string_view layout;
};

class PropertyPages {
public:
    // Takes the PlcBte at bte in table; both streams must outlive the pages. Damaged when
    // it lies outside the table stream or does not parse; a zero length means no pages.
    Expected<void> reset(std::string_view word_document, std::string_view table, FcLcb bte, PageKind kind);

    // Damaged when the page that covers fc lies outside the stream or does not parse.
    Expected<Stretch> at(std::uint32_t fc) const;

private:
    // Fills stretch for fc on page, whose stretch of the stream ends at limit; false when
    // the page does not parse there (damaged).
    bool in_page(std::string_view page, std::uint32_t fc, std::uint32_t limit, Stretch& stretch) const;

    std::string_view word_document_;
    std::optional<Plc> plc_;
    // The page found last, as the next look-up mostly falls into it again, and the run
    // found last on it, as the next look-up mostly asks for it or the one after.
    mutable std::string_view last_page_;
    mutable std::uint32_t last_begin_ = 0, last_end_ = 0;  // the stream's stretch it covers
    mutable std::size_t last_run_ = 0;
    PageKind kind_ = PageKind::character;
};

}  // namespace kestrane::worddoc
