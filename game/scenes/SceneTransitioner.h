#pragma once
// SceneTransitioner: every change of scene after boot. A global singleton (slot 3) copied from
// the template "Singleton/SceneTransitioner", which holds the theatre curtains (two animated
// cloths in front of their own camera, each controller with the bool "Open"), the title-card
// panel with its two lines and the title cards by scene name.
//
//   SceneTransitioner::LoadScene("Act1.1", 0.35f);   // dropped while another load runs
//
// When the game starts in the boot scene, its first frame loads the UI canvas (tablet or phone
// layout) once for the whole run and opens the curtains. A scene started directly (tests,
// --scene) brings its own UI, as the acts and the main menu do through ActUILoader, and finds
// the curtains open. A load: freeze the agents, clear the panels, close the curtains,
// wait for the save lock, swap the old scene for the empty "transition" scene, wait for a
// pending save, load the new scene with its activation held back while the title card fades
// in and out, activate it, open the curtains. Waits run in game time; the card's fades ignore
// the time scale, and the time scale is 1 after every load. Main thread only.

#include "engine/audio/AudioMixerRefs.h"
#include "engine/core/Routine.h"
#include "game/common/MonoSingleton.h"
#include "game/common/ResourceSingleton.h"
#include "game/scenes/TransitionText.h"

#include <string>
#include <vector>

namespace bm {

class Animator;
class Graphic;
class RectTransform;
class Text;

class SceneTransitioner : public MonoSingleton<SceneTransitioner> {
public:
    static constexpr ResourceSingletonAttribute resourceSingleton{.Path = "", .order = 20};
    static constexpr const char* MainScene = "main";
    static constexpr const char* TransitionScene = "transition";
    static constexpr const char* Menu3DName = "3DMainMenu";
    static constexpr const char* Menu3DLayer = "3D UI";
    static constexpr const char* TabletCanvas = "UI/Canvas";
    static constexpr const char* PhoneCanvas = "UI/Mobile/Canvas";
    // The longest random wait between the left and the right curtain, in seconds.
    static constexpr float CurtainStagger = 0.137f;

    // --- editor fields -----------------------------------------------------------------------
    Ref<Animator> lCurtain, rCurtain;
    AudioMixerSnapshot mainShot; // the mix restored when the curtains close
    Ref<RectTransform> actTextPanel;
    std::vector<TransitionText> transitionText;
    Ref<Text> transitionTextTitle, transitionTextSubtitle;

    // The transitioner once it has started; null before.
    static SceneTransitioner* _inst();
    // The scene load in progress; not running when there is none.
    static const RoutineHandle& loadRoutine();

    // Starts a transition to the scene `name` unless one is running (the request is then
    // dropped). `slowMo` is the speed factor of the camera's glide back to its resting view.
    static void LoadScene(const std::string& name, float slowMo);

    // Logs "LOADING SCENETRANSITIONER" once the boot scene has loaded.
    static void OnBootSceneLoaded();
    // Whether the run started in the boot scene (set before the singletons are made).
    static inline bool startedInBoot = true;

    // The card for `sceneName`: the first entry whose actName matches, else an empty card.
    TransitionText CardFor(const std::string& sceneName) const;

    // Connects "3DMainMenu" (if the scene has it) to the camera that sees only the "3D UI"
    // layer and switches its pointer ray-caster on.
    static void Hook3DMenu();
    // Switches the 3D menu's pointer ray-caster on or off, if the scene has the menu.
    static void Set3DMenuRaycasting(bool on);

    void Start() override;

private:
    Routine LoadUI();
    Routine OpenAtBoot();
    // Draws the curtains aside at once.
    void StandOpen();
    Routine OpenCurtains();
    Routine CloseCurtains();
    Routine Load(std::string name, float slowMo);
    // Every graphic under the title-card panel, the subtitle apart when `withSubtitle` is false.
    std::vector<Graphic*> CardGraphics(bool withSubtitle) const;
    void FadeCard(float alpha, float seconds, bool withSubtitle) const;

    // Kept by the instance, so that it goes with the engine's objects at shut-down.
    RoutineHandle load_;
};

} // namespace bm
