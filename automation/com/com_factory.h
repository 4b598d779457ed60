#pragma once
// The COM backend: Word's own object model through IDispatch, in a local server process.
#include <memory>
#include <string_view>

#include "automation/com/com_options.h"
#include "automation/object_model.h"

namespace kestrane::automation::com {

class ComFactory : public ApplicationFactory {
public:
    explicit ComFactory(ComOptions options = {}) : options_(options) {}
    // Joins this thread to a single-threaded apartment (once; the calls are made on the
    // thread that creates the instance) and creates the automation object by its ProgID.
    std::shared_ptr<Application> create(std::string_view prog_id) override;

private:
    ComOptions options_;
};

}  // namespace kestrane::automation::com
