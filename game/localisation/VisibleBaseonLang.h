#pragma once
// VisibleBaseonLang: shows its object exactly in the languages `languageLimit` names
// (Chinese: "zh"; NotChinese: every other language), checked when the component is enabled
// and on every language change from its creation on.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <string_view>

namespace bm {

enum class ELanguage { Chinese = 0, NotChinese = 1 };

class VisibleBaseonLang : public Behaviour {
public:
    static constexpr std::string_view ChineseKey = "zh";

    ELanguage languageLimit = ELanguage::Chinese;

    static bool ShownIn(ELanguage limit, std::string_view languageKey);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Apply();
    ListenerId listener_ = 0;
};

} // namespace bm
