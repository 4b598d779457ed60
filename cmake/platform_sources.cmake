# kestrane_sources(VAR DIR): the .cpp files of DIR (not below it), platform code chosen
# by name: on Windows the *_windows.cpp files, elsewhere the *_posix.cpp ones.
function(kestrane_sources var dir)
  file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(WIN32)
    list(FILTER found EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER found EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  set(${var} ${found} PARENT_SCOPE)
endfunction()
