// The graphics tests of the command line. They need a display, and pulsarion-bench links
// none, so they run in a second program, pulsarion-bench-graphics, built from the same main
// with the graphics window linked in. pulsarion-bench hands a run that asks for them over
// to that program, found beside its own executable.
#pragma once

#include <string>

class Benchmark;
class Results;

// Installs the graphics tests into the run controller; false in a program without them.
bool InstallBenchGraphics(Benchmark& benchmark);
// After the run: a screen seen on the headless backend is marked so in the screen line.
void MarkBenchScreen(Results& results);

// Whether the environment names a display the graphics window can open on: DISPLAY or
// WAYLAND_DISPLAY, or PULSARION_DISPLAY=headless (for the test suite). False with the
// reason in error.
bool GraphicsDisplayNamed(std::string& error);
// Replaces this process with pulsarion-bench-graphics from this program's folder, with the
// same arguments. Returns only when that fails, with the reason in error.
void ExecBenchGraphics(char** argv, std::string& error);
