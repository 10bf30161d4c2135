// What a program left behind, for the end-to-end tests: the files under a folder, and the
// names in /tmp that the program could have made there itself.
#pragma once

#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>

namespace test {

// Every file under folder (links and other non-folders included), by its path below it
// with below in front.
inline void FilesUnder(const std::string& folder, const std::string& below,
                       std::set<std::string>& files)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st;
        const std::string path = folder + "/" + name;
        if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            FilesUnder(path, below + name + "/", files);
        else
            files.insert(below + name);
    }
    closedir(dir);
}

// Names in /tmp that the program could have made there: the results folder and the packs,
// zip's scratch files, anything named after the program.
inline std::set<std::string> ProgramNamesInTmp()
{
    std::set<std::string> names;
    if (DIR* dir = opendir("/tmp")) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "results" || name.find("Pulsarion") != std::string::npos ||
                name.rfind("pack-", 0) == 0 || name.rfind("zi", 0) == 0)
                names.insert(name);
        }
        closedir(dir);
    }
    return names;
}

} // namespace test
