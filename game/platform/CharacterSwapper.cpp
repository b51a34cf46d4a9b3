/*
 * Switches renderers between avatar models by comparing activeAvatar with the avatar reported,
 * first from the saved choice in Start and later from the selection's event. The model objects
 * themselves stay active; only their renderers change. UpdateModel also asks the translation store
 * for a guest's language.
 */
#include "game/platform/CharacterSwapper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "game/localisation/TranslationStore.h"
#include "game/platform/CharacterLanguages.h"

namespace bm {

BM_REGISTER_COMPONENT(CharacterSwapper, Behaviour) {
    t.Field("models", &CharacterSwapper::models);
    t.Field("activeAvatar", &CharacterSwapper::activeAvatar);
}

void CharacterSwapper::ShowRenderers(GameObject* model, bool shown) {
    if (!model) return;
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(shown);
}

GameObject* CharacterSwapper::Model(AvatarSelection::Avatar avatar) const {
    // A negative avatar becomes a huge size_t, so one comparison rejects it together with values
    // past the end: with three models, both -1 and 3 give null.
    const auto i = static_cast<size_t>(avatar);
    return i < models.size() ? models[i].Get() : nullptr;
}

void CharacterSwapper::OnEnable() {
    if (AvatarSelection* selection = AvatarSelection::Instance())
        listener_ = selection->onAvatarChanged.Add([this](AvatarSelection::Avatar a) { UpdateModel(a); }, this);
}

void CharacterSwapper::OnDisable() {
    if (AvatarSelection* selection = AvatarSelection::Instance()) selection->onAvatarChanged.Remove(listener_);
    // The id is cleared so that it does not outlive the registration it named.
    listener_ = 0;
}

void CharacterSwapper::Start() {
    // Both guests are hidden explicitly because UpdateModel returns early when the saved avatar
    // equals activeAvatar: with both at Brushmonger, nothing else would hide them.
    ShowRenderers(Model(AvatarSelection::Avatar::Zazevu), false);
    ShowRenderers(Model(AvatarSelection::Avatar::Vorlan), false);
    if (const AvatarSelection* selection = AvatarSelection::Instance()) UpdateModel(selection->CurrentAvatar);
}

void CharacterSwapper::UpdateModel(AvatarSelection::Avatar newModel) {
    // A saved guest differs from the default activeAvatar, so the call from Start passes this test
    // and loads the guest's language too.
    if (newModel == activeAvatar) return;
    ShowRenderers(Model(activeAvatar), false);
    ShowRenderers(Model(newModel), true);
    // Set even if newModel has no entry in models; the old model is then hidden and none is shown.
    // It comes before the store check, so a missing store does not affect which model counts as
    // active.
    activeAvatar = newModel;
    TranslationStore* store = TranslationStore::Instance();
    if (!store) return;
    if (newModel == AvatarSelection::Avatar::Vorlan) store->LoadTranslation(CharacterLanguages::Vorlan);
    else if (newModel == AvatarSelection::Avatar::Zazevu) store->LoadTranslation(CharacterLanguages::Zazevu);
}

} // namespace bm
