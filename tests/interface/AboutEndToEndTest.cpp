// The about box on a private X server, driven with xdotool: a click on its web link starts
// the desktop's browser (a recording xdg-open first on PATH) with the address, and a press
// that is released off the link opens nothing. Skips when Xvfb, xdotool or import is
// missing.
#define KITDEMO_PATH INTERFACEDEMO_PATH
#include "kits/interface/EndToEnd.h"
#include "support/ScratchDir.h"

#include <fstream>

namespace {

using e2e::Box;
using e2e::Child;

constexpr const char* kAddress = "https://maker.example/about?x=1&y=2";

class AboutEndToEnd : public e2e::EndToEnd {
protected:
    void SetUp() override
    {
        e2e::EndToEnd::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(fScratch.Ok());
        fDir = fScratch.Path();
        std::ofstream script(fDir + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" << fDir << "/opened\"\n";
        script.close();
        chmod((fDir + "/xdg-open").c_str(), 0755);
        // The about page records the version in the application file: a copy of the demo.
        ASSERT_EQ(0, e2e::RunProgram({"/bin/cp", INTERFACEDEMO_PATH, fDir + "/demo"}, fEnv));
        for (std::string& entry : fEnv)
            if (entry.rfind("PATH=", 0) == 0)
                entry = "PATH=" + fDir + ":" + entry.substr(5);
        fEnv.push_back("PULSARION_APP_FILE=" + fDir + "/demo");
        fEnv.push_back(std::string("PULSARION_WEB_ADDRESS=") + kAddress);
    }
    void StartPage(const char* page)
    {
        fDemo = std::make_unique<Child>(std::vector<std::string>{fDir + "/demo", page}, fEnv, true);
        ASSERT_TRUE(fDemo->Started());
        ASSERT_TRUE(ReadUntil("ready")) << "interfacedemo came up";
    }

    void MoveTo(int x, int y) { Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }

    // What the recording xdg-open was given, once it has run; the hang guard is CTest's.
    std::string Opened()
    {
        std::string path = fDir + "/opened";
        while (access(path.c_str(), F_OK) != 0)
            usleep(20000);
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Pixels of the link's text in one colour, once the screen shows some.
    int LinkPixels(const Box& url, bool (*colour)(uint32_t))
    {
        int count = 0;
        for (int tries = 0; tries < 50 && count == 0; tries++)
            count = Take().Count(url.left, url.top, url.right, url.bottom, colour);
        return count;
    }

    test::ScratchDir fScratch{"pulsarion-about"};
    std::string fDir;
};

bool Blue(uint32_t p)
{
    return (p >> 16 & 0xff) < 80 && (p >> 8 & 0xff) < 80 && (p & 0xff) > 200;
}

bool Magenta(uint32_t p)
{
    return (p >> 16 & 0xff) > 200 && (p >> 8 & 0xff) < 80 && (p & 0xff) > 200;
}

TEST_F(AboutEndToEnd, ClickingTheWebLinkOpensTheAddressAndAPressOffItDoesNot)
{
    StartPage("about");
    Box url = fFrames["url"];
    ASSERT_GT(url.right, url.left);

    // Pressed on the link, released beside it: nothing is opened.
    MoveTo(url.CentreX(), url.CentreY());
    Xdotool({"mousedown", "1"});
    MoveTo(url.CentreX(), url.bottom + 25);
    Xdotool({"mouseup", "1"});
    EXPECT_GT(LinkPixels(url, Blue), 0) << "the link is blue again, not visited";
    EXPECT_EQ(Take().Count(url.left, url.top, url.right, url.bottom, Magenta), 0);

    MoveTo(url.CentreX(), url.CentreY());
    Xdotool({"click", "1"});
    EXPECT_EQ(Opened(), std::string(kAddress) + "\n") << "one xdg-open, with the address alone";
    EXPECT_GT(LinkPixels(url, Magenta), 0) << "a visited link turns magenta";
}

} // namespace
