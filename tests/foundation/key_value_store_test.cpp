/*
 * Checks the key-value store from both sides: files it saves are compared as raw bytes, and
 * hand-built files are given to its loader. The store is reached through static calls, so its
 * values live in memory from one call to the next, and tests that want to see the file clear or
 * reload first. A getter used before any load reads the default store by itself. Failed loads come
 * in two kinds: a file that cannot be read stays in place and blocks saving, while a malformed one
 * is moved to a name ending in ".unreadable".
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/key_value_store.h"
#include "platform/io/binary_stream.h"
#include "platform/io/file_system.h"
#include "tests/foundation/text_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
using Bytes = std::vector<std::uint8_t>;

class Store : public testing::TextFixture {
protected:
    Bytes FileBytes(const std::string& name = KeyValueStore::kDefaultStoreName) {
        return engine::FileSystem::ReadAllBytes(KeyValueStore::FilePath(name).value()).value();
    }
    // A store file holding one int, "stored" = 5, under the given header.
    static Bytes StoredFive(const std::string& header) {
        // The three counts stand together ahead of the records, in the order ints, floats,
        // strings. The values 1, 0, 0 therefore announce one int record, which is a key followed
        // by a four-byte value.
        engine::BinaryWriter w;
        w.Write(header);
        w.Write(std::int32_t{1});
        w.Write(std::int32_t{0});
        w.Write(std::int32_t{0});
        w.Write("stored");
        w.Write(std::int32_t{5});
        return w.bytes();
    }
    void WriteFile(const Bytes& bytes, const std::string& name = KeyValueStore::kDefaultStoreName) {
        // The folder is created here because a test may write its file before the store has saved
        // anything. A failed ASSERT returns from this helper only, and the calling test runs on.
        ASSERT_TRUE(engine::FileSystem::CreateDirectory(KeyValueStore::folder()));
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(KeyValueStore::FilePath(name).value(), bytes));
    }
};

TEST_F(Store, FileLayoutIsByteExact) {
    KeyValueStore::SetInt("b", 258);
    KeyValueStore::SetInt("a", -1);
    KeyValueStore::SetFloat("f", 1.0f);
    KeyValueStore::SetString("s", "\xc3\xa9");
    ASSERT_TRUE(KeyValueStore::Save("layout"));
    const std::string header = KeyValueStore::kHeader;
    // One byte holds the header's length, so this expectation needs a header short enough for a
    // one-byte length.
    Bytes expected = {static_cast<std::uint8_t>(header.size())};
    expected.insert(expected.end(), header.begin(), header.end());
    // Numbers are little-endian: 258 is 0x0102 and is stored as 02 01 00 00. Key "a" comes first
    // although "b" was set first. The length before the last string is 2 because it counts bytes,
    // and the one letter takes two in UTF-8.
    const Bytes rest = {
        2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,      // counts: ints, floats, strings
        1, 'a', 0xff, 0xff, 0xff, 0xff,          // ints in key order
        1, 'b', 0x02, 0x01, 0, 0,
        1, 'f', 0x00, 0x00, 0x80, 0x3f,          // 1.0f
        1, 's', 2, 0xc3, 0xa9,
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(FileBytes("layout"), expected);
    EXPECT_TRUE(log.Has(LogLevel::Info, {"layout.kvs"}));

    KeyValueStore::Clear();
    ASSERT_TRUE(KeyValueStore::Save("empty"));
    // Reuses the length byte and header from the expected bytes above, then adds twelve zero bytes
    // for three counts of 0. An empty store still writes a complete file.
    Bytes empty(expected.begin(), expected.begin() + 1 + static_cast<long>(header.size()));
    empty.insert(empty.end(), 12, 0);
    EXPECT_EQ(FileBytes("empty"), empty);
}

TEST_F(Store, ValuesRoundTripThroughTheFile) {
    const std::string key = "\xc5\xbc\xc3\xb3\xc5\x82w";  // non-ASCII letters
    // An empty string is a stored value and differs from a missing key: after the reload HasKey
    // must be true, and GetString must return "" instead of the default it was given.
    KeyValueStore::SetString(key, "");
    KeyValueStore::SetString("long", std::string(300, 'x'));  // a two-byte length
    KeyValueStore::SetFloat("speed", -0.1f);
    KeyValueStore::SetInt("count", INT_MIN);
    ASSERT_TRUE(KeyValueStore::Save("round"));
    // Without this Clear the checks below could pass on values left in memory by the setters.
    KeyValueStore::Clear();
    ASSERT_TRUE(KeyValueStore::Load("round"));
    EXPECT_TRUE(KeyValueStore::HasKey(key));
    EXPECT_EQ(KeyValueStore::GetString(key, "default"), "");
    EXPECT_EQ(KeyValueStore::GetString("long"), std::string(300, 'x'));
    EXPECT_EQ(KeyValueStore::GetFloat("speed"), -0.1f);
    EXPECT_EQ(KeyValueStore::GetInt("count"), INT_MIN);
    EXPECT_EQ(KeyValueStore::data().header, KeyValueStore::kHeader);
}

TEST_F(Store, OneKeyMayHoldAllThreeKinds) {
    KeyValueStore::SetInt("k", 1);
    KeyValueStore::SetFloat("k", 2.0f);
    KeyValueStore::SetString("k", "3");
    EXPECT_EQ(KeyValueStore::GetInt("k"), 1);
    EXPECT_EQ(KeyValueStore::GetFloat("k"), 2.0f);
    // One call removes the key from all three kinds, so HasKey turns false and the getters return
    // their defaults again.
    KeyValueStore::DeleteKey("k");
    EXPECT_FALSE(KeyValueStore::HasKey("k"));
    EXPECT_EQ(KeyValueStore::GetInt("k", 7), 7);
    EXPECT_EQ(KeyValueStore::GetString("k", "d"), "d");
}

TEST_F(Store, AValueSetBeforeTheFirstReadIsKept) {
    const Bytes stored = StoredFive("old header");
    WriteFile(stored);
    ASSERT_FALSE(KeyValueStore::loaded());
    // Setting a value does not make the store skip its file. The first getter still reads it and
    // lays the stored values under those already set, so both "fresh" and "stored" can be found.
    KeyValueStore::SetInt("fresh", 9);
    EXPECT_EQ(KeyValueStore::GetInt("fresh"), 9);
    EXPECT_EQ(KeyValueStore::GetInt("stored"), 5);
    EXPECT_EQ(KeyValueStore::data().header, "old header");  // not checked
    // An explicit load replaces memory with the file.
    ASSERT_TRUE(KeyValueStore::Load(KeyValueStore::kDefaultStoreName));
    EXPECT_FALSE(KeyValueStore::HasKey("fresh"));
    // Clear touches memory only.
    KeyValueStore::Clear();
    // The set, the getters and the load did not write to the file either, so its bytes are still
    // the ones written at the start.
    EXPECT_EQ(FileBytes(), stored);
}

TEST_F(Store, ASaveBeforeTheFirstReadKeepsTheStoredValues) {
    WriteFile(StoredFive("h"));
    // Nothing has been read yet, so a save that wrote memory alone would erase "stored". The Load
    // after it replaces memory with the file, which makes the last check a check of what was
    // saved.
    ASSERT_TRUE(KeyValueStore::Save(KeyValueStore::kDefaultStoreName));
    ASSERT_TRUE(KeyValueStore::Load(KeyValueStore::kDefaultStoreName));
    EXPECT_EQ(KeyValueStore::GetInt("stored"), 5);
}

TEST_F(Store, StoreNamesThatLeaveTheFolderAreRefused) {
    // The third name goes down one folder and up two, so it ends outside even though it does not
    // begin with "..".
    for (const char* name : {"../../outside", "/tmp/elsewhere", "a/../../b"}) {
        EXPECT_FALSE(KeyValueStore::FilePath(name)) << name;
        EXPECT_FALSE(KeyValueStore::Save(name)) << name;
        EXPECT_FALSE(KeyValueStore::Load(name)) << name;
    }
    EXPECT_TRUE(KeyValueStore::FilePath("settings"));
}

TEST_F(Store, LaterDuplicateRecordsWin) {
    engine::BinaryWriter w;
    w.Write("h");
    w.Write(std::int32_t{2});
    w.Write(std::int32_t{0});
    w.Write(std::int32_t{0});
    w.Write("x");
    w.Write(std::int32_t{1});
    w.Write("x");
    w.Write(std::int32_t{2});
    // Both int records use the key "x", first with 1 and then with 2. The getter loads the file
    // and must return the second value.
    WriteFile(w.bytes());
    EXPECT_EQ(KeyValueStore::GetInt("x"), 2);
}

// A store file the game cannot read at all -- over the read limit, a folder in its place, no
// permission -- stays as it is: the load fails naming it and no save replaces it, until a load
// reads it again.
TEST_F(Store, AFileThatCannotBeReadIsNeverReplaced) {
    ASSERT_TRUE(engine::FileSystem::CreateDirectory(KeyValueStore::folder()));
    const std::string huge = KeyValueStore::FilePath("huge").value();
    WriteFile(StoredFive("h"), "huge");
    // Sparse: past the limit without the disk space.
    std::filesystem::resize_file(huge, engine::FileSystem::kDefaultReadLimit + 1);
    const std::string folder = KeyValueStore::FilePath("folder").value();
    // A directory now stands where the store file would be. The one inside it lets the end of the
    // test show that the contents survived.
    ASSERT_TRUE(engine::FileSystem::CreateDirectory(folder + "/inside"));
    std::vector<std::string> names = {"huge", "folder"};
    if (::geteuid() != 0) {  // permissions do not hold the superuser back
        WriteFile(StoredFive("h"), "locked");
        std::filesystem::permissions(KeyValueStore::FilePath("locked").value(), std::filesystem::perms::none);
        names.push_back("locked");
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = KeyValueStore::FilePath(name).value();
        const engine::Status loaded = KeyValueStore::Load(name);
        EXPECT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(path), std::string::npos) << loaded.error();
        // Gives the save something new to write, so its refusal comes from the failed load and not
        // from a lack of changes.
        KeyValueStore::SetInt("new", 1);
        const engine::Status saved = KeyValueStore::Save(name);
        EXPECT_FALSE(saved);
        EXPECT_NE(saved.error().find(path), std::string::npos) << saved.error();
        // Unlike a malformed file, one that could not be read is not moved aside.
        EXPECT_FALSE(engine::FileSystem::FileExists(path + ".unreadable"));
    }
    EXPECT_EQ(std::filesystem::file_size(huge), engine::FileSystem::kDefaultReadLimit + 1);
    EXPECT_TRUE(engine::FileSystem::DirectoryExists(folder + "/inside"));
    // Readable again, it is read and saved as any store.
    std::filesystem::resize_file(huge, StoredFive("h").size());
    ASSERT_TRUE(KeyValueStore::Load("huge"));
    EXPECT_EQ(KeyValueStore::GetInt("stored"), 5);
    EXPECT_TRUE(KeyValueStore::Save("huge"));
}

TEST_F(Store, TruncatedOrMalformedFilesFailCleanly) {
    KeyValueStore::SetInt("i", 1);
    KeyValueStore::SetFloat("f", 2.0f);
    KeyValueStore::SetString("s", "three");
    ASSERT_TRUE(KeyValueStore::Save("good"));
    const Bytes good = FileBytes("good");
    // Adds up the length byte, the header, twelve bytes of counts, two bytes for the key "i" with
    // its length, and four for the value. From this cut onwards the int record is whole.
    const std::size_t intRecordEnd = 1 + std::string(KeyValueStore::kHeader).size() + 12 + 2 + 4;
    for (std::size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        WriteFile(Bytes(good.begin(), good.begin() + static_cast<long>(n)), "cut");
        const engine::Status s = KeyValueStore::Load("cut");
        EXPECT_FALSE(s);
        EXPECT_NE(s.error().find("cut.kvs"), std::string::npos);
        EXPECT_TRUE(KeyValueStore::loaded());
        // Whatever was read whole before the cut stays.
        EXPECT_EQ(KeyValueStore::GetInt("i", 0), n >= intRecordEnd ? 1 : 0);
        // The string record is the last in the file, so each of these cuts damages it.
        EXPECT_FALSE(KeyValueStore::HasKey("s"));
        // Kept whole under another name, so a save cannot replace it; the error names it.
        const std::string path = KeyValueStore::FilePath("cut").value();
        EXPECT_FALSE(engine::FileSystem::FileExists(path));
        EXPECT_EQ(engine::FileSystem::ReadAllBytes(path + ".unreadable").value().size(), n);
        EXPECT_NE(s.error().find("cut.kvs.unreadable"), std::string::npos) << s.error();
        // Removed so that the next pass cannot mistake this copy for its own.
        ASSERT_TRUE(engine::FileSystem::DeleteFile(path + ".unreadable"));
    }
    // Huge counts in a tiny file, and a negative one, fail without a huge allocation.
    for (const auto& [count, kept] : {std::pair{0x7fffffff, true}, std::pair{-1, false}}) {
        engine::BinaryWriter w;
        w.Write("h");
        w.Write(static_cast<std::int32_t>(count));
        w.Write(std::int32_t{0});
        w.Write(std::int32_t{0});
        w.Write("a");
        w.Write(std::int32_t{1});
        WriteFile(w.bytes(), "huge");
        EXPECT_FALSE(KeyValueStore::Load("huge"));
        // With the count 0x7fffffff the one real record is read before the data runs out, so "a"
        // is kept. With -1 the load fails before any record is read.
        EXPECT_EQ(KeyValueStore::HasKey("a"), kept);
    }
    // A broken default store read by a getter: one error line, the default value, no crash.
    KeyValueStore::Unload();
    WriteFile({0xff, 0xff, 0xff, 0xff, 0xff, 0xff});
    // The loads above logged errors of their own, so the log is emptied to count just the one
    // caused by the getter.
    log.Clear();
    EXPECT_EQ(KeyValueStore::GetInt("i", 4), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(engine::FileSystem::ReadAllBytes(KeyValueStore::FilePath(KeyValueStore::kDefaultStoreName).value() +
                                               ".unreadable")
                  .value(),
              (Bytes{0xff, 0xff, 0xff, 0xff, 0xff, 0xff}));
}

}  // namespace
}  // namespace game
