// The game executable: a window when a display is available, else the headless runner.

#include "app/game_app.h"
#include "app/options.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    app::RunOptions options;
    if (int code = app::parseOptions(argc, argv, options); code >= 0) return code;

    if (!options.headless) {
        // The windowed front end is not part of this build yet; say so and play headless.
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            std::cout << "No display available: running the headless demo drive instead.\n";
        else
            std::cout << "This build has no window yet: running the headless demo drive instead.\n";
        options.headless = true;
        try {
            app::GameApp game(options);
            return game.runDemoDrive();
        } catch (const std::exception& e) {
            std::cerr << "truckgame: " << e.what() << '\n';
            return 1;
        }
    }
    try {
        app::GameApp game(options);
        return game.runHeadless();
    } catch (const std::exception& e) {
        std::cerr << "truckgame: " << e.what() << '\n';
        return 1;
    }
}
