#pragma once
// The pane's text broken into rows: each paragraph (the text between line feeds) is cut
// at any character where the next one would no longer fit the width. The shell gives
// the measure, so this holds no toolkit; appending breaks only what was added (and the
// paragraph it extends), so a long listing costs the same for each line.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane::win32 {

class PaneRows {
public:
    // How many characters from the start of `text` fit in `width` pixels.
    using Fit = std::function<std::size_t(std::wstring_view text, int width)>;

    // One row: `length` characters of the text from `start`, without its line feed.
    struct Row {
        std::size_t start = 0;
        std::size_t length = 0;
    };

    PaneRows() { clear(); }

    const std::wstring& text() const { return text_; }
    // Never empty: an empty paragraph (an empty text, or after a final line feed) is one
    // empty row.
    const std::vector<Row>& rows() const { return rows_; }

    void clear();
    // Appends `text` (line feeds end paragraphs); returns the first row that changed.
    std::size_t append(std::wstring_view text, const Fit& fit, int width);
    // Breaks the whole text again, for another width or font.
    void rebreak(const Fit& fit, int width);
    // The row holding position `at` (0 to the text's size); a position where a paragraph
    // is cut belongs to the row it starts.
    std::size_t row_of(std::size_t at) const;

private:
    void break_from(std::size_t paragraph_start, const Fit& fit, int width);

    std::wstring text_;
    std::vector<Row> rows_;
};

}  // namespace kestrane::win32
