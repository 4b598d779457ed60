#pragma once
// libgsf reports broken containers through GLib's log: the fuzz targets over .doc bytes
// drop those reports, so that the fuzzer's own output stays readable.
#include <glib.h>

namespace kestrane::fuzz {

inline void quiet_glib_log() {
    g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
}

}  // namespace kestrane::fuzz
