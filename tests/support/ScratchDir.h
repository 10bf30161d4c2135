// A fresh folder of a test's own, removed with whatever the test left in it, read-only
// folders too. It is made in
// $TMPDIR when that is absolute, else in /tmp, or in a folder the test names (another
// volume), and its path is the resolved one, so it compares equal to what a program that
// resolves paths reports back.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace test {

class ScratchDir {
public:
    explicit ScratchDir(const char* prefix = "pulsarion-test", std::string base = std::string())
    {
        if (base.empty()) {
            const char* tmp = getenv("TMPDIR");
            base = tmp != NULL && tmp[0] == '/' ? tmp : "/tmp";
        }
        std::string pattern = base + "/" + prefix + "-XXXXXX";
        if (mkdtemp(pattern.data()) == NULL) {
            ADD_FAILURE() << "no scratch folder in " << base;
            return;
        }
        char real[PATH_MAX];
        fPath = realpath(pattern.c_str(), real) != NULL ? real : pattern;
    }
    ~ScratchDir()
    {
        if (fPath.empty())
            return;
        // Folders a test made read-only or unreadable must be opened up again to be removed.
        nftw(
            fPath.c_str(),
            [](const char* path, const struct stat*, int kind, FTW*) {
                if (kind == FTW_D || kind == FTW_DNR)
                    chmod(path, 0700);
                return 0;
            },
            32, FTW_PHYS);
        std::error_code error;
        std::filesystem::remove_all(fPath, error);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    bool Ok() const { return !fPath.empty(); }
    const std::string& Path() const { return fPath; }
    std::string Path(const std::string& name) const { return fPath + "/" + name; }

    // The names in the folder itself, without "." and "..", in no particular order.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(fPath, error))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::string fPath;
};

} // namespace test
