#pragma once
// The objects between a document's Sections and the Find of one of its stories, the same
// for every backend that keeps its documents itself: each is bound to the document and
// story it was reached from, as a Word range is. A backend gives a Binder, a copyable
// value with `std::shared_ptr<Find> find(Story) const`; the first member of a section's
// Headers or Footers is its default header or footer.
#include <memory>

#include "automation/object_model.h"

namespace kestrane::automation {

enum class Story { header, footer, body };

template <class Binder>
class BoundRange : public Range {
public:
    BoundRange(Binder binder, Story story) : binder_(std::move(binder)), story_(story) {}
    std::shared_ptr<automation::Find> Find() override { return binder_.find(story_); }

private:
    Binder binder_;
    Story story_;
};

template <class Binder>
class BoundHeaderFooter : public HeaderFooter {
public:
    BoundHeaderFooter(Binder binder, Story story) : binder_(std::move(binder)), story_(story) {}
    std::shared_ptr<automation::Range> Range() override { return std::make_shared<BoundRange<Binder>>(binder_, story_); }

private:
    Binder binder_;
    Story story_;
};

template <class Binder>
class BoundHeadersFooters : public HeadersFooters {
public:
    BoundHeadersFooters(Binder binder, Story story) : binder_(std::move(binder)), story_(story) {}
    std::shared_ptr<HeaderFooter> First() override {
        return std::make_shared<BoundHeaderFooter<Binder>>(binder_, story_);
    }

private:
    Binder binder_;
    Story story_;
};

template <class Binder>
class BoundSection : public Section {
public:
    explicit BoundSection(Binder binder) : binder_(std::move(binder)) {}
    std::shared_ptr<HeadersFooters> Headers() override {
        return std::make_shared<BoundHeadersFooters<Binder>>(binder_, Story::header);
    }
    std::shared_ptr<HeadersFooters> Footers() override {
        return std::make_shared<BoundHeadersFooters<Binder>>(binder_, Story::footer);
    }

private:
    Binder binder_;
};

// Only the first section is ever reached.
template <class Binder>
class BoundSections : public Sections {
public:
    explicit BoundSections(Binder binder) : binder_(std::move(binder)) {}
    std::shared_ptr<Section> First() override { return std::make_shared<BoundSection<Binder>>(binder_); }

private:
    Binder binder_;
};

// The selection lies in the body of the document that was active when it was taken.
template <class Binder>
class BoundSelection : public Selection {
public:
    explicit BoundSelection(Binder binder) : binder_(std::move(binder)) {}
    std::shared_ptr<automation::Find> Find() override { return binder_.find(Story::body); }

private:
    Binder binder_;
};

}  // namespace kestrane::automation
