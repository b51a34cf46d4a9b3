#pragma once
// NewsArticles: the daily news of an act. From the second in-game day on, every day at 06:00
// it shows the next article as a card (22 s). The articles come in a shuffled order and none
// repeats until all have been shown; then a new shuffle begins. The articles still to show
// follow a change of language.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace bm {

struct Sprite;

class NewsArticles : public Behaviour {
public:
    static constexpr float CardSeconds = 22.0f;

    // --- editor fields -----------------------------------------------------------------------
    std::string title;                // card header
    std::vector<std::string> content; // the articles
    std::shared_ptr<Sprite> image;

    // --- state -------------------------------------------------------------------------------
    std::deque<std::string> randomizedContent; // still to show, in shuffled order

    // Shuffles `content` into randomizedContent; then, at midnight of the next in-game day,
    // schedules the daily 06:00 article.
    void Start() override;
    void OnDestroy() override;
    // The next article as a card; an empty queue is shuffled anew first. Nothing without articles.
    void ShowNextArticle();

private:
    void Shuffle();

    ListenerId languageListener_ = 0;
};

} // namespace bm
