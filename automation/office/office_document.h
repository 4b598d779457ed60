#pragma once
// A document loaded in the office: hidden, read-only (so that the office takes no lock on
// the file; the result is stored as a copy), macros never run, links not updated. The
// targets follow the word processor's: the first section is the page style of the body's
// first paragraph, its header and footer that style's default HeaderText and FooterText,
// the body the document's text.
#include <filesystem>
#include <string>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XText.hpp>

#include "automation/office/office_story.h"

namespace kestrane::office {

namespace css = com::sun::star;

class OfficeDocument {
public:
    // Loads the document; throws a UNO exception when the office cannot.
    OfficeDocument(const css::uno::Reference<css::frame::XDesktop2>& desktop, const std::filesystem::path& path);

    // The filter the office read the document with ("MS Word 97" for a .doc).
    const rtl::OUString& filter() const { return filter_; }
    // Replace-all over the story, letter case not matched, no regular expressions, no
    // whole words; only hits inside the story count. Nothing when the document has no such
    // story or find is empty.
    void replace_all(OfficeStory story, const rtl::OUString& find, const rtl::OUString& replacement);
    // Stores the document as it is now into the file, in the filter it was read with.
    void store_to(const std::filesystem::path& file);
    // Closes it in the office, dropping whatever it holds.
    void close();

private:
    css::uno::Reference<css::text::XText> story_text(OfficeStory story);

    css::uno::Reference<css::lang::XComponent> component_;
    rtl::OUString filter_;
};

}  // namespace kestrane::office
