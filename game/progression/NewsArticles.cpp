/*
 * Keeps a queue of shuffled articles and lets the day cycle draw from it. Start fills the queue,
 * subscribes to language changes and registers a date event, which in turn registers the daily
 * one; from then on the clock drives ShowNextArticle. The authored list, content, is copied from
 * and never consumed, so Shuffle can refill the queue whenever it runs dry.
 */
#include "game/progression/NewsArticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Sprite.h"
#include "game/localisation/TranslationStore.h"
#include "game/progression/DayCycle.h"
#include "game/progression/HintCard.h"

#include <algorithm>
#include <utility>

namespace bm {

// Each article draws a uniform key; the queue holds them in key order.
void NewsArticles::Shuffle() {
    // Sorts pairs of key and index rather than the strings. Keys 0.7, 0.2, 0.5 for articles 0, 1,
    // 2 give the order 1, 2, 0.
    std::vector<std::pair<float, size_t>> keyed;
    keyed.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i) keyed.emplace_back(Random::Value(), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    randomizedContent.clear();
    for (const auto& [key, index] : keyed) randomizedContent.push_back(content[index]);
}

void NewsArticles::Start() {
    Shuffle();
    if (TranslationStore* store = TranslationStore::Instance())
        languageListener_ = store->onLanguageChanged.Add([this, store] {
            // Rewrites the waiting articles in place, so their order survives; one for which
            // FollowChange returns nothing keeps its text.
            for (std::string& article : randomizedContent)
                if (std::optional<std::string> followed = store->FollowChange(article)) article = std::move(*followed);
        }, this);
    DayCycle* day = DayCycle::instance();
    if (!day) day = FindObjectOfType<DayCycle>();
    if (!day) {
        Log::Error("NewsArticles: the scene has no day cycle; no news");
        return;
    }
    // Must precede the call to today() below, which needs a day cycle that is set up.
    day->EnsureInitialized();
    // The callbacks hold references they can test instead of raw pointers, because the day cycle
    // may call them after this object is gone.
    Ref<NewsArticles> self(this);
    Ref<DayCycle> clock(day);
    // Registering the daily event inside tomorrow's date event keeps the first day free of news.
    day->AddDateEvent([self, clock](const DayCycleEvent::Context&) {
        if (!self || !clock) return;
        clock->AddScheduledDailyEvent([self](const DayCycleEvent::Context&) {
            if (self) self->ShowNextArticle();
        }, TimeSpan::FromHoursMinutes(6, 0));
    }, day->today().AddDays(1));
}

void NewsArticles::OnDestroy() {
    // An id of 0 means that Start found no store and nothing was subscribed.
    if (TranslationStore* store = TranslationStore::Instance(); store && languageListener_)
        store->onLanguageChanged.Remove(languageListener_);
}

void NewsArticles::ShowNextArticle() {
    if (randomizedContent.empty()) Shuffle();
    // Still empty after a shuffle means that content has no articles.
    if (randomizedContent.empty()) return;
    // Moved out before the pop, which destroys the queue's element.
    std::string article = std::move(randomizedContent.front());
    randomizedContent.pop_front();
    HintCard::ShowTimed(title, article, CardSeconds, image);
}

BM_REGISTER_COMPONENT(NewsArticles, Behaviour) {
    t.Field("title", &NewsArticles::title, TranslateableAttribute{});
    t.Field("content", &NewsArticles::content, TranslateableAttribute{});
    t.Field("image", &NewsArticles::image);
}

} // namespace bm
