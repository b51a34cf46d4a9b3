// The language files against the game: every language the store lists holds exactly the keys
// the scenes, templates and code use, the English file holds the data's texts, and a
// translation is really one (its texts differ from English; a CJK one is in its script).
// The checks themselves are tried on small texts of our own.
#include "engine/data/FileUtil.h"
#include "engine/data/JsonText.h"
#include "engine/data/Paths.h"
#include "engine/runtime/Engine.h"
#include "game/localisation/LanguageFileCheck.h"
#include "game/localisation/LanguageFileEntries.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderTestContext.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

namespace bm::test {
namespace {

// Puts each key on its own indented line under the failure message; an empty list gives an empty
// string.
std::string Joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& k : keys) out += "\n  " + k;
    return out;
}

class LanguageFilesTest : public RenderTest {
protected:
    // The engine starts after the render context is set up, and TearDown goes the other way round,
    // so the engine is shut down while that context still exists.
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(InitEngineOnSourceAssets(dir_).ok());
    }
    void TearDown() override {
        Engine::Shutdown();
        RenderTest::TearDown();
    }
    // As a member it is destroyed after TearDown, so the folder outlives the engine that was
    // started with it.
    TempDir dir_;
};

TEST_F(LanguageFilesTest, EveryListedLanguageHoldsExactlyTheKeysTheGameUses) {
    auto collected = CollectGameEntries();
    ASSERT_TRUE(collected.ok()) << collected.message();
    // The set joins the keys named in code with those collected from the game's data; a key found
    // in both counts once.
    std::set<std::string> used = CodeTextKeys::All();
    for (const auto& [key, text] : *collected) used.insert(key);
    // If collecting added nothing new, the comparisons below would cover the code's keys alone, so
    // the test stops here.
    ASSERT_GT(used.size(), CodeTextKeys::All().size());

    auto store = ReadTextFile(Paths::AssetsPath() + "/resources/Singleton/TranslationStore.json");
    ASSERT_TRUE(store.ok());
    auto doc = ParseJsonText(*store);
    ASSERT_TRUE(doc.ok());
    const nlohmann::json& languages = (*doc)["components"][0]["translations"];
    ASSERT_FALSE(languages.empty());

    std::string primary;
    // The first language flagged primary wins, and an entry without the flag counts as not
    // primary.
    for (const auto& l : languages)
        if (l.value("primary", false) && primary.empty()) primary = l["key"].get<std::string>();
    ASSERT_FALSE(primary.empty());
    auto english = LanguageFileCheck::Load(primary);
    ASSERT_TRUE(english.ok()) << english.message();
    // The English file is the data's texts as the tool writes them.
    for (const auto& [key, text] : *collected) {
        auto it = english->find(key);
        // A key absent from the English file is passed over here because the comparison in the
        // loop below reports it as missing.
        if (it != english->end()) {
            EXPECT_EQ(it->second, text) << key << ": run brushmonger translations";
        }
    }

    for (const auto& l : languages) {
        const std::string key = l["key"].get<std::string>();
        SCOPED_TRACE(key);
        auto file = LanguageFileCheck::Load(key);
        ASSERT_TRUE(file.ok()) << file.message();
        const auto difference = LanguageFileCheck::Compare(used, *file);
        EXPECT_TRUE(difference.missing.empty()) << "missing:" << Joined(difference.missing);
        EXPECT_TRUE(difference.unused.empty()) << "no longer used:" << Joined(difference.unused);
        // The primary language would score 0 against itself, so the two translation checks are for
        // the others only.
        if (key == primary) continue;
        // Strictly more than half of the texts must differ from English, which catches a copied
        // file but allows names and bare placeholders to stay equal.
        EXPECT_GT(LanguageFileCheck::ShareChanged(*file, *english), 0.5);
        // At least nine tenths of the texts that count must use the language's own script.
        if (LanguageFileCheck::IsCjk(key)) {
            EXPECT_GE(LanguageFileCheck::ShareInScript(*file, key), 0.9);
        }
    }
}

// The shipped English file is what `brushmonger translations` writes from the data, byte for byte.
TEST(TranslationsCommandTest, WritesTheShippedEnglishFileAndRefusesUnknownOptions) {
    TempDir dir;
    const std::string out = (dir.path() / "en-gb.xml").string();
    // The single quotes keep a path with spaces together as one word for the shell.
    const std::string exe = std::string("'") + BRUSHMONGER_EXECUTABLE + "' translations";
    auto exitCode = [](const std::string& cmd) {
        // std::system returns a wait status, not the exit code, so it has to be unpacked. A
        // command that did not exit normally yields -1, which matches none of the expected codes.
        const int status = std::system((cmd + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(exitCode(exe + " --out '" + out + "'"), 0);
    auto written = ReadTextFile(out);
    auto shipped = ReadTextFile(std::string(BRUSHMONGER_SOURCE_ASSETS) + "/resources/Translation/en-gb.xml");
    ASSERT_TRUE(written.ok() && shipped.ok());
    EXPECT_EQ(*written, *shipped) << "run: brushmonger translations --out assets/resources/Translation/en-gb.xml";
    // An unknown option and an assets folder that does not exist both end with exit code 2.
    EXPECT_EQ(exitCode(exe + " --frobnicate"), 2);
    EXPECT_EQ(exitCode(exe + " --assets '" + dir.path().string() + "/none'"), 2);
}

TEST(LanguageFileCheckTest, MissingAndUnusedKeys) {
    // The comparison works in both directions: "a" is used but not in the file, "old" is in the
    // file but not used, and the shared "b" and "c" are reported in neither list.
    const auto d = LanguageFileCheck::Compare({"a", "b", "c"}, {{"b", "B"}, {"c", "C"}, {"old", "Old"}});
    EXPECT_EQ(d.missing, std::vector<std::string>{"a"});
    EXPECT_EQ(d.unused, std::vector<std::string>{"old"});
}

TEST(LanguageFileCheckTest, ShareOfTextsThatDifferFromEnglish) {
    // Only keys in the translation count. Here "title" and "rent" differ and "clock" is equal,
    // giving 2 of 3, while "only.en" does not enter the total.
    const LanguageTexts english{{"title", "Economy"}, {"rent", "Rent"}, {"clock", "{day} {month}"}, {"only.en", "x"}};
    EXPECT_DOUBLE_EQ(LanguageFileCheck::ShareChanged({{"title", "Wirtschaft"}, {"rent", "Miete"}, {"clock", "{day} {month}"}}, english),
                     2.0 / 3.0);
    EXPECT_DOUBLE_EQ(LanguageFileCheck::ShareChanged({{"title", "Economy"}, {"rent", "Rent"}}, english), 0.0);
    // With no texts to compare the share is 1, so an empty file does not lead to a division by
    // zero.
    EXPECT_DOUBLE_EQ(LanguageFileCheck::ShareChanged({}, english), 1.0);
}

TEST(LanguageFileCheckTest, CjkTextsAreInTheirScript) {
    struct Case {
        const char* language;
        LanguageTexts texts;
        double share;
    };
    // In the first case "d" has only digits and drops out; of the other four, only "Economy" is
    // outside the script, hence 3/4. Hiragana does not count for Chinese, nor Han for Korean, so
    // those give 1/2. When nothing is left to count the share is 1.
    const Case cases[] = {
        // kana or Han count for Japanese; placeholders, tags and numbers count for nothing
        {"ja-jp", {{"a", "経済"}, {"b", "[b]ひらがな[/b]"}, {"c", "{year}年"}, {"d", "12:00"}, {"e", "Economy"}}, 3.0 / 4.0},
        {"zh", {{"a", "经济"}, {"b", "ひらがな"}}, 0.5},
        {"ko", {{"a", "경제"}, {"b", "経済"}}, 0.5},
        {"zh", {{"a", "{weekday} {day}"}}, 1.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(LanguageFileCheck::ShareInScript(c.texts, c.language), c.share) << c.language;
    // A bare language code is recognised as well as one with a region.
    for (const char* key : {"ja-jp", "ja", "zh", "zh-tw", "ko"}) EXPECT_TRUE(LanguageFileCheck::IsCjk(key)) << key;
    for (const char* key : {"en-gb", "de-de", "pi-to", "zazevu"}) EXPECT_FALSE(LanguageFileCheck::IsCjk(key)) << key;
}

} // namespace
} // namespace bm::test
