// Compound files for the .doc fixtures, written and listed through the system's
// structured storage, in memory (an HGLOBAL byte array).
#include <windows.h>

#include <objbase.h>

#include <stdexcept>

#include "common/com_ptr.h"
#include "common/utf8.h"
#include "doc_builder.h"

namespace kestrane::test {

namespace {

std::string utf8_name(const wchar_t* name) {
    std::string out;
    for (; *name; ++name) append_utf8(out, static_cast<CodePoint>(*name));
    return out;
}

void list_streams(IStorage* storage, const std::string& prefix, std::map<std::string, std::string>& out) {
    ComPtr<IEnumSTATSTG> elements;
    if (FAILED(storage->EnumElements(0, nullptr, 0, elements.put()))) return;
    STATSTG stat;
    while (elements->Next(1, &stat, nullptr) == S_OK) {
        const std::string name = prefix + utf8_name(stat.pwcsName);
        if (stat.type == STGTY_STORAGE) {
            out[name + "/"] = "";
            ComPtr<IStorage> child;
            if (SUCCEEDED(storage->OpenStorage(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                               child.put())))
                list_streams(child.get(), name + "/", out);
        } else if (stat.type == STGTY_STREAM) {
            std::string bytes(static_cast<std::size_t>(stat.cbSize.QuadPart), '\0');
            ComPtr<IStream> stream;
            ULONG read = 0;
            if (SUCCEEDED(
                    storage->OpenStream(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put())) &&
                !bytes.empty())
                stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
            bytes.resize(read);
            out[name] = bytes;
        }
        CoTaskMemFree(stat.pwcsName);
    }
}

}  // namespace

std::string compound_file(const std::vector<std::pair<std::string, std::string>>& streams) {
    ComPtr<ILockBytes> bytes;
    ComPtr<IStorage> storage;
    if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.put())) ||
        FAILED(StgCreateDocfileOnILockBytes(bytes.get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                            storage.put())))
        throw std::runtime_error("cannot make a compound file");
    for (const auto& [name, data] : streams) {
        std::wstring wide(name.begin(), name.end());
        ComPtr<IStream> stream;
        ULONG written = 0;
        if (FAILED(storage->CreateStream(wide.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                         stream.put())) ||
            FAILED(stream->Write(data.data(), static_cast<ULONG>(data.size()), &written)) || written != data.size())
            throw std::runtime_error("cannot write a stream");
    }
    storage->Commit(STGC_DEFAULT);
    storage.reset();
    STATSTG stat{};
    bytes->Stat(&stat, STATFLAG_NONAME);
    std::string file(static_cast<std::size_t>(stat.cbSize.QuadPart), '\0');
    ULONG read = 0;
    bytes->ReadAt(ULARGE_INTEGER{}, file.data(), static_cast<ULONG>(file.size()), &read);
    file.resize(read);
    return file;
}

std::map<std::string, std::string> compound_streams(const std::string& file) {
    std::map<std::string, std::string> out;
    ComPtr<ILockBytes> bytes;
    ComPtr<IStorage> storage;
    ULONG written = 0;
    if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.put()))) return out;
    if (SUCCEEDED(bytes->WriteAt(ULARGE_INTEGER{}, file.data(), static_cast<ULONG>(file.size()), &written)) &&
        SUCCEEDED(StgOpenStorageOnILockBytes(bytes.get(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                             storage.put())))
        list_streams(storage.get(), "", out);
    return out;
}

}  // namespace kestrane::test
