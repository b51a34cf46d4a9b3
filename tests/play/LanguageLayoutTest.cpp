// Every language's texts fit their boxes: each translated label of the menu, the act's
// interface and its cards, on a desktop screen; and the clock's widest date in its panel.

#include "tests/support/TestGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "game/localisation/TranslateableObject.h"
#include "game/localisation/TranslationStore.h"
#include "game/progression/DayClockText.h"
#include "game/scenes/SceneTransitioner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace bm::test {
namespace {

namespace fs = std::filesystem;

// The fixture holds this ahead of the game, so Init runs before the game boots and Shutdown runs
// after the game is destroyed. A constructor cannot end a test with a gtest assertion, so the
// result is kept in `ok` for SetUp to assert.
struct LayoutRenderer {
    LayoutRenderer() { ok = Renderer::Init({.headless = true, .width = 1280, .height = 720, .assetsDir = BRUSHMONGER_SOURCE_ASSETS}).ok(); }
    ~LayoutRenderer() { Renderer::Shutdown(); }
    bool ok = false;
};

class LanguageLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer.ok);
        ASSERT_TRUE(game.booted()) << game.bootError();
    }
    // Requests the scene, then steps the game until the load is over. The loop is bounded, so a
    // load that never finishes gives false instead of a hang.
    bool Reach(const std::string& scene) {
        if (!game.LoadScene(scene)) return false;
        for (int i = 0; i < 1200; ++i) {
            Scene* s = SceneManager::GetActiveScene();
            // The name alone is not enough: the scene can already be active while the
            // transitioner's routine is still running.
            if (s && s->name() == scene && !SceneTransitioner::loadRoutine().IsRunning()) return true;
            game.Step();
        }
        return false;
    }
    // Whether a line of `t`, laid out in `box`, ends inside a word (a break not after a space
    // and not beside a CJK character).
    static bool SplitsAWord(Text& t, glm::vec2 box) {
        // Lays the text out with the label's own settings and looks at the two characters around
        // each line start. "Settings" broken as "Settin" and "gs" has 'n' before and 'g' after, so
        // it counts as split. "Main " followed by "Menu" has a space before, so it does not.
        TextGenerator gen;
        if (!gen.Populate(t.text, t.GetSettings(box))) return false;
        const std::vector<StyledChar> chars = RichText::Parse(t.text, t.richText);
        // U+2E80 is where the CJK blocks begin. Such scripts may break between any two characters,
        // so a break touching one is accepted. Everything above that point counts as wide too.
        const auto wide = [](char32_t c) { return c >= 0x2E80; };
        for (const TextLine& line : gen.lines()) {
            const size_t at = line.firstChar;
            // The first line has no character before it, and a last line that starts at the end of
            // the text has none after it. Either would index outside `chars`.
            if (at == 0 || at >= chars.size()) continue;
            const char32_t before = chars[at - 1].codepoint, after = chars[at].codepoint;
            if (before != U' ' && before != U'\n' && !wide(before) && !wide(after)) return true;
        }
        return false;
    }
    // The labels of the loaded scenes whose text does not fit, in the loaded language.
    static void ExpectLabelsFit(const std::string& language) {
        // Inactive objects are visited too, so panels that are closed at the moment are measured
        // as well. EXPECT is used throughout, so one run reports every label that does not fit.
        World::VisitAll(true, [&](GameObject* go) {
            Text* t = go->GetComponent<Text>();
            auto* rect = dynamic_cast<RectTransform*>(go->transform());
            // Only labels that translate themselves are measured; texts written by code are
            // covered by the other tests here or not at all.
            if (!t || !rect || !go->GetComponent<TranslateableUIText>() || t->text.empty()) return;
            const glm::vec2 box = rect->size();
            if (t->horizontalOverflow == HorizontalWrapMode::Wrap) {
                // A wrapping label has a fixed width, so the height it needs at that width is what
                // can overflow. One unit of slack absorbs rounding.
                const float h = t->GetPreferredHeight(box.x);
                EXPECT_LE(h, box.y + 1.0f) << language << ": " << go->GetPath() << " \"" << t->text << "\" needs " << h << " of " << box.y;
                EXPECT_FALSE(SplitsAWord(*t, box)) << language << ": " << go->GetPath() << " \"" << t->text << "\" breaks inside a word";
            } else {
                // Without wrapping the text stays as wide as it is, so the width is compared
                // instead.
                const float w = t->preferredWidth();
                EXPECT_LE(w, box.x + 1.0f) << language << ": " << go->GetPath() << " \"" << t->text << "\" needs " << w << " of " << box.x;
            }
        });
    }

    // Keep the renderer above the game: members are built in this order and destroyed in reverse.
    LayoutRenderer renderer;
    TestGame game{{.startScene = "boot"}};
};

TEST_F(LanguageLayout, EveryLanguagesLabelsFitTheirBoxes) {
    TranslationStore* store = TranslationStore::Instance();
    ASSERT_NE(store, nullptr);
    for (const char* scene : {"main", "Act1.1"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(Reach(scene));
        for (const Translation& language : store->translations) {
            ASSERT_TRUE(store->LoadTranslation(language.key));
            game.Step();
            ExpectLabelsFit(language.key);
        }
        // Each scene is loaded in English, whatever language the loop ended on.
        ASSERT_TRUE(store->LoadTranslation("en-gb"));
    }
}

TEST_F(LanguageLayout, TheClocksWidestDateFitsItsPanel) {
    ASSERT_TRUE(Reach("Act1.1"));
    GameObject* clock = nullptr;
    World::VisitAll(false, [&](GameObject* go) {
        if (!clock && go->GetComponent<DayClockText>()) clock = go;
    });
    ASSERT_NE(clock, nullptr);
    Text* text = clock->GetComponent<Text>();
    const glm::vec2 box = static_cast<RectTransform*>(clock->transform())->size();
    TranslationStore* store = TranslationStore::Instance();
    for (const Translation& language : store->translations) {
        ASSERT_TRUE(store->LoadTranslation(language.key));
        // Looks up through the store on each call, so it reads the language loaded last.
        const auto lookup = [store](std::string_view key) { return (*store)[key]; };
        std::string widest, tallest;
        float widestWidth = 0.0f, tallestHeight = 0.0f;
        for (int day = 0; day < 366; ++day) {
            // 23 * 60 + 59 is 1439 minutes, the last minute of the same day, so the hour has two
            // digits. 2007 has 365 days, so the last of the 366 rounds lands on 1 January 2008.
            const std::string shown = DayClockText::Format(DateTime::FromDate(2007, 1, 1)->AddDays(day).AddMinutes(23 * 60 + 59), lookup);
            text->text = shown;
            // The widest and the tallest text are tracked apart, because a shorter date can wrap
            // onto more lines than a longer one.
            if (const float w = text->preferredWidth(); w > widestWidth) {
                widestWidth = w;
                widest = shown;
            }
            if (const float h = text->GetPreferredHeight(box.x); h > tallestHeight) {
                tallestHeight = h;
                tallest = shown;
            }
        }
        EXPECT_LE(widestWidth, box.x) << language.key << ": \"" << widest << "\"";
        EXPECT_LE(tallestHeight, box.y) << language.key << ": \"" << tallest << "\"";
    }
    ASSERT_TRUE(store->LoadTranslation("en-gb"));
}

// The customers' lines of every language fit where they are shown: the buy lines in the bid
// card's text, every other line in a speech bubble.
TEST_F(LanguageLayout, EveryCustomersLinesFitTheirBubbles) {
    ASSERT_TRUE(Reach("Act1.1"));
    auto textAt = [](const char* path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->GetComponent<Text>() : nullptr;
    };
    Text* bubble = textAt("UI/Card Feed/Speech Bubble Template/Bubble/Words");
    Text* bid = textAt("UI/Card Feed/Bid Template/Bubble/ExpansionBox/Content");
    ASSERT_TRUE(bubble && bid);
    const fs::path root = fs::path(BRUSHMONGER_SOURCE_ASSETS) / "resources/CES_scriptables";
    for (const Translation& language : TranslationStore::Instance()->translations) {
        for (const auto& entry : fs::directory_iterator(root / language.key)) {
            std::ifstream in(entry.path());
            // With exceptions off, a file that is not valid JSON gives a discarded value, which is
            // not an object and is skipped below.
            const nlohmann::json asset = nlohmann::json::parse(in, nullptr, false);
            if (!asset.is_object() || asset.contains("dialogue")) continue; // a critic's letter, not a customer
            for (const auto& [field, lines] : asset.items()) {
                if (!lines.is_array()) continue;
                // Both texts belong to the feed's templates, so the boxes measured are the
                // templates' own.
                Text* shown = field == "buyLines" ? bid : bubble;
                const glm::vec2 box = static_cast<RectTransform*>(shown->transform())->size();
                for (const auto& line : lines) {
                    shown->text = line.get<std::string>();
                    const float h = shown->GetPreferredHeight(box.x);
                    EXPECT_LE(h, box.y) << language.key << "/" << entry.path().stem().string() << "." << field << ": \"" << shown->text
                                        << "\" needs " << h << " of " << box.y;
                }
            }
        }
    }
}

} // namespace
} // namespace bm::test
