#pragma once
// The stand-in's object model: Application, Documents, Document, Sections, Section,
// HeadersFooters, HeaderFooter, Range, Selection, Find and Replacement, each an IDispatch
// that logs every call it gets (member, kind of call, argument types and values) and
// answers as far as batch replacement needs. Objects are named in the log by the chain
// that reached them: "ActiveDocument.Sections(1).Headers(1).Range.Find".
#include <oaidl.h>

namespace kestrane::test::standin {

// A new Application object of this process; one reference.
IDispatch* new_application();

}  // namespace kestrane::test::standin
