#pragma once
// PaintingInspectorUI: the painting inspector (panel PAINTING_INSPECTOR), opened when the artist
// walks up to a hung painting. It names the painting, turns it, buys it a better frame, trashes
// it, exports its picture as a file or saves it into the pictures gallery, and reports back to
// the slot's interaction. While its title field is being edited the panel slides up, clear of
// an on-screen keyboard.
//
//   UISystem::instance()->PushPanelState(UISystem::Panel::PAINTING_INSPECTOR);
//   inspector->BeginSession(context, slot, [] { ... });   // the slot's interaction pops the panel
//   inspector->OnOkButtonPressed();                        // takes the title and closes

#include "engine/core/Behaviour.h"
#include "engine/core/Status.h"
#include "game/agents/AgentInteractionContext.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bm {

class InputField;
class InteractablePainting;
class Painting;
class PaintingContainer;
class RectTransform;
class Texture2D;

class PaintingInspectorUI : public Behaviour {
public:
    struct Session {
        Ref<InteractablePainting> painting; // the wall slot
        PaintingContainer* container = nullptr;
        AgentInteractionContext agentContext;
        std::function<void()> onFinished;
    };

    // Where the panel sits while its title is being edited.
    static constexpr glm::vec2 RaisedPosition{0.0f, 300.7f};
    static constexpr int32_t FrameUpgradeCost = 30;
    // The gallery's album.
    static constexpr const char* GalleryAlbum = "Brushmonger";

    std::optional<Session> session;
    Ref<InputField> nameText;
    std::vector<Ref<RectTransform>> activeAreas; // a pointer in one keeps the panel raised
    // The panel rises while its title is typed only where an on-screen keyboard would cover it
    // (set at initialisation from the device); on a desktop it stays below the painting.
    bool raiseWhileTyping = false;

    // Title-field handlers: raised on select, Shrink on deselect and at the end of editing.
    void Initialize();
    // Raises the panel (RaisedPosition) when raiseWhileTyping.
    void Raise();
    void BeginSession(AgentInteractionContext context, InteractablePainting* caller, std::function<void()> onFinished);
    void OnOkButtonPressed();
    void OnCloseButtonPressed();
    void OnCanvasFlipButtonPressed();
    // Books -30 under "Upgrades"/"frame" (whatever the money) and raises the frame level.
    void OnUpgradeButtonPressed();
    void TrashPainting();
    // Export and gallery buttons: ExportPicture and SaveToGallery, their failures logged.
    void OnSaveButtonPressed();
    void OnSaveScreenshotButtonPressed();
    // Exports the picture into the paintings folder; the path, or why it failed.
    Result<std::string> ExportPicture();
    // Saves the picture, upright, into the pictures gallery's album; the file name used, or why
    // it failed.
    Result<std::string> SaveToGallery();
    // Lowers the panel unless the pointer is over one of the active areas.
    void Shrink();

    // The gallery image: the source itself for a portrait painting; for a landscape one the
    // picture turned a quarter counter-clockwise (source (x, y), rows from the bottom, goes to
    // column height - 1 - y, row x), so that it stands upright.
    static std::shared_ptr<Texture2D> UprightImage(const std::shared_ptr<Texture2D>& source, bool portrait);
    // The gallery file name: the file time (100 ns ticks since 1601-01-01 UTC) in decimal,
    // after the title's safe file stem and "_" when there is a title.
    static std::string GalleryFileName(const std::string& title, uint64_t fileTime);
    // Now as a file time, never the same value twice in a run.
    static uint64_t FileTimeNow();

    void OnDisable() override;

private:
    Painting* SessionPainting() const;
    void SetPanelPosition(glm::vec2 position);
    // Forgets the session and calls its callback once.
    void Finish();

    bool wired_ = false;
};

} // namespace bm
