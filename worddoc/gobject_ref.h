#pragma once
// An owning pointer to a GObject (libgsf's inputs, outputs and the storages over them):
// one reference, dropped when it goes.
#include <glib-object.h>

#include <memory>

namespace kestrane::worddoc {

struct Unref {
    void operator()(void* object) const {
        if (object) g_object_unref(object);
    }
};

template <class T>
using Ref = std::unique_ptr<T, Unref>;

}  // namespace kestrane::worddoc
