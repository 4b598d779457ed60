#include "automation/office/office_document.h"

#include <vector>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XSearchable.hpp>

#include "automation/office/file_url.h"
#include "automation/office/uno_text.h"

namespace kestrane::office {

using css::beans::PropertyValue;
using css::beans::XPropertySet;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// Tables nest; deeper than this a hit is taken to lie outside every target.
constexpr int kMaxTableDepth = 64;

PropertyValue property(const char* name, const Any& value) {
    PropertyValue p;
    p.Name = rtl::OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

// Whether the range lies in the text, directly or in a table (nested too) anchored there.
// The office hands out a fresh object for a story's text now and then, so where the
// objects differ the text itself is asked whether it holds the range.
bool lies_in(Reference<css::text::XTextRange> at, const Reference<css::text::XText>& text) {
    Reference<css::text::XTextRangeCompare> compare(text, UNO_QUERY);
    for (int depth = 0; depth < kMaxTableDepth && at.is(); ++depth) {
        if (at->getText() == text) return true;
        if (compare.is()) {
            try {
                compare->compareRegionStarts(at, text->getStart());
                return true;
            } catch (const css::lang::IllegalArgumentException&) {
                // Not in this text.
            }
        }
        Reference<XPropertySet> props(at, UNO_QUERY);
        Reference<css::text::XTextTable> table;
        if (!props.is() || !props->getPropertySetInfo()->hasPropertyByName("TextTable")) return false;
        props->getPropertyValue("TextTable") >>= table;
        if (!table.is()) return false;
        at = Reference<css::text::XTextContent>(table, UNO_QUERY_THROW)->getAnchor();
    }
    return false;
}

}  // namespace

OfficeDocument::OfficeDocument(const Reference<css::frame::XDesktop2>& desktop, const std::filesystem::path& path) {
    PropertyValue args[] = {
        property("Hidden", Any(true)),
        property("ReadOnly", Any(true)),
        property("MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        property("UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)),
    };
    component_ = desktop->loadComponentFromURL(to_ou(file_url(path)), "_blank", 0, Sequence<PropertyValue>(args, 4));
    if (!component_.is()) throw css::uno::RuntimeException("not loaded");
    Reference<css::frame::XModel> model(component_, UNO_QUERY_THROW);
    for (const PropertyValue& arg : model->getArgs())
        if (arg.Name == "FilterName") arg.Value >>= filter_;
}

Reference<css::text::XText> OfficeDocument::story_text(OfficeStory story) {
    Reference<css::text::XText> body = Reference<css::text::XTextDocument>(component_, UNO_QUERY_THROW)->getText();
    if (story == OfficeStory::body) return body;
    // The first section: the page style in force at the body's start.
    auto cursor = body->createTextCursor();
    cursor->gotoStart(false);
    rtl::OUString style;
    Reference<XPropertySet>(cursor, UNO_QUERY_THROW)->getPropertyValue("PageStyleName") >>= style;
    Reference<css::container::XNameAccess> styles(
        Reference<css::style::XStyleFamiliesSupplier>(component_, UNO_QUERY_THROW)->getStyleFamilies()->getByName("PageStyles"),
        UNO_QUERY_THROW);
    if (!styles->hasByName(style)) return {};
    Reference<XPropertySet> page(styles->getByName(style), UNO_QUERY_THROW);
    const bool header = story == OfficeStory::header;
    bool on = false;
    page->getPropertyValue(header ? "HeaderIsOn" : "FooterIsOn") >>= on;
    if (!on) return {};
    Reference<css::text::XText> text;
    page->getPropertyValue(header ? "HeaderText" : "FooterText") >>= text;
    return text;
}

void OfficeDocument::replace_all(OfficeStory story, const rtl::OUString& find, const rtl::OUString& replacement) {
    if (find.isEmpty()) return;
    const Reference<css::text::XText> target = story_text(story);
    if (!target.is()) return;
    Reference<css::util::XSearchable> searchable(component_, UNO_QUERY_THROW);
    auto descriptor = searchable->createSearchDescriptor();
    descriptor->setSearchString(find);
    Reference<XPropertySet> options(descriptor, UNO_QUERY_THROW);
    options->setPropertyValue("SearchCaseSensitive", Any(false));
    options->setPropertyValue("SearchRegularExpression", Any(false));
    options->setPropertyValue("SearchWords", Any(false));
    options->setPropertyValue("SearchSimilarity", Any(false));
    options->setPropertyValue("SearchBackwards", Any(false));
    options->setPropertyValue("SearchStyles", Any(false));
    // The search runs over every story; only the target's hits are kept.
    Reference<css::container::XIndexAccess> found = searchable->findAll(descriptor);
    if (!found.is()) return;
    std::vector<Reference<css::text::XTextRange>> hits;
    for (sal_Int32 i = 0, n = found->getCount(); i < n; ++i) {
        Reference<css::text::XTextRange> hit(found->getByIndex(i), UNO_QUERY);
        if (hit.is() && lies_in(hit, target)) hits.push_back(hit);
    }
    // Last first, so that no replacement moves a hit still to be replaced.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) (*it)->setString(replacement);
}

void OfficeDocument::store_to(const std::filesystem::path& file) {
    PropertyValue args[] = {
        property("FilterName", Any(filter_)),
        property("Overwrite", Any(true)),
    };
    Reference<css::frame::XStorable>(component_, UNO_QUERY_THROW)
        ->storeToURL(to_ou(file_url(file)), Sequence<PropertyValue>(args, 2));
}

void OfficeDocument::close() {
    if (!component_.is()) return;
    Reference<css::lang::XComponent> component = std::move(component_);
    Reference<css::util::XCloseable> closeable(component, UNO_QUERY);
    try {
        if (closeable.is()) {
            closeable->close(true);
            return;
        }
    } catch (const css::util::CloseVetoException&) {
    }
    component->dispose();
}

}  // namespace kestrane::office
