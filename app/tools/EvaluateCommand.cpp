/*
 * Scores one canvas image outside a running game and prints the result as JSON. EvaluateCommand
 * parses the arguments into an options struct and hands it to RunEvaluate, which loads the inputs,
 * runs CanvasEvaluator on them and prints the score. The histogram store is worked on as a copy in
 * a scratch folder, so that folder has to exist before the evaluation starts and last until the
 * copy has been read back. Loaders return a Result with a message, and RunEvaluate decides whether
 * a failure counts as bad input or as an internal one.
 */
#include "app/tools/EvaluateCommand.h"

#include "app/tools/ToolSupport.h"
#include "engine/core/Color.h"
#include "engine/data/FileUtil.h"
#include "engine/data/Paths.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "game/evaluation/CanvasEvaluator.h"
#include "game/evaluation/ComplementaryColors.h"
#include "game/evaluation/HistogramEvaluator.h"
#include "game/evaluation/ImageSample.h"
#include "game/painting/EaselPalette.h"
#include "game/painting/PaintLayerSize.h"
#include "game/painting/StrokeRecorder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bm::tools {
namespace {

// Fixed text, unlike the game's own --help, which is built from its defaults: a changed option,
// default or exit code has to be edited here as well.
const char* kEvaluateUsage = R"(Usage: brushmonger evaluate CANVAS.png [options]

Scores a canvas as the game does when a painting is hung and prints its PaintingScore as
JSON (keys in a fixed order) on stdout. The canvas must have the easel canvas's size
(assets/resources/Painting/PaintLayer.json); its colours are matched to the easel palette
(assets/resources/Painting/Palette.json), with the white ground first.

  --strokes FILE      the stroke record: a JSON array of [duration, length] pairs, one per
                      stroke (seconds, and the stroke recorder's length units); none: no strokes
  --time-spent S      seconds spent painting (default 0); the base price is S / 1.5
  --store FILE        a histogram store (phists.data) to judge originality against, besides
                      the default histograms; it is read, never written
  --write-store OUT   write the store as the game would after this evaluation to OUT
  --endless           endless mode: originality 1, the store is neither read nor extended
  --assets DIR        built-in assets folder
  --help              this text

Exit codes: 0 done, 2 bad input, 1 internal failure. The player's data folder is not used.
)";

constexpr const char* kEvaluateCommand = "evaluate";

// An empty string means the option was not given; only the canvas is required, and not even that
// with --help.
struct EvaluateOptions {
    std::string canvas, strokes, store, writeStore, assets;
    float timeSpent = 0;
    bool endless = false;
    bool help = false;
};

// Starts at index 1 because argv[0] is the sub-command's own word. A repeated option overwrites
// the earlier value, but a second canvas is an error. Parsing goes on after --help, so a bad
// option later on the line still fails.
Result<EvaluateOptions> ParseEvaluateOptions(int argc, char** argv) {
    EvaluateOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it again as an option: "--store --endless" names a file "--endless".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--strokes") {
            if (!value(o.strokes)) return Status::Error("--strokes needs a file");
        } else if (a == "--time-spent") {
            // A missing value and one that is not a number both end as an empty optional, and so
            // share one message.
            const auto seconds = value(v) ? ParseNumber(v) : std::nullopt;
            if (!seconds || *seconds < 0) return Status::Error("--time-spent needs seconds, at least 0");
            o.timeSpent = static_cast<float>(*seconds);
        } else if (a == "--store") {
            if (!value(o.store)) return Status::Error("--store needs a file");
        } else if (a == "--write-store") {
            if (!value(o.writeStore)) return Status::Error("--write-store needs a file");
        } else if (a == "--endless") {
            o.endless = true;
        } else if (a == "--assets") {
            if (!value(o.assets)) return Status::Error("--assets needs a folder");
        } else if (a.starts_with("-")) {
            // Tested after the known options and before the canvas, so a canvas whose name starts
            // with a dash has to be given as ./-name.png.
            return Status::Error("unknown option " + a);
        } else if (o.canvas.empty()) {
            o.canvas = a;
        } else {
            return Status::Error("one canvas only (" + a + ")");
        }
    }
    if (!o.help && o.canvas.empty()) return Status::Error("which canvas? (brushmonger evaluate --help)");
    return o;
}

// The canvas's pixels as the evaluation copies a finished canvas (rows from the bottom).
Result<ImageSample> LoadCanvas(const std::string& file, const PaintLayerSize& size) {
    if (!FileExists(file)) return Status::Error(fmt::format("the canvas {} does not exist", file));
    auto bytes = ReadBinaryFile(file);
    if (!bytes) return Status::Error(fmt::format("cannot read the canvas {}", file));
    // Judged by the file's bytes, not by its extension.
    if (!ImageCodec::IsPNG(*bytes)) return Status::Error(fmt::format("the canvas {} is not a PNG file", file));
    auto image = ImageCodec::Decode(*bytes);
    if (!image) return Status::Error(fmt::format("the canvas {}: {}", file, image.message()));
    // The size must match exactly; nothing is scaled or cropped to fit.
    if (image->width != size.width || image->height != size.height)
        return Status::Error(fmt::format("the canvas {} is {} x {} pixels; the easel canvas is {} x {}", file, image->width,
                                         image->height, size.width, size.height));
    Texture2D texture(image->width, image->height);
    texture.SetPixels32(image->pixels);
    return ImageSample::FromTexture(texture);
}

// The stroke record from [[duration, length], ...].
Result<StrokeRecorder> LoadStrokes(const std::string& file) {
    StrokeRecorder record;
    if (file.empty()) return record;
    auto text = ReadInputFile(file, "stroke file");
    if (!text) return text.status();
    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // turns into a message.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return Status::Error(fmt::format("the stroke file {} is not a JSON array", file));
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& pair = doc[i];
        // The order matters: the array and its size are checked before the elements are indexed,
        // and their type before get() is called. Writing !(x >= 0) instead of x < 0 refuses NaN
        // too. So [1.5, 240] passes, while [1.5] and [-1, 240] do not. The index in the message
        // counts from 0.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number() ||
            !(pair[0].get<double>() >= 0) || !(pair[1].get<double>() >= 0) || !std::isfinite(pair[0].get<double>()) ||
            !std::isfinite(pair[1].get<double>()))
            return Status::Error(fmt::format("the stroke file {}: stroke {} is not a [duration, length] pair of numbers at least 0", file, i));
        auto stroke = std::make_shared<StrokeRecorder::Stroke>();
        stroke->time = pair[0].get<float>();
        stroke->distance = pair[1].get<float>();
        record.strokes.push_back(std::move(stroke));
    }
    return record;
}

// The assets folder is set first because the size and palette loaders take no path. A canvas,
// stroke file or store that cannot be used exits as bad input; a failing asset or scratch folder
// exits as an internal failure.
int RunEvaluate(const EvaluateOptions& o) {
    if (!o.assets.empty()) Paths::SetAssetsPath(o.assets);
    // Declared before the evaluator, so it is destroyed after it.
    ScratchDataFolder scratch;
    if (!scratch.ok()) return Report(kEvaluateCommand, {ExitFailed, "cannot make a scratch folder for the histogram store"});

    const auto size = PaintLayerSize::Load();
    if (!size) return Report(kEvaluateCommand, {ExitFailed, size.message()});
    auto canvas = LoadCanvas(o.canvas, size.value());
    if (!canvas) return Report(kEvaluateCommand, {ExitBadInput, canvas.message()});
    auto strokes = LoadStrokes(o.strokes);
    if (!strokes) return Report(kEvaluateCommand, {ExitBadInput, strokes.message()});
    auto palette = EaselPalette::Load();
    if (!palette) return Report(kEvaluateCommand, {ExitFailed, palette.message()});
    const std::vector<Color> colors = palette->EvaluationColors();

    // The evaluation reads and rewrites the store in the scratch folder, never the given file.
    const std::filesystem::path scratchStore = scratch.path() / "phists.data";
    // Without --store nothing is copied, and the evaluation starts with no store file in the
    // scratch folder.
    if (!o.store.empty()) {
        if (!FileExists(o.store)) return Report(kEvaluateCommand, {ExitBadInput, fmt::format("the histogram store {} does not exist", o.store)});
        auto bytes = ReadBinaryFile(o.store);
        if (!bytes) return Report(kEvaluateCommand, {ExitBadInput, fmt::format("cannot read the histogram store {}", o.store)});
        if (Status s = WriteFileAtomic(scratchStore.string(), bytes->data(), bytes->size()); !s)
            return Report(kEvaluateCommand, {ExitFailed, s.message()});
    }

    // The canvas and strokes are moved in and must not be used afterwards. The callback does
    // nothing because the score is read from the evaluator below.
    auto evaluator = CanvasEvaluator::StartEvaluation(o.timeSpent, o.endless, std::move(canvas).value(), std::move(strokes).value(),
                                                      colors, [](const PaintingScore&) {});
    // There is no waiting loop: the evaluation has to be finished once this returns, or the check
    // below reports a failure.
    evaluator->Dispose();
    PaintingScore& score = evaluator->evaluationScore();
    if (!evaluator->finished() || !score.valid) return Report(kEvaluateCommand, {ExitFailed, "the evaluation did not finish"});
    // Has to run after the evaluation is known to be valid and before the score is turned into
    // JSON.
    ComplementaryColors::ComplementaryColorEvaluation(score);

    if (!o.writeStore.empty()) {
        // Endless mode leaves the store alone: without one given, the store is still empty.
        if (!FileExists(scratchStore.string()))
            if (Status s = HistogramEvaluator::SaveToFile({}); !s) return Report(kEvaluateCommand, {ExitFailed, s.message()});
        auto bytes = ReadBinaryFile(scratchStore.string());
        if (!bytes) return Report(kEvaluateCommand, {ExitFailed, bytes.message()});
        // The user chose this path, so failing to write it is bad input, whereas failing to read
        // the scratch copy is internal.
        if (Status s = WriteFileAtomic(o.writeStore, bytes->data(), bytes->size()); !s)
            return Report(kEvaluateCommand, {ExitBadInput, fmt::format("cannot write the store {}: {}", o.writeStore, s.message())});
    }
    // Printed last, so a run that fails to write the store leaves no score on stdout.
    std::puts(ScoreToJson(score).dump(2).c_str());
    return ExitOk;
}

} // namespace

int EvaluateCommand(int argc, char** argv) {
    auto options = ParseEvaluateOptions(argc, argv);
    if (!options) return Report(kEvaluateCommand, {ExitBadInput, options.message()});
    if (options->help) {
        std::fputs(kEvaluateUsage, stdout);
        return ExitOk;
    }
    // Turns exceptions thrown by the libraries, such as JSON or filesystem errors, into a reported
    // failure with an exit code instead of letting them leave main.
    try {
        return RunEvaluate(*options);
    } catch (const std::exception& e) {
        return Report(kEvaluateCommand, {ExitFailed, e.what()});
    }
}

} // namespace bm::tools
