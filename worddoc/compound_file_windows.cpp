// The compound file through the system's structured storage (ole32): the storage opened
// on a byte array of our own over the caller's bytes or over the open file, so nothing is
// copied and a path of any length can be opened (CreateFileW on its extended-length form).
#include <windows.h>

#include <objbase.h>

#include <cstring>

#include "common/com_object.h"
#include "common/com_ptr.h"
#include "common/long_path.h"
#include "worddoc/compound_file.h"

namespace kestrane::worddoc {

namespace {

// A read-only ILockBytes over memory or over a file handle, which it then owns.
class ReadOnlyBytes final : public ComObject<ILockBytes, IID_ILockBytes> {
public:
    explicit ReadOnlyBytes(std::string_view bytes) : bytes_(bytes) {}
    explicit ReadOnlyBytes(HANDLE file) : file_(file) {}
    ~ReadOnlyBytes() override {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }

    HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* into, ULONG count, ULONG* read) override {
        ULONG got = 0;
        if (file_ == INVALID_HANDLE_VALUE) {
            if (offset.QuadPart < bytes_.size()) {
                got = static_cast<ULONG>(std::min<ULONGLONG>(count, bytes_.size() - offset.QuadPart));
                std::memcpy(into, bytes_.data() + offset.QuadPart, got);
            }
        } else {
            OVERLAPPED at{};
            at.Offset = offset.LowPart;
            at.OffsetHigh = offset.HighPart;
            DWORD done = 0;
            if (!ReadFile(file_, into, count, &done, &at) && GetLastError() != ERROR_HANDLE_EOF) {
                if (read) *read = 0;
                return STG_E_READFAULT;
            }
            got = done;
        }
        if (read) *read = got;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER, const void*, ULONG, ULONG* written) override {
        if (written) *written = 0;
        return STG_E_ACCESSDENIED;
    }
    HRESULT STDMETHODCALLTYPE Flush() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
        return STG_E_INVALIDFUNCTION;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override {
        if (!stat) return STG_E_INVALIDPOINTER;
        *stat = STATSTG{};
        stat->type = STGTY_LOCKBYTES;
        if (file_ == INVALID_HANDLE_VALUE) {
            stat->cbSize.QuadPart = bytes_.size();
        } else {
            LARGE_INTEGER size;
            if (!GetFileSizeEx(file_, &size)) return STG_E_ACCESSDENIED;
            stat->cbSize.QuadPart = static_cast<ULONGLONG>(size.QuadPart);
        }
        stat->grfMode = STGM_READ | STGM_SHARE_DENY_WRITE;
        return S_OK;
    }

private:
    std::string_view bytes_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

// The storage on the bytes; not_doc when they hold none.
Expected<ComPtr<IStorage>> open_storage(ComPtr<ILockBytes> bytes) {
    ComPtr<IStorage> storage;
    const HRESULT result =
        StgOpenStorageOnILockBytes(bytes.get(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, storage.put());
    if (FAILED(result) || !storage) return Reason::not_doc;
    return storage;
}

}  // namespace

struct CompoundFile::Handle {
    ComPtr<IStorage> storage;

    static Expected<CompoundFile> wrap(ComPtr<ILockBytes> bytes) {
        auto storage = open_storage(std::move(bytes));
        if (!storage) return storage.reason();
        auto handle = std::make_unique<Handle>();
        handle->storage = std::move(*storage);
        return CompoundFile(std::move(handle));
    }
};

CompoundFile::CompoundFile(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
CompoundFile::CompoundFile(CompoundFile&&) noexcept = default;
CompoundFile& CompoundFile::operator=(CompoundFile&&) noexcept = default;
CompoundFile::~CompoundFile() = default;

Expected<CompoundFile> CompoundFile::open_bytes(std::string_view bytes) {
    return Handle::wrap(ComPtr<ILockBytes>::adopt(new ReadOnlyBytes(bytes)));
}

Expected<CompoundFile> CompoundFile::open_file(const std::filesystem::path& path) {
    HANDLE file = CreateFileW(long_path(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Reason::cannot_open;
    return Handle::wrap(ComPtr<ILockBytes>::adopt(new ReadOnlyBytes(file)));
}

namespace {

std::wstring wide_name(const char* name) {
    std::wstring wide;
    for (const char* c = name; *c; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return wide;
}

}  // namespace

bool CompoundFile::has(const char* name) const {
    const std::wstring wide = wide_name(name);
    ComPtr<IStream> stream;
    if (SUCCEEDED(
            handle_->storage->OpenStream(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put())))
        return true;
    ComPtr<IStorage> storage;
    return SUCCEEDED(handle_->storage->OpenStorage(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                                   storage.put()));
}

Expected<void> CompoundFile::read(const char* name, std::string& out, bool missing_is_not_doc) const {
    const std::wstring wide = wide_name(name);
    ComPtr<IStream> stream;
    const HRESULT opened =
        handle_->storage->OpenStream(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put());
    if (opened == STG_E_FILENOTFOUND || (SUCCEEDED(opened) && !stream))
        return missing_is_not_doc ? Reason::not_doc : Reason::damaged;
    if (FAILED(opened)) return Reason::damaged;
    STATSTG stat{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > kStreamSizeCap) return Reason::damaged;
    out.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
    std::size_t at = 0;
    while (at < out.size()) {
        ULONG got = 0;
        const ULONG want = static_cast<ULONG>(std::min<std::size_t>(out.size() - at, 1u << 30));
        if (FAILED(stream->Read(out.data() + at, want, &got)) || got == 0) return Reason::damaged;
        at += got;
    }
    return {};
}

}  // namespace kestrane::worddoc
