// tidereach-pack: turns content/ into what the game and the gateway read. Faults are printed as "file:line: message",
// all of them, and the run fails.
#include "app/GameComponents.h"
#include "engine/core/Fields.h"
#include "pack/assets/AssetPacker.h"
#include "pack/blueprints/BlueprintPacker.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <set>
#include <string>

using namespace Zentor::Tidereach::Pack;

int main(int argc, char** argv) {
    CLI::App app("Packs the game's content.");
    std::string content;
    std::string output;
    std::set<std::string> only;
    std::string buildInfo;
    app.add_option("--content", content, "The content folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--out", output, "Where the packed content goes")->required();
    app.add_option("--only", only, "Run only these steps")->check(CLI::IsMember({"blueprints", "assets"}));
    app.add_option("--build-info", buildInfo, "A JSON file of build information, packed as a built-in record")
        ->check(CLI::ExistingFile);
    // Returns from main with CLI11's exit code on a bad command line or on --help, so nothing
    // below runs with unchecked options.
    CLI11_PARSE(app, argc, argv);

    PackReport report;
    PackContext context(content, output, report);
    context.BuildInfoFile = buildInfo;
    // Without --only both steps run; with --only assets the blueprints are left alone.
    auto wanted = [&](const std::string& step) { return only.empty() || only.contains(step); };
    try {
        if (wanted("blueprints")) {
            PackBlueprints(context);
        }
        if (wanted("assets")) {
            // The component types must be registered before PackAssets, which hands them to the
            // template compiler.
            Zentor::Engine::ComponentTypes types;
            Zentor::Tidereach::Game::RegisterGameComponents(types);
            PackAssets(context, types);
        }
    } catch (const PackError& error) {
        // A PackError that stopped a step joins the faults already collected, so they are printed
        // together below. A step after it does not run.
        report.Add(error);
    } catch (const std::exception& error) {
        // Lands here when the trouble has no line in the content, such as build information that
        // is no JSON object.
        std::cerr << "tidereach-pack: " << error.what() << '\n';
        return 1;
    }
    if (!report.Clean()) {
        report.Print(std::cerr);
        std::cerr << "tidereach-pack: " << report.Faults().size() << " fault(s) in the content\n";
        return 1;
    }
    return 0;
}
