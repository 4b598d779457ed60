#pragma once
// libgsf registers each of its object types the first time it is asked for it, without a
// lock: two threads opening their first documents at once register one type twice and
// every later object of it is broken. So every type this program uses, for reading and for
// writing compound files, is registered once, up front, before libgsf is used.

namespace kestrane::worddoc {

void register_gsf_types();

}  // namespace kestrane::worddoc
