#pragma once
// WinProgressionTracker: the tracker of a final act. Once the fame of `faction` exceeds
// `fameTarget` a euphoric phase of `wackynessTime` seconds drives the camera's bloom and
// colour saturation along `wackynessProgression`; then (fame at 1.0 at once, otherwise at
// the next fame change) the win sequence waits for the easel, the customers and the player
// to settle and loads `winLevelName`. Money at 0 or below loads `loseLevelName` once.
//
// A `winLevelName` that names no scene is logged and the game returns to the main menu.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "game/common/Faction.h"
#include "game/platform/SteamIntegration.h"
#include "game/progression/ProgressionTracker.h"

#include <string>

namespace bm {

class CameraEffects;

class WinProgressionTracker : public ProgressionTracker {
public:
    // --- editor fields -----------------------------------------------------------------------
    SteamIntegration::Achivement achievementToTrigger = SteamIntegration::Achivement::None;
    std::string winLevelName;             // loaded at the win
    Faction faction = Faction::None;      // the faction whose fame wins
    float fameTarget = 0.9f;              // the fame that must be exceeded
    std::string loseLevelName = "ActLoseBroke";
    float wackynessTime = 20.0f;          // seconds of the euphoric phase
    AnimationCurve wackynessProgression = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float endBloomIntensity = 3.0f;       // bloom at the height of the phase
    float endSaturationIntensity = 0.2f;  // saturation at the height of the phase

    // --- state -------------------------------------------------------------------------------
    float startBloomIntensity = 0.0f;     // bloom captured when the phase begins
    bool won = false;                     // the win has begun
    bool lost = false;                    // the lose path has run
    RoutineHandle euphoria;               // the euphoric sequence, once started
    RoutineHandle winSequence;            // the win sequence, once started

    void Start() override;
    void OnFameUpdate() override;
    // The fame of `faction` is strictly above fameTarget.
    bool IsCriteriaMet() const;
    // Unsubscribes itself and starts the win sequence.
    void CheckWon();

    // The scene the win loads: winLevelName when that scene exists, otherwise "main".
    std::string WinSceneToLoad() const;

protected:
    void Win() override;
    void Lose() override;

private:
    Routine EuphoricSequence();
    Routine WinSequence();
    ListenerId checkWonListener_ = 0;
    float startSaturation_ = 1.0f;
    bool bloomForced_ = false; // the phase switched bloom on against the player's choice
};

} // namespace bm
