/*
 * Keeps three maps of named values in one process-wide State and moves them to and from store
 * files. Getters, setters and Save first pass through EnsureLoaded, which reads the default store
 * unless some Load has already run. Load reads through Parse and Save writes through Encode, so
 * those two must agree on record order and widths. Changes live in memory until Save. Paths whose
 * bytes Load could not read are remembered so that Save refuses them.
 */
#include "foundation/key_value_store.h"

#include <fmt/format.h>

#include <filesystem>
#include <set>

#include "platform/core/debug.h"
#include "platform/io/application.h"
#include "platform/io/binary_stream.h"
#include "platform/io/file_system.h"

namespace game {
namespace {

struct State {
    bool loaded = false;
    KeyValueStoreData data;
    // Store files that were there but could not be read: a save never replaces them.
    std::set<std::string> unreadable;
};

// Whether anything at all (a file, a folder, a link, a FIFO) is at path.
bool SomethingAt(const std::string& path) {
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // something there and is not taken for an empty store.
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

State& S() {
    // Built on first use, so a call during another file's static initialisation still finds a
    // constructed State.
    static State state;
    return state;
}

}  // namespace

std::string KeyValueStore::folder() { return engine::Application::persistentDataPath() + kFolderName; }

engine::Result<std::string> KeyValueStore::FilePath(const std::string& name) {
    engine::Result<std::string> path = engine::FileSystem::JoinInside(folder(), name + kExtension);
    if (!path) return engine::Error{"KeyValueStore: the store name '" + name + "' is refused: " + path.error()};
    return path;
}

bool KeyValueStore::loaded() { return S().loaded; }

const KeyValueStoreData& KeyValueStore::data() { return S().data; }

// Unsaved changes and the record of unreadable files go too; the next get or set reads the default
// store again.
void KeyValueStore::Unload() { S() = State{}; }

void KeyValueStore::EnsureLoaded() {
    if (S().loaded) return;
    const engine::Status status = Load(kDefaultStoreName);
    if (!status) engine::Debug::LogError(status.error());
}

engine::Status KeyValueStore::Load(const std::string& name) {
    State& s = S();
    // Set before anything can fail, so a failed load is not tried again by every later get or set,
    // which would also wipe values set since.
    s.loaded = true;
    s.data.ints.clear();
    s.data.floats.clear();
    s.data.strings.clear();
    if (engine::Status made = engine::FileSystem::CreateDirectory(folder()); !made) return made;
    const engine::Result<std::string> file = FilePath(name);
    if (!file) return engine::Error{file.error()};
    const std::string& path = *file;
    s.unreadable.erase(path);
    if (!SomethingAt(path)) return engine::Status::Ok();
    engine::Result<std::vector<std::uint8_t>> bytes = engine::FileSystem::ReadAllBytes(path);
    if (!bytes) {
        // Unreadable as it stands (no permission, too large, not a file): left as it is.
        s.unreadable.insert(path);
        return engine::Error{"KeyValueStore: " + bytes.error() + "; it is left as it is and no save replaces it"};
    }
    const engine::Status read = Parse(*bytes, path, s.data);
    if (read) return read;
    // The next save would replace what could not be read: keep the file under another name.
    const engine::Result<std::string> aside = engine::FileSystem::MoveAside(path);
    return engine::Error{read.error() + (aside ? "; the file is kept as " + *aside
                                              : "; it could not be kept aside (" + aside.error() + ")")};
}

// Adds to data without clearing it, which Load does beforehand. If a key occurs twice within a
// kind, the later record wins.
engine::Status KeyValueStore::Parse(const std::vector<std::uint8_t>& bytes, const std::string& path,
                                    KeyValueStoreData& data) {
    engine::BinaryReader r(bytes);
    auto fail = [&]() { return engine::Error{fmt::format("KeyValueStore: '{}': {}", path, r.error())}; };
    const auto header = r.ReadString();
    if (!header) return fail();
    data.header = *header;
    const auto ints = r.ReadInt32();
    const auto floats = r.ReadInt32();
    const auto strings = r.ReadInt32();
    // One check covers the three reads, and it must come before the counts are dereferenced.
    if (r.failed()) return fail();
    // A negative count would make its loop run zero times and pass for an empty kind, so it is
    // refused here.
    if (*ints < 0 || *floats < 0 || *strings < 0)
        return engine::Error{fmt::format("KeyValueStore: '{}': negative record count", path)};
    for (std::int32_t i = 0; i < *ints; ++i) {
        auto key = r.ReadString();
        auto value = r.ReadInt32();
        if (r.failed()) return fail();
        data.ints[std::move(*key)] = *value;
    }
    for (std::int32_t i = 0; i < *floats; ++i) {
        auto key = r.ReadString();
        auto value = r.ReadSingle();
        if (r.failed()) return fail();
        data.floats[std::move(*key)] = *value;
    }
    for (std::int32_t i = 0; i < *strings; ++i) {
        auto key = r.ReadString();
        auto value = r.ReadString();
        if (r.failed()) return fail();
        data.strings[std::move(*key)] = std::move(*value);
    }
    return engine::Status::Ok();
}

// A store holding only the int volume = 3 takes 48 bytes: 25 for the header string with its length
// byte, 12 for the counts 1, 0 and 0, 7 for the key and 4 for the value.
std::vector<std::uint8_t> KeyValueStore::Encode(const KeyValueStoreData& d) {
    engine::BinaryWriter w;
    w.Write(kHeader);
    w.Write(static_cast<std::int32_t>(d.ints.size()));
    w.Write(static_cast<std::int32_t>(d.floats.size()));
    w.Write(static_cast<std::int32_t>(d.strings.size()));
    for (const auto& [k, v] : d.ints) {
        w.Write(k);
        w.Write(static_cast<std::int32_t>(v));
    }
    for (const auto& [k, v] : d.floats) {
        w.Write(k);
        w.Write(v);
    }
    for (const auto& [k, v] : d.strings) {
        w.Write(k);
        w.Write(v);
    }
    return w.bytes();
}

engine::Status KeyValueStore::Save(const std::string& name) {
    // A save before anything was read would write an empty store over the file's values.
    EnsureLoaded();
    if (engine::Status made = engine::FileSystem::CreateDirectory(folder()); !made) return made;
    const engine::Result<std::string> file = FilePath(name);
    if (!file) return engine::Error{file.error()};
    const std::string& path = *file;
    // The mark belongs to a path, so the same values can still be saved under another name.
    if (S().unreadable.count(path))
        return engine::Error{"KeyValueStore: '" + path + "' could not be read; it is not replaced"};
    engine::Status written = engine::FileSystem::WriteAllBytes(path, Encode(S().data));
    if (written) engine::Debug::Log("KeyValueStore: saved " + path);
    return written;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    const auto& m = S().data.ints;
    // Unlike operator[], find adds no entry, so asking for a missing key does not make HasKey true
    // or put a record in the next saved file.
    const auto it = m.find(key);
    return it == m.end() ? defaultValue : it->second;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    EnsureLoaded();
    const auto& m = S().data.floats;
    const auto it = m.find(key);
    return it == m.end() ? defaultValue : it->second;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    EnsureLoaded();
    const auto& m = S().data.strings;
    const auto it = m.find(key);
    return it == m.end() ? defaultValue : it->second;
}

// The int map is separate: setting a key here leaves a float or string of the same name in place.
void KeyValueStore::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    S().data.ints[key] = value;
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    S().data.floats[key] = value;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    S().data.strings[key] = value;
}

bool KeyValueStore::HasKey(const std::string& key) {
    EnsureLoaded();
    const KeyValueStoreData& d = S().data;
    return d.floats.count(key) != 0 || d.ints.count(key) != 0 || d.strings.count(key) != 0;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // Without loading first, the erase would find nothing and a later load would bring the key
    // back from the file.
    EnsureLoaded();
    KeyValueStoreData& d = S().data;
    d.floats.erase(key);
    d.ints.erase(key);
    d.strings.erase(key);
}

void KeyValueStore::Clear() {
    // Loading first sets the loaded flag; otherwise the next get would read the file and undo the
    // clearing.
    EnsureLoaded();
    KeyValueStoreData& d = S().data;
    d.ints.clear();
    d.floats.clear();
    d.strings.clear();
}

}  // namespace game
