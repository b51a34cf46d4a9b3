/*
 * Runs one inspection of a hung painting at a time. BeginSession stores the slot, its container
 * and a callback; the button handlers then look the painting up through SessionPainting() on each
 * press, so they notice when it has gone. OK, close, trash and disabling the panel end the session
 * through Finish, while flipping, upgrading and saving leave it open. Separately, Initialize wires
 * the input fields to Raise and Shrink, which move the panel.
 */
#include "game/painting/PaintingInspectorUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Device.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/agents/InteractablePainting.h"
#include "game/economy/PlayerEconomy.h"
#include "game/painting/InputService.h"
#include "game/painting/Painting.h"
#include "game/painting/PaintingContainer.h"
#include "game/painting/SafeFileStem.h"
#include "game/platform/SteamIntegration.h"
#include "game/state/Player.h"

#include <chrono>

namespace bm {

BM_REGISTER_COMPONENT(PaintingInspectorUI, Behaviour) {
    t.Field("nameText", &PaintingInspectorUI::nameText);
    t.Field("activeAreas", &PaintingInspectorUI::activeAreas);
    t.Message("Initialize", &PaintingInspectorUI::Initialize);
    t.Message("OnOkButtonPressed", &PaintingInspectorUI::OnOkButtonPressed);
    t.Message("OnCloseButtonPressed", &PaintingInspectorUI::OnCloseButtonPressed);
    t.Message("OnCanvasFlipButtonPressed", &PaintingInspectorUI::OnCanvasFlipButtonPressed);
    t.Message("OnUpgradeButtonPressed", &PaintingInspectorUI::OnUpgradeButtonPressed);
    t.Message("TrashPainting", &PaintingInspectorUI::TrashPainting);
    t.Message("OnSaveButtonPressed", &PaintingInspectorUI::OnSaveButtonPressed);
    t.Message("OnSaveScreenshotButtonPressed", &PaintingInspectorUI::OnSaveScreenshotButtonPressed);
    t.Message("Shrink", &PaintingInspectorUI::Shrink);
}

void PaintingInspectorUI::Initialize() {
    // Without this guard a second call would add the listeners again, and each event would be
    // handled twice.
    if (wired_) return;
    wired_ = true;
    raiseWhileTyping = Device::HasScreenKeyboard();
    // Covers each input field found under the panel, not just nameText.
    for (InputField* field : gameObject()->GetComponentsInChildren<InputField>(true)) {
        field->onSelect.AddListener([this](const std::string&) { Raise(); }, this);
        field->onDeselect.AddListener([this](const std::string&) { Shrink(); }, this);
        field->onEndEdit.AddListener([this](const std::string&) { Shrink(); }, this);
    }
}

void PaintingInspectorUI::BeginSession(AgentInteractionContext context, InteractablePainting* caller,
                                       std::function<void()> onFinished) {
    Log::Info("Session begun!");
    // The container pointer refers to a member of the caller, so the caller has to outlive the
    // session. A null caller gives a null container, which SessionPainting() reports as no
    // painting.
    session = Session{Ref<InteractablePainting>(caller), caller ? &caller->container : nullptr, std::move(context),
                      std::move(onFinished)};
    Painting* painting = SessionPainting();
    if (!painting) {
        Log::Warning("PaintingInspectorUI: the slot {} holds no painting to inspect",
                     caller ? caller->gameObject()->name : std::string("none"));
        // The session is already stored, so this calls onFinished before BeginSession returns;
        // callers must be ready for that.
        OnCloseButtonPressed();
        return;
    }
    if (InputField* field = nameText.Get()) field->SetTextWithoutNotify(painting->score().name);
}

void PaintingInspectorUI::OnOkButtonPressed() {
    Painting* painting = SessionPainting();
    InputField* field = nameText.Get();
    if (!painting || !field) Log::Warning("PaintingInspectorUI: no painting or title field to take the title");
    else if (Status s = painting->SetTitle(field->text()); !s) Log::Warning("PaintingInspectorUI: {}", s.message());
    // The panel closes whether or not the title was taken; a failure is just logged.
    OnCloseButtonPressed();
}

void PaintingInspectorUI::OnCloseButtonPressed() { Finish(); }

void PaintingInspectorUI::OnCanvasFlipButtonPressed() {
    Painting* painting = SessionPainting();
    if (!painting) return;
    painting->isPortrait = !painting->isPortrait;
    // The flag is flipped first because the orientation is worked out from it. A non-null
    // SessionPainting() already proves that session and container are set, so neither is checked
    // again.
    session->container->UpdatePaintingOrientation();
    if (InteractablePainting* slot = session->painting.Get()) slot->UpdateFrame(painting);
}

void PaintingInspectorUI::OnUpgradeButtonPressed() {
    if (!SessionPainting()) return;
    if (Player* player = Player::Instance())
        if (PlayerEconomy* economy = player->economy()) economy->AddTransaction(-FrameUpgradeCost, "Upgrades", "frame");
    session->container->UpgradePaintingFrame();
}

void PaintingInspectorUI::TrashPainting() {
    if (SteamIntegration* steam = SteamIntegration::OfPlayer())
        steam->SetUserAchievement(SteamIntegration::Achivement::PaintingTrashed);
    // The painting leaves the slot at once, although its object may live on until its evaluation
    // ends. This has to come before Finish, which drops the session and with it the way to the
    // container.
    if (SessionPainting())
        if (Painting* taken = session->container->TakePainting()) taken->MarkForDestruction();
    Finish();
}

void PaintingInspectorUI::OnSaveButtonPressed() { (void)ExportPicture(); }

void PaintingInspectorUI::OnSaveScreenshotButtonPressed() { (void)SaveToGallery(); }

Result<std::string> PaintingInspectorUI::ExportPicture() {
    Painting* painting = SessionPainting();
    if (!painting) return Status::Error("no painting to export");
    auto path = painting->SaveToFile();
    if (!path) Log::Error("PaintingInspectorUI: the export failed: {}", path.message());
    return path;
}

Result<std::string> PaintingInspectorUI::SaveToGallery() {
    Painting* painting = SessionPainting();
    if (!painting || !painting->source()) return Status::Error("no picture to save to the gallery");
    // Steam gets the picture as stored, with a flag for landscape, whereas the gallery gets the
    // copy turned upright below.
    if (SteamIntegration* steam = SteamIntegration::OfPlayer()) steam->WriteScreenshot(*painting->source(), !painting->isPortrait);
    std::shared_ptr<Texture2D> image = UprightImage(painting->source(), painting->isPortrait);
    // Takes the text now in the field, so a title typed but not yet confirmed with OK already
    // names the file.
    const std::string title = nameText.Get() ? nameText->text() : std::string();
    const std::string fileName = GalleryFileName(title, FileTimeNow());
    auto png = image->EncodeToPNG();
    // A failed encoding skips the device call and shares the error path below.
    Status saved = png ? Device::SaveImageToGallery(*png, fileName, GalleryAlbum, "png") : png.status();
    if (!saved) {
        Log::Error("PaintingInspectorUI: saving to the gallery failed: {}", saved.message());
        return saved;
    }
    return fileName;
}

void PaintingInspectorUI::Raise() {
    if (raiseWhileTyping) SetPanelPosition(RaisedPosition);
}

void PaintingInspectorUI::Shrink() {
    // Without an input service the pointer is placed far off the screen, so that no active area
    // holds it and the panel goes down.
    const glm::vec2 pointer = InputService::Instance() ? glm::vec2(InputService::Instance()->mousePosition()) : glm::vec2(-1e9f);
    // Clicking into an active area can itself deselect the field; returning here keeps the panel
    // from sliding away under the pointer.
    for (const Ref<RectTransform>& area : activeAreas)
        if (RectTransform* rt = area.Get(); rt && rt->ContainsScreenPoint(pointer)) return;
    SetPanelPosition(glm::vec2(0.0f));
}

std::shared_ptr<Texture2D> PaintingInspectorUI::UprightImage(const std::shared_ptr<Texture2D>& source, bool portrait) {
    // Hands back the same shared texture, not a copy, so a change to the result would change the
    // painting's source.
    if (portrait || !source) return source;
    const int w = source->width(), h = source->height();
    auto turned = std::make_shared<Texture2D>(h, w);
    std::vector<Color32> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::span<const Color32> in = source->GetPixels32();
    // A row of the result is h pixels long, hence x * h in the target index. With w = 3 and h = 2,
    // source pixel (2, 0) at index 2 goes to column 1, row 2, which is index 2 * 2 + 1 = 5.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<size_t>(x) * static_cast<size_t>(h) + static_cast<size_t>(h - 1 - y)] =
                in[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    turned->SetPixels32(out);
    return turned;
}

std::string PaintingInspectorUI::GalleryFileName(const std::string& title, uint64_t fileTime) {
    const std::string ticks = std::to_string(fileTime);
    // For ticks 5, the stem "Sky" gives "Sky_5" and an empty title gives "5".
    return title.empty() ? ticks : SafeFileStem::FromTitle(title) + "_" + ticks;
}

uint64_t PaintingInspectorUI::FileTimeNow() {
    // 1601-01-01 to 1970-01-01 in seconds.
    constexpr uint64_t EpochOffsetSeconds = 11644473600ull;
    // A plain static without a lock, so calls must come from one thread.
    static uint64_t last = 0;
    const auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               WallClock::Now().time_since_epoch()).count();
    // One second is 10000000 ticks, and nanoseconds / 100 are ticks: the start of 1970 gives
    // 116444736000000000, one second later 116444736010000000.
    uint64_t ticks = EpochOffsetSeconds * 10000000ull + static_cast<uint64_t>(since1970 / 100);
    // Two calls within one tick, or a clock set back, would repeat or lower the value; going one
    // past the last keeps the values rising.
    if (ticks <= last) ticks = last + 1;
    last = ticks;
    return ticks;
}

void PaintingInspectorUI::OnDisable() {
    // Sets the position directly because Shrink would leave the panel raised while the pointer is
    // over an active area.
    SetPanelPosition(glm::vec2(0.0f));
    if (session) OnCloseButtonPressed();
}

// A non-null result means that the session, its container and the painting all exist; the handlers
// rely on this.
Painting* PaintingInspectorUI::SessionPainting() const {
    return session && session->container ? session->container->GetPainting() : nullptr;
}

void PaintingInspectorUI::SetPanelPosition(glm::vec2 position) {
    // A panel whose transform is not a RectTransform simply stays where it is.
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
        rt->anchoredPosition = position;
        rt->ApplyAnchorsInChildren();
    }
}

void PaintingInspectorUI::Finish() {
    // The callback is moved out and the session cleared before the call. A callback that closes
    // the panel, and so brings on OnDisable, then finds no session and does not run a second time;
    // one that begins a new session does not have it wiped afterwards.
    std::function<void()> callback = session ? std::move(session->onFinished) : std::function<void()>{};
    session.reset();
    if (callback) callback();
}

} // namespace bm
