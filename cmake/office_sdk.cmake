# The office suite's SDK (Debian's libreoffice-dev), for the backend that replaces in .doc
# files through the office. It is optional: without it the program is built without that
# backend (KESTRANE_WITH_OFFICE off), and a .doc no other backend takes is named with the
# reason a missing office gives. -DKESTRANE_OFFICE=OFF builds without it even when present.
option(KESTRANE_OFFICE "Build the office-suite backend when its SDK is installed" ON)
set(KESTRANE_OFFICE_PROGRAM "/usr/lib/libreoffice/program" CACHE PATH
  "The office suite's program folder (soffice.bin, fundamentalrc, the UNO libraries)")
set(KESTRANE_OFFICE_SDK "/usr/lib/libreoffice/sdk" CACHE PATH "The office suite's SDK (cppumaker)")
set(KESTRANE_WITH_OFFICE OFF)
if(KESTRANE_OFFICE)
  find_program(CPPUMAKER cppumaker PATHS ${KESTRANE_OFFICE_SDK}/bin NO_DEFAULT_PATH)
  find_path(UNO_INCLUDE sal/config.h PATHS /usr/include/libreoffice ${KESTRANE_OFFICE_SDK}/include)
  if(CPPUMAKER AND UNO_INCLUDE AND EXISTS ${KESTRANE_OFFICE_PROGRAM}/types/offapi.rdb)
    set(KESTRANE_WITH_OFFICE ON)
  endif()
endif()
if(KESTRANE_WITH_OFFICE)
  # Linked from the SDK's folder, the UNO libraries are loaded from the office's program
  # folder (the rpath automation/office gives), which their own dependencies need; no other
  # library of the program is shared from outside the system's folders, so no build rpath.
  set(CMAKE_SKIP_BUILD_RPATH ON)
  message(STATUS "Office-suite backend: on (${KESTRANE_OFFICE_SDK})")
else()
  message(STATUS "Office-suite backend: off (no office SDK, libreoffice-dev)")
endif()
# Read by scripts/setup.sh, which configures again once the SDK may have come.
set(KESTRANE_WITH_OFFICE_BUILT ${KESTRANE_WITH_OFFICE} CACHE INTERNAL "")
