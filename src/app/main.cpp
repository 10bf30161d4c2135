// pulsarion: the desktop benchmark.
#include "app/PulsarionApp.h"

int main()
{
    PulsarionApp* app = new PulsarionApp();
    app->Run();
    const int status = app->ExitStatus();
    delete app;
    return status;
}
