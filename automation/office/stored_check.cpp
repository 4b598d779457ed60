#include "automation/office/stored_check.h"

#include "automation/office/replace_in_text.h"

namespace kestrane::office {

std::vector<std::string>* target_paragraphs(doc::DocStories& stories, OfficeStory story) {
    switch (story) {
        case OfficeStory::body: return &stories.body;
        case OfficeStory::header:
            return stories.headers.size() > doc::kFirstOddHeader ? &stories.headers[doc::kFirstOddHeader] : nullptr;
        case OfficeStory::footer:
            return stories.headers.size() > doc::kFirstOddFooter ? &stories.headers[doc::kFirstOddFooter] : nullptr;
    }
    return nullptr;
}

bool changes(const doc::DocStories& stories, const ReplaceCall& call) {
    auto* paragraphs = target_paragraphs(const_cast<doc::DocStories&>(stories), call.story);
    if (!paragraphs) return false;
    for (const std::string& text : *paragraphs)
        if (contains_ignoring_case(text, call.find)) return true;
    return false;
}

void apply(doc::DocStories& stories, const ReplaceCall& call) {
    if (auto* paragraphs = target_paragraphs(stories, call.story))
        for (std::string& text : *paragraphs) text = replace_ignoring_case(text, call.find, call.replacement);
}

bool same_stories(const doc::DocStories& a, const doc::DocStories& b) {
    return a.body == b.body && a.headers == b.headers && a.others == b.others;
}

}  // namespace kestrane::office
