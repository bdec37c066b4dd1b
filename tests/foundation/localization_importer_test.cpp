/*
 * Tests the import of translated texts from CSV files into text objects, by writing small files
 * and then comparing the objects' texts and the importer's language list. A table carries several
 * languages in side-by-side columns and rebuilds its targets' texts. A language file carries one
 * language and sets one index in each target. Entries link a file name to its target objects, and
 * their last flag says whether the file may define languages. An index of 0 doubles as "none" for
 * language files, which explains several of the results expected here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/localization_importer.h"
#include "tests/foundation/text_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

class Importer : public testing::TextFixture {
protected:
    // The three objects are looked up in the files by these keys. No file in these tests has a row
    // for "absent", so it stands for a target whose key is not found.
    Importer() {
        hello = Text("hello");
        bye = Text("bye");
        absent = Text("absent");
    }

    std::string File(const std::string& name, const std::string& content) { return tmp.Write("tables/" + name, content); }

    // A language file for one language: its name on line 1, texts from line 2.
    std::string LanguageFile(const std::string& name, const std::string& language, const std::string& hi,
                             const std::string& ciao) {
        // The language name sits in the third column of the second line, above the texts. The
        // column between key and text holds the source wording.
        return File(name, "key,source,text\n,," + language + "\nhello,Hello," + hi + "\nbye,Bye," + ciao + "\n");
    }

    LocalizationImporter imp;
    std::shared_ptr<TextObject> hello, bye, absent;
};

TEST_F(Importer, TableFillsEveryLanguageInColumnOrder) {
    // The first line gives the language indexes 0 to 2, the second their names, and the rows
    // follow. "stray" belongs to no target and is passed over, and the second "hello" row must not
    // replace the first.
    const std::string path = File("all.csv",
                                  "key,note,0,1,2\n"
                                  ",,English,Polski,Deutsch\n"
                                  "hello,greeting,Hello,Cze\xc5\x9b\xc4\x87,Hallo\n"
                                  "stray,,x,y,z\n"
                                  "hello,again,H2,H2,H2\n"
                                  "bye,,Bye,Pa,Tsch\xc3\xbcss\n");
    imp.entries = {ImportEntry{"all.csv", {hello, bye, absent}, true}};
    imp.ImportTable(path);
    EXPECT_EQ(hello->texts, (Strings{"Hello", "Cze\xc5\x9b\xc4\x87", "Hallo"}));  // the first line of a key only
    EXPECT_EQ(bye->texts, (Strings{"Bye", "Pa", "Tsch\xc3\xbc" "ss"}));
    EXPECT_TRUE(absent->texts.empty());
    EXPECT_EQ(imp.GetLanguageNames(), (Strings{"English", "Polski", "Deutsch"}));
    // Counts objects and not rows: "hello" has two rows but adds one, and "absent" adds nothing.
    EXPECT_EQ(imp.foundCount, 2);
    // The spare column's empty header costs each found object one warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Has(LogLevel::Info, {"absent"}));
}

TEST_F(Importer, TableImportClearsTargetsAndSkipsUnknownFileNames) {
    hello->texts = {"old", "alt"};
    const std::string path = File("t.csv", "k,n,0\n,,English\nhello,,New\n");
    imp.entries = {ImportEntry{"other.csv", {hello}, false}};
    // The only entry names another file, so this import must leave the old texts alone. Clearing
    // happens just for targets of a matching entry.
    imp.ImportTable(path);
    EXPECT_EQ(hello->texts, (Strings{"old", "alt"}));
    imp.entries.push_back(ImportEntry{"t.csv", {hello}, false});
    imp.ImportTable(path);
    // The old list had two texts and the table has one language, so "alt" must go as well and not
    // linger at index 1.
    EXPECT_EQ(hello->texts, (Strings{"New"}));
    EXPECT_TRUE(imp.languages.empty());  // not a defining entry
}

TEST_F(Importer, MissingTableFileChangesNothing) {
    hello->texts = {"keep"};
    imp.entries = {ImportEntry{"gone.csv", {hello}, true}};
    imp.languages = {{0, "English"}};
    imp.ImportTable(tmp.str() + "/tables/gone.csv");
    // The targets are not cleared when the file cannot be read, so a wrong path costs no texts.
    EXPECT_EQ(hello->texts, (Strings{"keep"}));
    EXPECT_EQ(imp.languages.size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"gone.csv"}));
}

TEST_F(Importer, DefiningLanguageFileAppendsTheNextLanguage) {
    imp.languages = {{0, "English"}, {1, "Polski"}, {2, "Deutsch"}};
    hello->texts = {"Hello", "Czesc", "Hallo"};
    // The literal is split because "a" is a hex digit: joined, the escape would swallow it and no
    // longer mean the byte 0xa7.
    const std::string path = LanguageFile("xx_texts.csv", "Fran\xc3\xa7" "ais", "Bonjour", "Salut");
    imp.entries = {ImportEntry{"texts.csv", {hello, bye}, true}};
    // The new language takes index 3, the next after 0 to 2, and the running index of 1 passed in
    // is not used.
    EXPECT_EQ(imp.ImportLanguageFile(path, "xx_", 1), 3);
    EXPECT_EQ(imp.languages.back().index, 3);
    EXPECT_EQ(hello->texts, (Strings{"Hello", "Czesc", "Hallo", "Bonjour"}));
    EXPECT_EQ(bye->texts, (Strings{"", "", "", "Salut"}));  // set at its index; the others stay empty

    // Importing it again in the same run changes nothing.
    EXPECT_EQ(imp.ImportLanguageFile(path, "xx_", 3), 3);
    // The language is found by its name the second time, so no fifth record is added and the text
    // is set again at index 3.
    EXPECT_EQ(imp.languages.size(), 4u);
    EXPECT_EQ(hello->texts.size(), 4u);
}

TEST_F(Importer, LanguageIndexZeroMeansNone) {
    const std::string plain = LanguageFile("pl_texts.csv", "Polski", "Czesc", "Pa");
    // Not defining, running index 0: nothing to import at.
    imp.entries = {ImportEntry{"texts.csv", {hello}, false}};
    EXPECT_EQ(imp.ImportLanguageFile(plain, "pl_", 0), 0);
    EXPECT_TRUE(hello->texts.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Not defining, running index 2.
    EXPECT_EQ(imp.ImportLanguageFile(plain, "pl_", 2), 0);
    // The text goes to index 2 with empty texts before it, although the call returned 0. The
    // return value does not tell whether texts were imported.
    EXPECT_EQ(hello->texts, (Strings{"", "", "Czesc"}));

    // Defining into an empty list: the record gets 0, the texts the running index.
    hello->texts = {"Hello"};
    imp.entries = {ImportEntry{"texts.csv", {hello}, true}};
    // The file is named with "pl_" but the prefix given is "de_". It still matches because both
    // are three characters long.
    EXPECT_EQ(imp.ImportLanguageFile(plain, "de_", 1), 0);
    ASSERT_EQ(imp.languages.size(), 1u);
    EXPECT_EQ(imp.languages[0].index, 0);
    EXPECT_EQ(hello->texts, (Strings{"Hello", "Czesc"}));
    // ... and with running index 0 it imports nothing and logs an error.
    imp.languages.clear();
    log.Clear();
    EXPECT_EQ(imp.ImportLanguageFile(plain, "de_", 0), 0);
    EXPECT_EQ(hello->texts, (Strings{"Hello", "Czesc"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(Importer, AKnownLanguageOfIndexZeroNeverTakesAnotherLanguagesTexts) {
    imp.languages = {{0, "English"}, {1, "Polski"}};
    hello->texts = {"Hello", "Czesc"};
    const std::string english = LanguageFile("en_texts.csv", "English", "Hi there", "So long");
    imp.entries = {ImportEntry{"texts.csv", {hello}, true}};
    // English is known at index 0, which reads as "none". Falling back to the running index 1
    // would write "Hi there" over the Polish text, so the import is skipped with a warning.
    EXPECT_EQ(imp.ImportLanguageFile(english, "en_", 1), 0);
    EXPECT_EQ(hello->texts, (Strings{"Hello", "Czesc"})) << "the Polish text is kept";
    EXPECT_EQ(imp.languages.size(), 2u);
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"en_texts.csv", "index 0"}));
}

TEST_F(Importer, FileNamesMatchAfterThePrefixLength) {
    const std::string path = LanguageFile("ab12_texts.csv", "Polski", "Czesc", "Pa");
    imp.entries = {ImportEntry{"texts.csv", {hello}, false}};
    // Only the length of the prefix counts. "ab12_" has five characters, so "12345" leaves
    // "texts.csv" and matches. One or four characters leave too much, and the last prefix is
    // longer than the whole file name.
    const std::vector<std::pair<std::string, int>> prefixes = {{"12345", 1}, {"x", 0}, {"qqqq", 0}, {"a-much-longer-prefix", 0}};
    for (const auto& [prefix, imported] : prefixes) {
        hello->texts = {"Hello"};
        imp.ImportLanguageFile(path, prefix, 1);
        // An import at index 1 adds a second text after "Hello", so the size is 2 for a match and
        // 1 otherwise.
        EXPECT_EQ(hello->texts.size(), 1u + static_cast<std::size_t>(imported)) << prefix;
    }
    log.Clear();
    EXPECT_EQ(imp.ImportLanguageFile(tmp.str() + "/tables/none.csv", "", 1), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"none.csv"}));
}

TEST_F(Importer, NarrowOrBrokenLanguageFilesNeverCrashOrBlankTexts) {
    imp.entries = {ImportEntry{"texts.csv", {hello}, true}};
    imp.languages = {{0, "English"}};
    hello->texts = {"Hello"};
    EXPECT_EQ(imp.ImportLanguageFile(File("texts.csv", "a,b\n,\nhello,x\n"), "", 1), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"three columns"}));
    EXPECT_EQ(hello->texts, (Strings{"Hello"}));
    EXPECT_EQ(imp.languages.size(), 1u);

    // A good file cut at every length: the key's text is what the cut file holds of it, and the
    // object never reads blank (a cell cut away reads as not translated).
    const std::string good = "key,src,t\n,,Polski\nhello,Hello,Czesc\n";
    const std::size_t keyEnd = good.find("hello") + 5;
    const std::size_t textStart = good.find("Czesc");
    // Makes GetText read index 1, the one being imported, so that an empty text there shows the
    // fallback to index 0.
    language->currentInt = 1;
    for (std::size_t n = 0; n <= good.size(); ++n) {
        // A cut inside the language name would define a language of that shortened name, so the
        // list is reset for each length.
        imp.languages = {{0, "English"}};
        hello->texts = {"Hello"};
        imp.ImportLanguageFile(File("texts.csv", good.substr(0, n)), "", 1);
        // The part of "Czesc" that survives the cut, limited to five characters so that the final
        // newline is left out. A cut two characters into the word gives "Cz".
        const std::string held = n <= textStart ? "" : good.substr(textStart, std::min(n, textStart + 5) - textStart);
        // Before keyEnd the key is incomplete and nothing is set. Between there and the text the
        // row is found but its cell is missing, so an empty text is stored at index 1.
        EXPECT_EQ(hello->texts, n < keyEnd ? Strings({"Hello"}) : Strings({"Hello", held})) << n;
        EXPECT_EQ(hello->GetText(), held.empty() ? "Hello" : held) << n;
    }

    // Garbage, as a language file and as a table: an error naming the file, and the texts and
    // languages held before stay.
    std::string garbage;
    // The multiplier is odd, so each run of 256 steps produces every byte value once, including
    // quotes, commas, newlines and zero bytes. The data is the same in each run of the test.
    for (int i = 0; i < 2048; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
    const Strings before = hello->texts;
    const std::vector<LanguageRecord> languagesBefore = imp.languages;
    log.Clear();
    EXPECT_EQ(imp.ImportLanguageFile(File("texts.csv", garbage), "", 1), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"texts.csv", "three columns"}));
    // The entry is renamed to match the table file. Otherwise the import would be skipped for its
    // name and the garbage never examined.
    imp.entries[0].fileName = "all.csv";
    imp.ImportTable(File("all.csv", garbage));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"all.csv", "language index"}));
    EXPECT_EQ(hello->texts, before);
    ASSERT_EQ(imp.languages.size(), languagesBefore.size());
    EXPECT_EQ(imp.languages.back().name, languagesBefore.back().name);
}

}  // namespace
}  // namespace game
