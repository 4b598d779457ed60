#pragma once
// The parts of a corpus package besides its stories, each as a word processor writes it.
#include <cstddef>
#include <string>
#include <vector>

#include "bench/corpus_document.h"

namespace kestrane::bench {

std::string content_types_xml();
std::string package_rels_xml();
std::string document_rels_xml();
std::string core_xml(std::size_t number);
std::string app_xml(const DocumentStories& stories);

std::string settings_xml(const std::vector<std::string>& revisions);
std::string web_settings_xml();
std::string font_table_xml();
std::string styles_xml();
std::string numbering_xml();
std::string header1_rels_xml();

// The letterhead picture of the first header (word/media/image1.png).
inline constexpr unsigned logo_width_pixels = 140;
inline constexpr unsigned logo_height_pixels = 42;
std::string logo_png();
std::string theme_xml();

}  // namespace kestrane::bench
