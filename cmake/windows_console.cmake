# The Windows console build: common, discovery, the automation interface with its COM
# backend, replacement, the record's text encoding, the bench tool's scan and replace over
# COM, and the tests that run them (under wine when cross-built).
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)

add_subdirectory(common)
add_subdirectory(discovery)
add_subdirectory(automation)
add_subdirectory(record)
add_subdirectory(replace)
add_subdirectory(bench/windows)
# The window: its layout, and kestrane.exe with its manifest (a resource).
enable_language(RC)
add_subdirectory(app/layout)
add_subdirectory(app/win32)

enable_testing()
add_subdirectory(tests/windows)
