#pragma once
// One instance for the action that sends each document to the backend for its format, as
// the file's content tells it (docx/package/content_kind.h), not its name: a compound file
// (Word 97-2003) to the legacy backend (the native .doc backend, with the office suite
// behind it), everything else to the built-in .docx engine. The legacy backend's
// instance is made only when the first .doc is opened, so that a folder without .doc
// files never starts an office. The action's calls and their order
// are those it makes on any one backend.
#include <filesystem>
#include <memory>
#include <string_view>

#include "automation/object_model.h"

namespace kestrane::routing {

// Whether the document goes to the legacy backend: it is a compound file, or a file of no
// known kind whose extension is ".doc", in any case (so that its reason is the .doc one).
bool is_legacy_document(const std::filesystem::path& path);

class RoutingFactory : public automation::ApplicationFactory {
public:
    // Both factories must outlive this one.
    RoutingFactory(automation::ApplicationFactory& documents, automation::ApplicationFactory& legacy)
        : documents_(documents), legacy_(legacy) {}

    std::shared_ptr<automation::Application> create(std::string_view prog_id) override;
    // As many as the .docx backend allows; the instances share the office's.
    int max_instances() const override { return documents_.max_instances(); }
    // As the .docx backend's; an office is driven from whichever thread meets a .doc, as
    // it is when several instances work at once.
    bool single_instance_may_move() const override { return documents_.single_instance_may_move(); }

private:
    automation::ApplicationFactory& documents_;
    automation::ApplicationFactory& legacy_;
};

}  // namespace kestrane::routing
