/*
 * Turns JSON text into a checked colour list, stopping at the first defect with a message that
 * says which one it was. Load fetches the text, hands it to Parse and puts the resource path in
 * front of whatever error comes back. EvaluationColors shifts the list by one for its white entry,
 * so the colour at index i ends up at i + 1.
 */
#include "game/painting/EaselPalette.h"

#include "engine/data/Resources.h"
#include "game/evaluation/ColorIndex.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace bm {

std::vector<Color> EaselPalette::EvaluationColors() const {
    std::vector<Color> out{Color{1, 1, 1, 1}};
    for (const Entry& e : colors) out.push_back(e.color);
    return out;
}

Result<EaselPalette> EaselPalette::Parse(std::string_view text) {
    // With exceptions switched off by the last argument, malformed text gives a discarded value,
    // which the next check turns into an error.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("colors") || !doc["colors"].is_array())
        return Status::Error("not a JSON object with a \"colors\" list");
    const nlohmann::json& list = doc["colors"];
    // Count includes the white ground, which the data leaves out, hence the minus one.
    if (list.size() != static_cast<size_t>(ColorIndex::Count - 1))
        return Status::Error(fmt::format("{} colours, not {}", list.size(), ColorIndex::Count - 1));
    EaselPalette palette;
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& e = list[i];
        // An entry that is not an object gets its own end iterator for both lookups, so it fails
        // as nameless without a separate check.
        const auto name = e.is_object() ? e.find("name") : e.end();
        const auto rgba = e.is_object() ? e.find("color") : e.end();
        if (name == e.end() || !name->is_string() || name->get<std::string>().empty())
            return Status::Error(fmt::format("colour {} has no name", i + 1));
        if (rgba == e.end() || !rgba->is_array() || rgba->size() != 4)
            return Status::Error(fmt::format("colour \"{}\" is not [r, g, b, a]", name->get<std::string>()));
        float c[4];
        for (size_t k = 0; k < 4; ++k) {
            const nlohmann::json& v = (*rgba)[k];
            // The type test has to come first, because get<double> throws on a string; 0 and 1
            // themselves pass.
            if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
                return Status::Error(fmt::format("colour \"{}\" has a component outside 0 to 1", name->get<std::string>()));
            c[k] = v.get<float>();
        }
        palette.colors.push_back({name->get<std::string>(), Color{c[0], c[1], c[2], c[3]}});
    }
    return palette;
}

Result<EaselPalette> EaselPalette::Load() {
    auto text = Resources::LoadText(ResourcePath);
    if (!text) return Status::Error(fmt::format("the easel palette \"{}\" is missing", ResourcePath));
    auto palette = Parse(*text);
    if (!palette) return Status::Error(fmt::format("the easel palette \"{}\": {}", ResourcePath, palette.message()));
    return palette;
}

} // namespace bm
