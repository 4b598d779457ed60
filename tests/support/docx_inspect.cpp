#include "support/docx_inspect.h"

#include <gtest/gtest.h>

#include "automation/engine/engine_application.h"
#include "docx/package_parts.h"
#include "docx/main_document.h"
#include "docx/package/package.h"
#include "docx/paragraphs.h"
#include "docx/xml/xml_part.h"
#include "locate/locate_action.h"
#include "replace/replace_action.h"
#include "support/replace_window.h"

namespace kestrane::test {

std::vector<std::string> story_texts(const std::filesystem::path& docx, const std::string& part) {
    std::vector<std::string> texts;
    auto package = docx::Package::open(docx);
    EXPECT_TRUE(package) << docx;
    if (!package) return texts;
    docx::XmlPart xml;
    auto loaded = load_part(*package, part, xml);
    EXPECT_TRUE(loaded) << part;
    if (!loaded) return texts;
    pugi::xml_node story = part == "word/document.xml" ? docx::body_of(xml) : xml.root();
    for (const auto& p : docx::story_paragraphs(story)) texts.push_back(p.text);
    return texts;
}

std::string part_xml(const std::filesystem::path& docx, const std::string& part) {
    std::string bytes;
    auto package = docx::Package::open(docx);
    EXPECT_TRUE(package) << docx;
    if (package) {
        EXPECT_TRUE(package->read(part, bytes)) << part;
    }
    return bytes;
}

ReplaceResult run_replace(const std::filesystem::path& dir, const std::string& find,
                          const std::string& replacement, const std::string& mode,
                          std::optional<int> instances) {
    PlainWindow window = replace_window(dir.string(), find, replacement, mode);
    engine::EngineFactory word_processor = instances ? engine::EngineFactory(*instances) : engine::EngineFactory();
    replace(window, word_processor);
    return {window.pane, window.notices};
}

ActionResult run_locate(const std::filesystem::path& dir, const std::string& field) {
    PlainWindow window;
    window.directory = dir.string();
    window.filter = 2;
    window.locate = field;
    position(window);
    return {window.pane, window.notices};
}

}  // namespace kestrane::test
