#include "automation/office/stored_check.h"

#include "automation/office/replace_in_text.h"

namespace kestrane::office {

namespace {

// The paragraphs of the story a call works on; null when the document has no such story.
// For the stories as they are and as they are changed alike.
template <class Stories>
auto* target_paragraphs(Stories& stories, OfficeStory story) {
    decltype(&stories.body) none = nullptr;
    switch (story) {
        case OfficeStory::body: return &stories.body;
        case OfficeStory::header:
            return stories.headers.size() > worddoc::kFirstOddHeader ? &stories.headers[worddoc::kFirstOddHeader] : none;
        case OfficeStory::footer:
            return stories.headers.size() > worddoc::kFirstOddFooter ? &stories.headers[worddoc::kFirstOddFooter] : none;
    }
    return none;
}

}  // namespace

bool changes(const worddoc::DocStories& stories, const ReplaceCall& call) {
    const auto* paragraphs = target_paragraphs(stories, call.story);
    if (!paragraphs) return false;
    for (const std::string& text : *paragraphs)
        if (contains_ignoring_case(text, call.find)) return true;
    return false;
}

void apply(worddoc::DocStories& stories, const ReplaceCall& call) {
    if (auto* paragraphs = target_paragraphs(stories, call.story))
        for (std::string& text : *paragraphs) text = replace_ignoring_case(text, call.find, call.replacement);
}

}  // namespace kestrane::office
