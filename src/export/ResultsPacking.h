// Packing a saved results file for sending: the file (and whatever else the results folder
// is given, such as the unknown-devices file) goes into a folder "results", which tar packs
// into an archive that takes the file's place; zip then compresses that into the file's
// name plus ".zip" and the archive goes. Whatever tools are missing, the file the user is
// left with holds the results: the compressed archive, the archive, or the results file.
//
// The scratch folder is made afresh in the user's private temporary folder for each
// packing, so neither another user nor another copy of the program can meet it; it is
// removed before the packing returns. Only the chosen file and the name plus ".zip" beside
// it are written outside it.
#pragma once

#include <functional>
#include <string>

// The name of the folder inside the archive, and of the archive in the scratch folder.
inline constexpr const char* kPackFolder = "results";
inline constexpr const char* kPackArchive = "Pulsarion.tar";
inline constexpr int kPackCompression = 9;

struct PackTools {
    // Paths of the tools, empty for one that is missing.
    std::string tar;
    std::string zip;
    // tar of the bin folder, zip along PATH.
    static PackTools Find();
};

struct PackOutcome {
    // The file left for the user.
    std::string file;
    bool archived = false;
    bool compressed = false;
    // zip was not found: the archive stays under the chosen name.
    bool zipMissing = false;
    // A step that failed although its tool was there, in words; empty when none did.
    std::string problem;
};

// Packs the results file at path. extras is handed the scratch results folder before it is
// packed, to put more files in.
PackOutcome PackResults(const std::string& path, const PackTools& tools,
                        const std::function<void(const std::string& folder)>& extras = nullptr);
