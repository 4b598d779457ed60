#pragma once
// What the stand-in word processor and the tests that drive it agree on: its class, and
// the environment variables that steer it (a local server started by COM under wine
// inherits the environment of the client that started it).
#include <guiddef.h>

namespace kestrane::test::standin {

// The stand-in's own class, registered for the ProgID "Word.Application".
inline constexpr GUID kClsid = {0xe17dae1a, 0x559b, 0x426e, {0x83, 0xd8, 0x89, 0x01, 0x9a, 0x45, 0xc9, 0xfd}};
inline constexpr const wchar_t* kClsidText = L"{E17DAE1A-559B-426E-83D8-89019A45C9FD}";

// File that every call is appended to, one line each, in UTF-8.
inline constexpr const wchar_t* kLogVariable = L"KESTRANE_STANDIN_LOG";
// Documents.Open fails for a path that holds this text.
inline constexpr const wchar_t* kFailOpenVariable = L"KESTRANE_STANDIN_FAIL_OPEN";
// Document.Close fails for the open document whose path holds this text.
inline constexpr const wchar_t* kFailCloseVariable = L"KESTRANE_STANDIN_FAIL_CLOSE";
// "Member:N": the process ends itself at the N-th call of Member.
inline constexpr const wchar_t* kDieVariable = L"KESTRANE_STANDIN_DIE";
// "Member:N": the N-th call of Member never returns.
inline constexpr const wchar_t* kHangVariable = L"KESTRANE_STANDIN_HANG";
// "Member:N": the first N calls of Member are rejected as busy (retry later).
inline constexpr const wchar_t* kBusyVariable = L"KESTRANE_STANDIN_BUSY";
// When set, the class object refuses to create the Application (E_OUTOFMEMORY), and the
// process runs on, as a server that came up but could not make its object.
inline constexpr const wchar_t* kFailCreateVariable = L"KESTRANE_STANDIN_FAIL_CREATE";
// When set, the process removes the ProgID's registration before it ends itself, so that
// it cannot be started again.
inline constexpr const wchar_t* kUnregisterOnDeathVariable = L"KESTRANE_STANDIN_UNREGISTER_ON_DEATH";

}  // namespace kestrane::test::standin
