// KeyValueStore: a static store of named int, float and string values, kept in memory and saved
// to a binary file in the persistent data folder, in the manner of a preferences store. The news
// panel keeps the player's news choice and the news list's address in it; the game's settings
// are configuration entries.
//
// The first access of any kind (get, set, HasKey, DeleteKey, Clear) loads the default store, so a
// value set before the first read is kept. Load replaces what is in memory with a file's content.
//
// File <persistent>/kvstore/<name>.kvs, every number little-endian, every string its UTF-8 bytes
// after their byte count as a 7-bit variable-length integer (low group first, high bit set when
// another byte follows):
//     string  header          kHeader when written (not checked when read)
//     int32   intCount, floatCount, stringCount
//     intCount    x (string key, int32 value)
//     floatCount  x (string key, float32 value)
//     stringCount x (string key, string value)
// Records of each kind are written in ascending byte order of their keys. Reading takes one
// record at a time and never sizes memory from a count; a file that ends early or holds a
// malformed string fails with an error naming the file and offset, and the records read before it
// stay in memory.
#pragma once

#include <map>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/result.h"

namespace game {

struct KeyValueStoreData {
    std::string header;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
};

class KeyValueStore {
public:
    static constexpr const char* kHeader = "callsign key-value store";
    static constexpr const char* kDefaultStoreName = "default";
    static constexpr const char* kFolderName = "/kvstore/";
    static constexpr const char* kExtension = ".kvs";

    // The folder of the store files: the persistent data folder + kFolderName.
    static std::string folder();
    // The store file of that name inside folder(); a name that would leave the folder (a path,
    // "..", an absolute name) is refused with an error value.
    static engine::Result<std::string> FilePath(const std::string& name);

    // Empties memory and reads the named store; a missing file is an empty store. Marks the
    // store loaded even when the read fails; a file that could not be parsed is then renamed
    // aside (FileSystem::MoveAside, named in the error) so that the next save does not replace
    // it, and one that could not be read at all (no permission, over the read limit, a folder or
    // other non-file in its place) is left where it is and Save refuses to replace it until a
    // later Load reads it.
    static engine::Status Load(const std::string& name);
    // Writes the values in memory to the named store by atomic replace, then logs the path; the
    // default store is read first when nothing was read yet, so its values are not lost. An
    // error, the file untouched, when Load found it unreadable.
    static engine::Status Save(const std::string& name);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // Floats, then ints, then strings.
    static bool HasKey(const std::string& key);
    // From every kind that holds it.
    static void DeleteKey(const std::string& key);
    // Empties memory; the file is unchanged until the next Save.
    static void Clear();

    static bool loaded();
    static const KeyValueStoreData& data();
    // Forgets the values and the loaded flag (a new run in the same process, tests).
    static void Unload();

    // The bytes of a store file holding data (kHeader as its header).
    static std::vector<std::uint8_t> Encode(const KeyValueStoreData& data);
    // Reads the bytes of one store file into data; records read before a failure stay. Errors
    // name sourceName and the offset.
    static engine::Status Parse(const std::vector<std::uint8_t>& bytes, const std::string& sourceName,
                                KeyValueStoreData& data);

private:
    static void EnsureLoaded();
};

}  // namespace game
