#pragma once
// The check of a document the office stored, before it takes the original's place: the
// office rewrites the whole file, and may change more than the replacement asked for
// (page breaks, fields recomputed, symbols, empty paragraphs, tables). The stored file is
// read back with the native reader and must hold exactly the original's paragraphs, in
// every story the reader reads, with each replace-all applied to its target only.
#include <string>
#include <vector>

#include "worddoc/doc_reader.h"
#include "worddoc/story_compare.h"
#include "automation/office/office_story.h"

namespace kestrane::office {

// One replace-all as the office was given it (UTF-8).
struct ReplaceCall {
    OfficeStory story;
    std::string find;
    std::string replacement;
};

// Whether the call would change the stories, and the call applied to them: to the body,
// or to the first section's odd-page header or footer, when the document has one.
bool changes(const worddoc::DocStories& stories, const ReplaceCall& call);
void apply(worddoc::DocStories& stories, const ReplaceCall& call);

// The stored file must read as the originals with the calls applied (story_compare.h).
using worddoc::same_stories;

}  // namespace kestrane::office
