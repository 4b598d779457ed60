#pragma once
// The word processor installed on this machine, through COM: Word ("Word.Application")
// when it is registered, else WPS Writer ("KWPS.Application", then the older
// "WPS.Application"), which has the same object model; else a fallback (the built-in
// engine), when there is one. Which is registered is looked up at each creation.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "automation/com/com_factory.h"

namespace kestrane::automation::com {

class InstalledFactory : public ApplicationFactory {
public:
    // fallback may be null (then an instance asked for with no word processor registered
    // fails with the COM backend's reason); it must outlive this factory.
    explicit InstalledFactory(ApplicationFactory* fallback, ComOptions options = {})
        : fallback_(fallback), com_(options) {}

    // prog_id is Word's; the instance is of the first of the ProgIDs registered.
    std::shared_ptr<Application> create(std::string_view prog_id) override;
    int max_instances() const override;

    // The first of Word's and WPS Writer's ProgIDs that is registered, if any.
    static std::optional<std::string> registered_prog_id();

private:
    ApplicationFactory* fallback_;
    ComFactory com_;
};

}  // namespace kestrane::automation::com
