#include "automation/engine/story_characters.h"

#include <initializer_list>

namespace kestrane::engine {

namespace {

bool any_of(std::string_view local, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (local == n) return true;
    return false;
}

}  // namespace

char story_character(const docx::QName& name, bool in_run) {
    const bool w = name.ns == docx::Ns::w;
    if (!in_run) {
        // Directly in a paragraph, WordprocessingML elements the walk passes over are
        // properties, marks and ranges, or tracked deletions; a subdocument and anything
        // of another vocabulary (a math zone) stands in the text.
        if (w) return name.local == "subDoc" ? kObjectChar : 0;
        return kObjectChar;
    }
    if (!w) return kObjectChar;  // mc:AlternateContent holding a picture, and the like
    if (any_of(name.local, {"rPr", "tab", "ptab", "br", "cr", "lastRenderedPageBreak", "instrText", "delText",
                            "delInstrText"}))
        return 0;
    if (name.local == "sym") return kSymbolChar;
    if (name.local == "noBreakHyphen") return kNoBreakHyphenChar;
    if (name.local == "softHyphen") return kSoftHyphenChar;
    // Note references and marks, pictures, objects, comment references, page numbers,
    // date blocks, ruby, separators, and whatever else a run may hold.
    return kObjectChar;
}

char break_character(const docx::AttributeLookup& attributes) {
    const std::string_view type = attributes.find(docx::Ns::w, "type");
    if (type == "page") return kPageBreakChar;
    if (type == "column") return kColumnBreakChar;
    return kLineBreakChar;
}

}  // namespace kestrane::engine
