// soundgen: writes the game's synthesised sounds as WAV files.
//
//   soundgen content/sounds        regenerate every sound into that folder

#include "tools/soundgen/recipes.h"
#include "tools/soundgen/wav_file.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    // Exit code 2 means a wrong argument count, while 1 means a folder or write failure.
    if (argc != 2) {
        std::cerr << "usage: soundgen OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // The folder must already exist, since nothing here creates it.
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "soundgen: " << folder.string() << " is not a folder\n";
        return 1;
    }
    // Sounds are made and written one at a time; the first failed write ends the run, leaving the
    // files already written in place.
    for (const soundgen::Recipe& r : soundgen::recipes()) {
        const std::filesystem::path file = folder / (r.name + ".wav");
        const eng::Status written = soundgen::writeWav(file, r.make().pcm16(), soundgen::kSampleRate);
        if (!written) {
            std::cerr << "soundgen: " << written.error() << "\n";
            return 1;
        }
        std::cout << "wrote " << file.string() << "\n";
    }
    return 0;
}
