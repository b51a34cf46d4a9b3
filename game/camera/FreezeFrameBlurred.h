#pragma once
// FreezeFrameBlurred: a frozen, blurred picture of the scene behind a menu. Put it on a
// full-screen UI object at the back of the panel; it needs nothing else.
//
// When created it makes two screen-sized render targets (`renderTexture` with a depth
// buffer, `imageTexture` without), shows `imageTexture` on the RawImage of its object (added
// if there is none), takes a child Image "Frozen Picture" for the final picture unless
// `image` is set, and a material of "Hidden/BlurCapture".
//
// Enabling (the panel opens): the main camera (CameraController::main()) renders once into
// `renderTexture`, then its controller, its CameraEffects and its culling mask (0) are held
// off, so it draws nothing more. A routine in real time (the game menu opens at time scale
// 0) then blurs 24 times, 0.05 s apart (about 1.2 s): renderTexture through the blur into
// imageTexture, which is on screen, and back. The result is read into `texture` (created or
// resized to fit) and shown as `image`'s sprite in place of the raw image.
//
// Disabling (the panel closes): the routine stops and, if the main camera still exists, its
// culling mask, controller and CameraEffects come back at once; the image and raw image hide.
// Without a main camera when enabled (logged), nothing is frozen and nothing is restored.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>

namespace bm {

class Image;
class Material;
class RawImage;
class RenderTexture;
class Texture2D;

class FreezeFrameBlurred : public Behaviour {
public:
    static constexpr int BlurSteps = 24;
    static constexpr float StepSeconds = 0.025f; // each of the two waits of a step

    bool initialized = false;
    std::shared_ptr<RenderTexture> renderTexture;
    std::shared_ptr<RenderTexture> imageTexture;
    Ref<RawImage> rawImage;
    Ref<Image> image;
    std::shared_ptr<Material> blurMaterial;
    int previousMask = -1;
    std::shared_ptr<Texture2D> texture;

    // Blur steps done since the last enabling (tests, tools).
    int stepsDone() const { return stepsDone_; }
    // True from the enabling until the final picture is shown.
    bool IsBlurring() const { return routine_.IsRunning(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine BlurRoutine();
    void ShowFinalPicture();

    RoutineHandle routine_;
    int stepsDone_ = 0;
    bool frozen_ = false; // this backdrop holds the main camera off
};

} // namespace bm
