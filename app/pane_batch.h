#pragma once
// Pane writes made on other threads, gathered until the window's thread applies them in
// one go, in this order: the clear, the text up to the last `tag1`, `tag1` over the whole
// pane, the rest of the text, writability. Only the last `tag1` of a batch counts, since it
// covers everything before it; a clear drops every write before it but writability.
// Text is the toolkit's string (QString, std::wstring); the pane has clear(),
// append(text), underline_all() and set_writable(bool).
#include <optional>
#include <utility>

namespace kestrane {

template <class Text>
class PaneBatch {
public:
    void clear() {
        PaneBatch cleared;
        cleared.clear_ = true;
        cleared.writable_ = writable_;
        *this = std::move(cleared);
    }
    void append(const Text& text) { text_ += text; }
    void underline_whole_pane() { underline_upto_ = text_.size(); }
    void set_writable(bool writable) { writable_ = writable; }

    bool empty() const { return !clear_ && text_.empty() && !underline_upto_ && !writable_; }

    template <class Pane>
    void apply_to(Pane& pane) const {
        if (clear_) pane.clear();
        Size plain_from = 0;
        if (underline_upto_) {
            plain_from = *underline_upto_;
            if (plain_from > 0) pane.append(Text(text_.data(), plain_from));
            pane.underline_all();
        }
        if (plain_from < text_.size()) pane.append(Text(text_.data() + plain_from, text_.size() - plain_from));
        if (writable_) pane.set_writable(*writable_);
    }

private:
    using Size = decltype(std::declval<const Text&>().size());

    bool clear_ = false;
    Text text_;
    std::optional<Size> underline_upto_;
    std::optional<bool> writable_;
};

}  // namespace kestrane
