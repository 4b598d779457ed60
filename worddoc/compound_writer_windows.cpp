// The compound file rewritten through the system's structured storage: the original
// opened on a copy of its bytes in memory, every storage and stream (with the class ids)
// copied by IStorage::CopyTo into a new compound file in memory, except the replaced
// top-level streams, which are then written with their new bytes.
#include "worddoc/compound_writer.h"

#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/com_ptr.h"

namespace kestrane::worddoc {

namespace {

using docx::Expected;
using docx::Reason;

// A byte array in memory holding a copy of bytes (none for an empty one).
ComPtr<ILockBytes> bytes_in_memory(std::string_view bytes) {
    ComPtr<ILockBytes> out;
    if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, out.put()))) return {};
    ULONG written = 0;
    if (!bytes.empty() &&
        (FAILED(out->WriteAt(ULARGE_INTEGER{}, bytes.data(), static_cast<ULONG>(bytes.size()), &written)) ||
         written != bytes.size()))
        return {};
    return out;
}

bool write_stream(IStorage* storage, const std::wstring& name, std::string_view bytes) {
    ComPtr<IStream> stream;
    if (FAILED(
            storage->CreateStream(name.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.put())))
        return false;
    while (!bytes.empty()) {
        ULONG written = 0;
        const ULONG piece = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (FAILED(stream->Write(bytes.data(), piece, &written)) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

Expected<std::string> rewrite_whole_compound(std::string_view file, const std::vector<StreamBytes>& replaced) {
    if (file.size() > 0xFFFFFFFFu) return Reason::damaged;
    ComPtr<ILockBytes> original_bytes = bytes_in_memory(file);
    if (!original_bytes) return Reason::cannot_write;
    ComPtr<IStorage> original;
    if (FAILED(StgOpenStorageOnILockBytes(original_bytes.get(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr,
                                          0, original.put())))
        return Reason::damaged;

    // Each replaced stream must be one of the original's top-level streams.
    std::vector<std::wstring> names;
    for (const StreamBytes& s : replaced) {
        names.emplace_back(s.name.begin(), s.name.end());
        ComPtr<IStream> probe;
        if (FAILED(
                original->OpenStream(names.back().c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, probe.put())))
            return Reason::damaged;
    }
    std::vector<WCHAR*> exclude;
    for (std::wstring& name : names) exclude.push_back(name.data());
    exclude.push_back(nullptr);

    ComPtr<ILockBytes> new_bytes = bytes_in_memory({});
    if (!new_bytes) return Reason::cannot_write;
    ComPtr<IStorage> copy;
    if (FAILED(StgCreateDocfileOnILockBytes(new_bytes.get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                            copy.put())))
        return Reason::cannot_write;
    const HRESULT copied = original->CopyTo(0, nullptr, names.empty() ? nullptr : exclude.data(), copy.get());
    if (FAILED(copied)) return copied == STG_E_MEDIUMFULL || copied == E_OUTOFMEMORY ? Reason::cannot_write : Reason::damaged;
    STATSTG stat{};
    if (SUCCEEDED(original->Stat(&stat, STATFLAG_NONAME))) copy->SetClass(stat.clsid);
    for (std::size_t i = 0; i < replaced.size(); ++i)
        if (!write_stream(copy.get(), names[i], replaced[i].bytes)) return Reason::cannot_write;
    if (FAILED(copy->Commit(STGC_DEFAULT))) return Reason::cannot_write;
    copy.reset();

    STATSTG size{};
    if (FAILED(new_bytes->Stat(&size, STATFLAG_NONAME)) || size.cbSize.QuadPart > 0xFFFFFFFFu)
        return Reason::cannot_write;
    std::string out(static_cast<std::size_t>(size.cbSize.QuadPart), '\0');
    ULONG read = 0;
    if (FAILED(new_bytes->ReadAt(ULARGE_INTEGER{}, out.data(), static_cast<ULONG>(out.size()), &read)) ||
        read != out.size())
        return Reason::cannot_write;
    return out;
}

}  // namespace kestrane::worddoc
