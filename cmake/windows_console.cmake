# The Windows build: every library of the program (common, discovery, the .docx layers,
# the .doc reader, the automation interface with the engine, the COM backend and routing,
# locating, the record, replacement), the console tool over them, and the platform-neutral
# tests with the Windows ones (run under wine when cross-built). Where a Linux library
# stands for a service Windows has, the *_windows.cpp side uses the system's service.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)
include(cmake/windows_libraries.cmake)

add_subdirectory(common)
add_subdirectory(discovery)
add_subdirectory(docx)
add_subdirectory(worddoc)
add_subdirectory(automation)
add_subdirectory(locate)
add_subdirectory(record)
add_subdirectory(replace)
add_subdirectory(bench/windows)
# The window: its layout, and kestrane.exe with its manifest (a resource).
enable_language(RC)
add_subdirectory(app/layout)
add_subdirectory(app/win32)

enable_testing()
add_subdirectory(tests/windows)
