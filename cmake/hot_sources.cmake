# kestrane_hot_sources(files...): sources of the current folder that run for every byte or
# element of a document read, built at -O3 (GCC and Clang, the Linux and mingw builds)
# when the build optimises at all, so that their small helpers are inlined into the loops.
function(kestrane_hot_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS
    "$<$<AND:$<CXX_COMPILER_ID:GNU,Clang>,$<CONFIG:RelWithDebInfo,Release>>:-O3>")
endfunction()
