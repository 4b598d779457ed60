# The libraries of the Windows build, built static from Debian's sources into
# build-windows/libraries/ by scripts/windows_libraries.sh, and zlib from mingw-w64's own
# package. Each gets the target name the Linux build's find modules give it, so that every
# folder links the same names on both platforms.
set(KESTRANE_WINDOWS_LIBRARIES "${PROJECT_BINARY_DIR}/libraries" CACHE PATH
  "Where scripts/windows_libraries.sh installed libzip, pugixml and libdeflate")
if(NOT EXISTS "${KESTRANE_WINDOWS_LIBRARIES}/built")
  message(FATAL_ERROR "The Windows libraries are not built in ${KESTRANE_WINDOWS_LIBRARIES}: "
    "run scripts/windows_libraries.sh first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${KESTRANE_WINDOWS_LIBRARIES}")

function(kestrane_windows_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${KESTRANE_WINDOWS_LIBRARIES}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${KESTRANE_WINDOWS_LIBRARIES}/include"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

find_library(KESTRANE_MINGW_ZLIB libz.a REQUIRED)
kestrane_windows_library(PkgConfig::LIBDEFLATE libdeflate.a)
kestrane_windows_library(PkgConfig::LIBZIP libzip.a "${KESTRANE_MINGW_ZLIB}")
# A static libzip's header must not declare its functions as imported from a DLL.
set_property(TARGET PkgConfig::LIBZIP APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS ZIP_STATIC)
kestrane_windows_library(pugixml::pugixml libpugixml.a)
