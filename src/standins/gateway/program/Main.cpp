// tidereach-gateway: the development gateway on loopback, for a game started with its address.
#include "standins/gateway/server/Gateway.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"The development gateway of Tidereach, on 127.0.0.1 only."};
    app.set_version_flag("--version", std::string(TIDEREACH_VERSION));
    // Stays 0 unless the option is given, so the port really bound is known only from what Listen
    // returns.
    int port = 0;
    Zentor::Tidereach::Gateway::GatewayOptions options;
    options.DebugRoutes = true;
    std::string blueprints;
    app.add_option("--port", port, "Port to listen on; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", options.DataDirectory, "Folder of the player store")->required();
    app.add_option("--blueprints", blueprints, "Folder of the packed blueprints (default: the build's content)");
    // Returns from main on a parse error, and also after --help or --version, so no gateway is
    // built in those cases.
    CLI11_PARSE(app, argc, argv);
    // Assigned only when given, so that an empty text doesn't replace the default in options.
    if (!blueprints.empty()) {
        options.BlueprintDirectory = blueprints;
    }
    try {
        Zentor::Tidereach::Gateway::Gateway gateway(options);
        if (!gateway.Recovery().Details.empty()) {
            std::cerr << "tidereach-gateway: " << gateway.Recovery().Details << '\n';
        }
        int bound = gateway.Listen(port);
        // std::endl flushes, so a program reading this through a pipe gets the address before Wait
        // blocks.
        std::cout << "listening on http://127.0.0.1:" << bound << "/" << std::endl;
        gateway.Wait();
    } catch (const std::exception& error) {
        std::cerr << "tidereach-gateway: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
