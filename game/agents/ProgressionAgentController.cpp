#include "game/agents/ProgressionAgentController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "game/agents/InteractablePainting.h"

namespace bm {

BM_REGISTER_COMPONENT(ProgressionAgentController, Behaviour) {
    t.Field("agentActionSystem", &ProgressionAgentController::agentActionSystem);
    t.Field("achievementToTrigger", &ProgressionAgentController::achievementToTrigger);
    t.Field("luaFile", &ProgressionAgentController::luaFile);
    t.Field("sprite", &ProgressionAgentController::sprite);
    t.Field("nextLevel", &ProgressionAgentController::nextLevel);
    t.Field("target", &ProgressionAgentController::target);
    t.Field("dialogues", &ProgressionAgentController::dialogues);
    t.Field("uiStyle", &ProgressionAgentController::uiStyle);
    t.Field("uiNextLevelButtonText", &ProgressionAgentController::uiNextLevelButtonText);
    t.Field("twoOptions", &ProgressionAgentController::twoOptions);
    t.Field("secondaryNextLevel", &ProgressionAgentController::secondaryNextLevel);
    t.Field("uiSecondaryNextLevelButtonText", &ProgressionAgentController::uiSecondaryNextLevelButtonText);
    t.Field("criticVoiceSource", &ProgressionAgentController::criticVoiceSource);
}

std::vector<ProgressionAgentDialogue> ProgressionAgentController::DefaultDialogues() {
    std::vector<ProgressionAgentDialogue> lines(3);
    lines[0].delay = 1.0f;
    lines[0].duration = 2.0f;
    lines[0].line = "...";
    lines[1].delay = 3.0f;
    lines[1].duration = 5.0f;
    lines[1].line = "I see.";
    lines[2].delay = 2.0f;
    lines[2].noDialogue = true;
    return lines;
}

void ProgressionAgentController::Start() { agentActionSystem.Reset(GetComponent<AgentActionSystem>()); }

} // namespace bm
