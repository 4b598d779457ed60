#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "docx/text_rules.h"

namespace kestrane::docx {
namespace {

// Counts every call a sink gets.
class Calls : public StorySink {
public:
    int count = 0;
    void begin_paragraph(pugi::xml_node) override { ++count; }
    void segment(pugi::xml_node, SegmentKind, std::string_view) override { ++count; }
    void end_paragraph() override { ++count; }
    void inline_element(pugi::xml_node, const QName&, const AttributeLookup&, bool) override { ++count; }
};

class FieldStart : public AttributeLookup {
public:
    std::string_view find(Ns, std::string_view local) const override {
        return local == "fldCharType" ? "begin" : std::string_view();
    }
};

const QName kParagraph{Ns::w, "p"}, kRun{Ns::w, "r"};

// Every name the rules tell apart, and some they do not.
const std::string_view kNames[] = {
    "p", "r", "t", "pPr", "rPr", "tab", "ptab", "br", "cr", "fldChar", "tbl", "tr", "tc", "sdt", "sdtContent",
    "customXml", "ins", "moveTo", "hyperlink", "fldSimple", "smartTag", "dir", "bdo", "proofErr", "bookmarkStart",
    "drawing", "instrText", "lastRenderedPageBreak", "AlternateContent", "Choice", "del"};

template <typename List, typename Value>
bool listed(const List& list, const Value& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

TEST(TextRules, TheParagraphShapeIsHowStartReadsParagraphsAndRuns) {
    const ParagraphShape& shape = TextRules::paragraph_shape();
    ASSERT_EQ(shape.paragraph, "p");
    ASSERT_EQ(shape.run, "r");
    const FieldStart attributes;
    for (const bool in_run : {false, true}) {
        const auto quiet = in_run ? shape.run_quiet : shape.paragraph_quiet;
        const auto kept = in_run ? shape.run_kept : shape.paragraph_kept;
        for (const std::string_view name : kNames) {
            Calls sink;
            TextRules rules;
            rules.begin_story(sink);
            ASSERT_TRUE(rules.paragraph_shape_holds());
            rules.start(kParagraph, {}, attributes);
            EXPECT_FALSE(rules.paragraph_shape_holds());
            if (in_run) {
                EXPECT_EQ(rules.start(kRun, {}, attributes), Descend::children);
            }
            const int before = sink.count;
            const Descend descend = rules.start({Ns::w, name}, {}, attributes);
            const auto q = std::find_if(quiet.begin(), quiet.end(), [&](const QuietRule& r) { return r.local == name; });
            if (q != quiet.end()) {
                EXPECT_EQ(descend, q->descend) << name;
                EXPECT_EQ(sink.count, before) << name << ": a quiet child reached the sink";
            } else if (!in_run && name == shape.run) {
                EXPECT_EQ(sink.count, before) << "starting a run hands nothing on";
            } else if (!listed(kept, name)) {
                EXPECT_EQ(descend, Descend::skip) << name << (in_run ? " in a run" : " in a paragraph");
            }
            if (descend == Descend::children) rules.end();
            if (in_run) {
                // Ending a run hands nothing on either.
                const int at_end = sink.count;
                rules.end();
                EXPECT_EQ(sink.count, at_end) << name;
            }
            rules.end();
            // A child passed over changes nothing: the next paragraph is read alike.
            if (!listed(kept, name)) {
                EXPECT_TRUE(rules.paragraph_shape_holds()) << name;
            }
        }
    }
    // Every container the rules enter inside a paragraph is kept.
    for (const std::string_view name : kNames) {
        Calls sink;
        TextRules rules;
        rules.begin_story(sink);
        rules.start(kParagraph, {}, attributes);
        if (rules.start({Ns::w, name}, {}, attributes) == Descend::children && name != shape.run) {
            EXPECT_TRUE(listed(shape.paragraph_kept, name)) << name;
        }
    }
}

TEST(TextRules, WhatHoldsChangesOnlyWithChildrenOrAtAnEnd) {
    // In every context a paragraph may stand in or be left for: a child passed over or
    // read as text leaves paragraph_shape_holds() as it was.
    const FieldStart attributes;
    const std::vector<std::vector<QName>> paths = {
        {}, {kParagraph}, {kParagraph, kRun}, {{Ns::w, "tbl"}, {Ns::w, "tr"}, {Ns::w, "tc"}},
        {kParagraph, {Ns::w, "hyperlink"}, kRun}};
    for (const auto& path : paths) {
        for (const std::string_view name : kNames) {
            Calls sink;
            TextRules rules;
            rules.begin_story(sink);
            for (const QName& q : path) rules.start(q, {}, attributes);
            const bool held = rules.paragraph_shape_holds();
            if (rules.start({Ns::w, name}, {}, attributes) != Descend::children) {
                EXPECT_EQ(rules.paragraph_shape_holds(), held) << name;
            }
        }
    }
}

TEST(TextRules, TheParagraphShapeHoldsOnlyOutsideAFieldsCode) {
    Calls sink;
    TextRules rules;
    rules.begin_story(sink);
    const FieldStart begin;
    rules.start(kParagraph, {}, begin);
    rules.start(kRun, {}, begin);
    rules.start({Ns::w, "fldChar"}, {}, begin);
    rules.end();
    rules.end();
    EXPECT_FALSE(rules.paragraph_shape_holds());
}

}  // namespace
}  // namespace kestrane::docx
