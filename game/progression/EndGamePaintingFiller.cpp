/*
 * Hangs the player's sold paintings on the scene's wall slots in random order, until either runs
 * out. Slots left bare are then locked, which keeps ending visitors from choosing them, as they
 * look only for unlocked ones.
 */
#include "game/progression/EndGamePaintingFiller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/RenderFieldCodecs.h"
#include "game/agents/InteractablePainting.h"
#include "game/painting/Painting.h"
#include "game/state/Player.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace bm {

BM_REGISTER_COMPONENT(EndGamePaintingFiller, Behaviour) {
    t.Field("paintingMesh", &EndGamePaintingFiller::paintingMesh);
    t.Field("paintingMaterial", &EndGamePaintingFiller::paintingMaterial);
}

void EndGamePaintingFiller::Start() {
    std::vector<InteractablePainting*> slots = FindObjectsOfType<InteractablePainting>();
    std::vector<SerializedHistoricalPainting> sold;
    if (Player* player = Player::Instance()) sold = player->GetHistoricalPaintings();
    // A random order: each sold painting draws a key, the lowest key goes first.
    std::vector<std::pair<float, size_t>> order;
    order.reserve(sold.size());
    for (size_t i = 0; i < sold.size(); ++i) order.emplace_back(Random::Value(), i);
    // Only the keys are compared, so equal keys keep the order of sale records.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    if (!paintingMesh || !paintingMaterial) {
        if (!sold.empty()) Log::Error("EndGamePaintingFiller on {}: no painting mesh or material; the walls stay empty", gameObject()->name);
        // Emptying the order skips the hanging but still lets the loop at the end lock the bare
        // slots.
        order.clear();
    }
    size_t next = 0;
    for (const auto& [key, index] : order) {
        if (next >= slots.size()) break;
        const SerializedHistoricalPainting& record = sold[index];
        std::shared_ptr<Texture2D> texture = record.GetTexture();
        if (!texture) {
            Log::Warning("A sold painting (\"{}\") could not be decoded: not hung", record.score.name);
            continue;
        }
        Log::Info("Adding {}", record.score.name);
        Painting* painting = Painting::Create(paintingMesh, *paintingMaterial, texture, record.score);
        painting->isPortrait = !record.isLandscape;
        // A slot is used up only once a texture has been decoded, so a failed painting leaves no
        // gap: with 3 slots and 5 paintings, one failure among the first three brings in the
        // fourth.
        InteractablePainting* slot = slots[next++];
        slot->GetContainer().PutPainting(painting);
        slot->UpdateFrame(painting);
    }
    // Slots that already held a painting before this ran are left unlocked here.
    for (InteractablePainting* slot : slots)
        if (!slot->GetContainer().hasPainting()) slot->isLocked = true;
}

} // namespace bm
