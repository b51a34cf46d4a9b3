/*
 * Freezes the main camera's view into a texture, blurs it step by step on screen and ends with a
 * still sprite. Awake builds the targets and the material, OnEnable captures one frame and starts
 * BlurRoutine, and ShowFinalPicture swaps the raw image for the finished picture. OnDisable may
 * come at any point of this and undoes the hold on the camera. `initialized` gates both enabling
 * and disabling, while `frozen_` records whether there is a camera state to give back.
 */
#include "game/camera/FreezeFrameBlurred.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraEffects.h"

#include <algorithm>

namespace bm {

BM_REGISTER_COMPONENT(FreezeFrameBlurred, Behaviour) { t.Field("image", &FreezeFrameBlurred::image); }

namespace {

void SwitchGraphic(Graphic* g, bool on) {
    if (g) g->SetEnabled(on);
}

void SwitchCameraRig(CameraController& controller, bool on) {
    controller.SetEnabled(on);
    if (auto* effects = controller.GetComponent<CameraEffects>()) effects->SetEnabled(on);
}

} // namespace

void FreezeFrameBlurred::Awake() {
    // At least 1 by 1, even if the screen reports a size of zero.
    int w = std::max(Renderer::ScreenWidth(), 1), h = std::max(Renderer::ScreenHeight(), 1);
    renderTexture = std::make_shared<RenderTexture>(RenderTextureDescriptor{.width = w, .height = h, .depthBits = 24});
    imageTexture = std::make_shared<RenderTexture>(RenderTextureDescriptor{.width = w, .height = h});
    RawImage* raw = GetComponent<RawImage>();
    if (!raw) raw = gameObject()->AddComponent<RawImage>();
    rawImage.Reset(raw);
    raw->texture = imageTexture;
    // An image set in the scene file is kept as it is. The cast below needs this object's
    // transform to be a RectTransform.
    if (!image) {
        GameObject* child = CreateUIObject("Frozen Picture", static_cast<RectTransform*>(transform()));
        auto* rt = static_cast<RectTransform*>(child->transform());
        // Anchors at opposite corners with no extra size make the child cover its parent.
        rt->anchorMin = glm::vec2(0.0f);
        rt->anchorMax = glm::vec2(1.0f);
        rt->sizeDelta = glm::vec2(0.0f);
        Image* picture = child->AddComponent<Image>();
        picture->raycastTarget = false;
        picture->SetEnabled(false);
        image.Reset(picture);
    }
    blurMaterial = Material::Create("Hidden/BlurCapture");
    // Without the shader OnEnable and OnDisable return at once, so the camera is never held off.
    initialized = blurMaterial->shader() != nullptr;
    if (!initialized) Log::Error("FreezeFrameBlurred: no blur shader; the backdrop stays off");
}

void FreezeFrameBlurred::OnEnable() {
    if (!initialized) return;
    SwitchGraphic(rawImage.Get(), true);
    SwitchGraphic(image.Get(), false);
    stepsDone_ = 0;
    CameraController* controller = CameraController::main();
    Camera* camera = controller ? controller->GetComponent<Camera>() : nullptr;
    if (!camera) {
        // The UI's panels are woken once when it starts, before any act's camera exists.
        Log::Info("FreezeFrameBlurred: no main camera to freeze");
        return;
    }
    // The screen may have changed size since Awake or the last opening.
    int w = std::max(Renderer::ScreenWidth(), 1), h = std::max(Renderer::ScreenHeight(), 1);
    renderTexture->Resize(w, h);
    imageTexture->Resize(w, h);
    controller->SetEnabled(false);
    // Saved before the mask is cleared below; the capture still needs the real mask, or it would
    // draw no layers.
    previousMask = camera->cullingMask;
    std::shared_ptr<RenderTexture> ownTarget = camera->targetTexture;
    camera->targetTexture = renderTexture;
    camera->Render();
    // The camera's own target is put back right after the single capture, so renderTexture isn't
    // left attached to it.
    camera->targetTexture = ownTarget;
    camera->cullingMask = 0;
    frozen_ = true;
    // The effects go off only after the capture, so they are still on while it renders.
    if (auto* effects = controller->GetComponent<CameraEffects>()) effects->SetEnabled(false);
    // The raw image shows imageTexture, so it gets the sharp picture before the first blur step.
    Graphics::CopyTexture(renderTexture.get(), imageTexture.get());
    routine_ = StartRoutine(BlurRoutine());
}

Routine FreezeFrameBlurred::BlurRoutine() {
    for (int i = 0; i < BlurSteps; ++i) {
        {
            // Keeps the active render target from being changed for other code by the blit.
            RenderTexture::ActiveScope keep;
            Graphics::Blit(renderTexture.get(), imageTexture.get(), blurMaterial.get(), 0);
        }
        const double noted = Time::unscaledTime;
        // The wait ends on a frame boundary and so may overshoot. The second wait is shortened by
        // that amount: if this one takes 0.033 s, it is 0.008 s late and the next asks for 0.017
        // s. An overshoot beyond 0.025 s leaves a wait of 0.
        co_await SecondsRealtime{StepSeconds};
        // Copying the result back makes the next step blur an already blurred picture, so the blur
        // builds up over the steps.
        Graphics::CopyTexture(imageTexture.get(), renderTexture.get());
        ++stepsDone_;
        const float late = static_cast<float>(Time::unscaledTime - noted) - StepSeconds;
        co_await SecondsRealtime{std::max(0.0f, StepSeconds - late)};
    }
    // The texture is kept between openings and resized only when the target's size has changed.
    if (!texture) texture = std::make_shared<Texture2D>(renderTexture->width(), renderTexture->height());
    else if (texture->width() != renderTexture->width() || texture->height() != renderTexture->height())
        texture->Resize(renderTexture->width(), renderTexture->height());
    // The picture is read from the target as it is; only a target the platform lost is made
    // again, from the last blur step if that survived.
    if (!renderTexture->IsCreated()) {
        renderTexture->Create();
        if (imageTexture->IsCreated()) Graphics::CopyTexture(imageTexture.get(), renderTexture.get());
        else Log::Warning("FreezeFrameBlurred: the blurred picture was lost");
    }
    // The read and the final swap each wait for a later frame, which spreads their cost.
    co_await NextFrame{};
    texture->ReadFrom(renderTexture.get(), {0, 0, texture->width(), texture->height()}, false);
    co_await NextFrame{};
    ShowFinalPicture();
}

void FreezeFrameBlurred::ShowFinalPicture() {
    texture->Apply();
    if (Image* picture = image.Get()) {
        picture->sprite = Sprite::Create(texture, "Frozen Picture");
        // The picture goes on before the raw image goes off, within one call, so no frame falls
        // between the two.
        picture->SetEnabled(true);
    }
    SwitchGraphic(rawImage.Get(), false);
}

void FreezeFrameBlurred::OnDisable() {
    if (!initialized) return;
    // Stopped first, so that a half-done blur can't go on to show its picture after the panel has
    // closed.
    if (routine_.IsRunning()) StopRoutine(routine_);
    SwitchGraphic(image.Get(), false);
    SwitchGraphic(rawImage.Get(), false);
    // If no camera was frozen, previousMask is left from an earlier opening or is still -1 and
    // must not be written to the camera.
    if (!frozen_) return;
    frozen_ = false;
    CameraController* controller = CameraController::main();
    Camera* camera = controller ? controller->GetComponent<Camera>() : nullptr;
    if (!camera) return;
    camera->cullingMask = previousMask;
    SwitchCameraRig(*controller, true);
}

} // namespace bm
