// Stand-ins for the desktop's tools: a folder put first on PATH whose xdg-open and
// xdg-email write their arguments, one per line, into a file of their own in an output
// folder, so a test sees exactly what the tool was given without a desktop being touched.
#pragma once

#include "kits/storage/StorageSandbox.h"

#include <chrono>
#include <dirent.h>
#include <string>
#include <thread>
#include <vector>

class FakeTools {
public:
    explicit FakeTools(const StorageSandbox& box)
        : fBin(box.Path("fakebin")), fOut(box.Path("fakeout"))
    {
        mkdir(fBin.c_str(), 0700);
        mkdir(fOut.c_str(), 0700);
        for (const char* name : {"xdg-open", "xdg-email"}) {
            std::string script = "#!/bin/sh\n"
                                 "out=\"" +
                                 fOut + "/" + name +
                                 ".$$\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
                                 "mv \"$out.part\" \"$out\"\n";
            std::string path = fBin + "/" + name;
            StorageSandbox::Write(path, script);
            chmod(path.c_str(), 0700);
        }
        setenv("PATH", (fBin + ":/usr/bin:/bin").c_str(), 1);
    }

    const std::string& Bin() const { return fBin; }

    // The argument lists the tools wrote, once count of them are there (the tools run on
    // their own, not waited for); whatever is there after a generous wait otherwise.
    std::vector<std::vector<std::string>> Calls(size_t count, const char* tool) const
    {
        std::vector<std::vector<std::string>> calls;
        for (int i = 0; i < 400; i++) {
            calls = Collect(tool);
            if (calls.size() >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return calls;
    }

    std::vector<std::vector<std::string>> Collect(const char* tool) const
    {
        std::vector<std::vector<std::string>> calls;
        DIR* dir = opendir(fOut.c_str());
        if (dir == nullptr)
            return calls;
        std::string prefix = std::string(tool) + ".";
        while (struct dirent* d = readdir(dir)) {
            std::string name = d->d_name;
            if (name.compare(0, prefix.size(), prefix) != 0 || name.ends_with(".part"))
                continue;
            std::vector<std::string> lines;
            std::string text = StorageSandbox::Read(fOut + "/" + name), line;
            for (char c : text) {
                if (c == '\n') {
                    lines.push_back(line);
                    line.clear();
                } else {
                    line += c;
                }
            }
            calls.push_back(lines);
        }
        closedir(dir);
        return calls;
    }

private:
    std::string fBin;
    std::string fOut;
};
