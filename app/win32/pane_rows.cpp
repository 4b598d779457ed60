#include "app/win32/pane_rows.h"

#include <algorithm>

namespace kestrane::win32 {
namespace {

bool high_surrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

void PaneRows::clear() {
    text_.clear();
    rows_.assign(1, Row{});
}

std::size_t PaneRows::append(std::wstring_view text, const Fit& fit, int width) {
    if (text.empty()) return rows_.size() - 1;
    // The last paragraph grows by what comes before the first line feed: break it again.
    const std::size_t last_line_feed = text_.rfind(L'\n');
    const std::size_t paragraph = last_line_feed == std::wstring::npos ? 0 : last_line_feed + 1;
    while (!rows_.empty() && rows_.back().start >= paragraph) rows_.pop_back();
    text_ += text;
    const std::size_t first_changed = rows_.size();
    break_from(paragraph, fit, width);
    return first_changed;
}

void PaneRows::rebreak(const Fit& fit, int width) {
    rows_.clear();
    break_from(0, fit, width);
}

void PaneRows::break_from(std::size_t paragraph_start, const Fit& fit, int width) {
    std::size_t from = paragraph_start;
    for (;;) {
        std::size_t end = text_.find(L'\n', from);
        if (end == std::wstring::npos) end = text_.size();
        if (end == from) rows_.push_back(Row{from, 0});
        for (std::size_t at = from; at < end;) {
            const std::wstring_view rest(text_.data() + at, end - at);
            std::size_t count = width > 0 ? std::min(fit(rest, width), rest.size()) : rest.size();
            // At least one character a row, and never half of a surrogate pair.
            if (count == 0) count = 1;
            if (count < rest.size() && high_surrogate(rest[count - 1])) count = count > 1 ? count - 1 : 2;
            count = std::min(count, rest.size());
            rows_.push_back(Row{at, count});
            at += count;
        }
        if (end == text_.size()) break;
        from = end + 1;
    }
}

std::size_t PaneRows::row_of(std::size_t at) const {
    auto after = std::upper_bound(rows_.begin(), rows_.end(), at,
                                  [](std::size_t position, const Row& row) { return position < row.start; });
    return after == rows_.begin() ? 0 : static_cast<std::size_t>(after - rows_.begin()) - 1;
}

}  // namespace kestrane::win32
