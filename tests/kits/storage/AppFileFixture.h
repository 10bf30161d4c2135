// A test fixture whose "application file" is a fresh copy of a real ELF executable (the
// storage probe), reached through PULSARION_APP_FILE, inside a private sandbox.
#pragma once

#include "kits/storage/StorageSandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

class AppFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fBox.Ok());
        fApp = fBox.Path("home/Pulsarion app");
        ASSERT_TRUE(StorageSandbox::Copy(STORAGE_PROBE, fApp));
        setenv("PULSARION_APP_FILE", fApp.c_str(), 1);
    }

    // The copy still starts and says what it always says.
    bool StillRuns() const
    {
        std::string output;
        return fBox.Run(fApp, {}, &output) == 0 && output == "storage probe ok\n";
    }

    ino_t Inode() const
    {
        struct stat st;
        return stat(fApp.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    std::string TempFolder() const
    {
        return fBox.Path("tmp/pulsarion-" + std::to_string(geteuid()));
    }

    StorageSandbox fBox;
    std::string fApp;
};
