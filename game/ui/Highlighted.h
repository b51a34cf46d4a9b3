#pragma once
// Highlighted: a marker on a newly unlocked toggle. Highlight() shows highlightImage until the
// toggle on the same object first changes its value; a highlight asked for before the marker's
// first frame (its panel still closed) stays.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace bm {

class Image;

class Highlighted : public Behaviour {
public:
    Ref<Image> highlightImage;

    void Highlight();
    void UnHighlight();
    bool isHighlighted() const;

    void Start() override;

private:
    ListenerId listener_ = 0;
    bool requested_ = false;
};

} // namespace bm
