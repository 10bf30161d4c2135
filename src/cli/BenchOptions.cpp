/*
 * Turns the command line and a text of test counts into settings, and checks output paths before
 * anything is written. ParseBenchOptions reads the arguments from left to right, storing what it
 * finds in a BenchOptions, and then checks which options may stand together. TakeValue fetches an
 * option's value and AddTests resolves test names, while the comparison options are handed to
 * functions of their own. ParseBenchCounts and CanWriteFile work independently of that pass.
 * Failures are returned as false with a message in error, and what was stored before the failure
 * stays stored.
 */
#include "cli/BenchOptions.h"

#include "cli/CompareCommand.h"
#include "cli/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// The limits and defaults quoted here are plain text, separate from the checks in the parser: a
// new range for --repeat, for instance, has to be changed here, in the condition and in its error
// message.
const char kBenchUsage[] =
    "usage: pulsarion-bench [--tests NAME,NAME...|--all] [--results FILE] [--json FILE]\n"
    "                       [--csv FILE] [--min-time S] [--repeat N] [--verbose] [--list]\n"
    "                       [--show FILE...] [--help] [--version]\n"
    "       pulsarion-bench --compare [FILE...] [--test NAME] [--percent]\n"
    "\n"
    "Runs the processor and disk tests once for every processor configuration, from all\n"
    "processors down to one, and prints their rates.\n"
    "\n"
    "  --tests NAMES   the tests to run, separated by commas (see --list)\n"
    "  --all           every processor and disk test\n"
    "  --results FILE  also write a results file, as the results window saves it\n"
    "  --json FILE     also write the results as JSON\n"
    "  --csv FILE      also write the results as CSV\n"
    "  --min-time S    repeat each measurement until its repetitions last S seconds\n"
    "                  (default 0.25); the median is recorded\n"
    "  --repeat N      make the whole run N times (1 to 1000): the table shows each\n"
    "                  rate's median and the spread of the runs (\"8023 \u00b10.4 %\"), the\n"
    "                  results file the medians, JSON and CSV every run as well\n"
    "  --verbose       let the tests' own diagnostics through to standard error\n"
    "  --list          list the tests and their estimated times\n"
    "  --show FILE...  print the results files given (with --json, --csv: convert them)\n"
    "  --compare FILES compare the results files given, one line per machine and\n"
    "                  configuration (no files: the sets the comparison window stores)\n"
    "  --test NAME     with --compare: that test only (default: every test)\n"
    "  --percent       with --compare: each rate also as a percentage of the first\n"
    "                  set's best rate of the test\n"
    "  --help          print this text\n"
    "  --version       print the program's version\n"
    "\n"
    "FILE \"-\" is standard input for --show, standard output for --json and --csv (the\n"
    "table is then left out). Outputs replace their files whole, or leave them as they were.\n"
    "\n"
    "Exit status:\n"
    "  0    every requested measurement recorded (or every file shown whole)\n"
    "  1    an input or output problem (outputs are checked before the run starts)\n"
    "  2    a usage error\n"
    "  3    finished, but some measurements failed or some records were bad (each named)\n"
    "  130  interrupted: processors restored, nothing written\n";

namespace {

// Ties a key to a member of BenchmarkCounts. One of the two member pointers is set and the other
// is null; ParseBenchCounts tests narrow to pick both the upper limit and the member to write, so
// a row with both null would dereference a null member pointer.
struct CountKey {
    const char* key;
    int64 BenchmarkCounts::*wide;
    int32 BenchmarkCounts::*narrow;
};

const CountKey kCountKeys[] = {
    {"strings", nullptr, &BenchmarkCounts::stringIterations},
    {"memory", nullptr, &BenchmarkCounts::memoryIterations},
    {"ackerman", nullptr, &BenchmarkCounts::ackermanIterations},
    {"sieve_us", &BenchmarkCounts::sieveDuration, nullptr},
    {"dhrystone", nullptr, &BenchmarkCounts::dhrystoneRuns},
    {"savage", nullptr, &BenchmarkCounts::savageIterations},
    {"fourier", nullptr, &BenchmarkCounts::fourierPasses},
    {"whetstone", nullptr, &BenchmarkCounts::whetstonePasses},
    {"disk_blocks", nullptr, &BenchmarkCounts::diskBlocks},
    {"files", nullptr, &BenchmarkCounts::lifeCycleFiles},
    {"pause_us", &BenchmarkCounts::configurationPause, nullptr},
    {"graphics", nullptr, &BenchmarkCounts::graphicsIterations},
    {"min_time_us", &BenchmarkCounts::minTime, nullptr},
};

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. The
// callers skip those after trimming. Without a further separator, end is npos and substr cuts the
// oversized length down to the rest of the text.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}


// Resolves a comma-separated list of labels and appends the tests to options.tests. Since it
// appends, several --tests options add up. Empty items are skipped, so "a,,b" is accepted.
bool AddTests(const std::string& list, bool graphicsAvailable, BenchOptions& options,
              std::string& error)
{
    for (const std::string& part : Split(list, ',')) {
        std::string name = Trim(part);
        if (name.empty())
            continue;
        const BenchmarkTestInfo* info = BenchmarkTestByLabel(name.c_str());
        if (!info) {
            error = "unknown test \"" + name + "\" (--list shows the tests)";
            return false;
        }
        // Refused while parsing, so a program without the graphics window fails before any test
        // starts.
        if (info->test == kTestGraphics && !graphicsAvailable) {
            error = "the graphics test needs the graphics window, which this program lacks";
            return false;
        }
        // A test named twice is kept once, at its first place, so the order of the list is the
        // order of first mention.
        if (std::find(options.tests.begin(), options.tests.end(), info->test) ==
            options.tests.end())
            options.tests.push_back(info->test);
    }
    // Catches a list of nothing but commas and blanks, such as ",". The check looks at the tests
    // gathered so far, including those of an earlier --tests.
    if (options.tests.empty()) {
        error = "--tests names no test";
        return false;
    }
    return true;
}

} // namespace

// Accepts both "--json=FILE" and "--json FILE". In the second form it advances the caller's index,
// so that the loop in ParseBenchOptions does not read the value again as an option. The value may
// itself contain "=", because the cut is made at the first one. The following argument is taken
// whatever it looks like, even if it begins with "--".
bool TakeValue(const std::string& argument, const char* name, int argc, const char* const* argv,
               int& i, std::string& value, std::string& error)
{
    size_t equals = argument.find('=');
    if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
    } else if (i + 1 < argc) {
        value = argv[++i];
    } else {
        error = std::string(name) + " needs a value";
        return false;
    }
    // Reached by "--json=" and by an empty argument after the option; an empty string therefore
    // never gets stored as a value.
    if (value.empty()) {
        error = std::string(name) + " needs a value";
        return false;
    }
    return true;
}

bool ParseBenchOptions(int argc, const char* const* argv, bool graphicsAvailable,
                       BenchOptions& options, std::string& error)
{
    // Starts from the defaults, so nothing the caller had in options survives a parse.
    options = BenchOptions();
    bool showing = false;
    for (int i = 1; i < argc; i++) {
        std::string argument = argv[i];
        // The part before "=", or the whole argument if there is none, since substr with npos
        // takes everything. Options with a value are matched by name and plain switches by the
        // full argument, so "--all=x" does not pass as --all.
        std::string name = argument.substr(0, argument.find('='));
        // After --show, arguments are files until one begins with "--". A single "-" does not, so
        // standard input can be listed among them.
        if (showing && argument.rfind("--", 0) != 0) {
            options.show.push_back(argument);
            continue;
        }
        showing = false;
        std::string value;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--list") {
            options.list = true;
        } else if (argument == "--all") {
            options.all = true;
        } else if (argument == "--show") {
            showing = true;
        } else if (name == "--tests") {
            if (!TakeValue(argument, "--tests", argc, argv, i, value, error) ||
                !AddTests(value, graphicsAvailable, options, error))
                return false;
        } else if (name == "--min-time") {
            if (!TakeValue(argument, "--min-time", argc, argv, i, value, error))
                return false;
            char* end = nullptr;
            const double seconds = strtod(value.c_str(), &end);
            // Written as !(seconds >= 0.0) so that "nan", which strtod accepts, is refused as
            // well: a comparison with NaN is false. Trailing text as in "2s" is caught by *end.
            if (end == value.c_str() || *end != '\0' || !(seconds >= 0.0) || seconds > 3600.0) {
                error = "--min-time needs seconds from 0 to 3600";
                return false;
            }
            // Stored in microseconds, rounded to the nearest: "0.25" becomes 250000.
            options.minTime = static_cast<bigtime_t>(seconds * 1000000.0 + 0.5);
        } else if (name == "--repeat") {
            if (!TakeValue(argument, "--repeat", argc, argv, i, value, error))
                return false;
            char* end = nullptr;
            // strtol sets errno on overflow but does not clear it on success, so a value left by
            // an earlier call would make a good number look bad.
            errno = 0;
            const long runs = strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || errno != 0 || runs < 1 || runs > 1000) {
                error = "--repeat needs a number of runs from 1 to 1000";
                return false;
            }
            options.repeat = static_cast<int32>(runs);
        } else if (name == "--results" || name == "--json" || name == "--csv") {
            if (!TakeValue(argument, name.c_str(), argc, argv, i, value, error))
                return false;
            std::string& target = name == "--results" ? options.results
                                  : name == "--json"  ? options.json
                                                      : options.csv;
            // When the same output option is given twice, the last one counts.
            target = value;
        } else if (TakeCompareOption(argument, name, argc, argv, i, options, error)) {
            // The return value says that the option was recognised, and error whether it was also
            // valid. Both have to be looked at before going on to the next argument.
            if (!error.empty())
                return false;
        } else {
            error = "unknown option \"" + argument + "\"";
            return false;
        }
    }
    // These requests skip the checks of combinations below, so --list works without any test
    // chosen. A malformed option anywhere on the line has still failed in the loop above.
    if (options.help || options.version || options.list)
        return true;
    if (!CheckCompareOptions(options, error))
        return false;
    // A comparison neither runs tests nor shows files, so the rules for those two do not apply to
    // it, and neither does the demand for something to do.
    if (options.compare)
        return true;
    if (options.all && !options.tests.empty()) {
        error = "--all and --tests exclude each other";
        return false;
    }
    const bool show = !options.show.empty();
    // showing is still set with no file collected only if --show was the very last argument.
    if (showing && !show) {
        error = "--show needs at least one results file";
        return false;
    }
    if (show && options.Runs()) {
        error = "--show prints files; it does not run tests";
        return false;
    }
    if (show && options.repeat > 1) {
        error = "--repeat repeats a run; it cannot be used with --show";
        return false;
    }
    if (show && !options.results.empty()) {
        error = "--results writes a new run; it cannot be used with --show";
        return false;
    }
    if (!show && !options.Runs()) {
        error = "nothing to do: give --tests, --all, --show or --list";
        return false;
    }
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--results", &options.results}, {"--json", &options.json}, {"--csv", &options.csv}};
    // Compares each pair once: results with json, results with csv, json with csv. Two outputs on
    // one file would overwrite each other. The option names stand beside the values so that the
    // message can name both.
    for (size_t i = 0; i < 3; i++) {
        for (size_t j = i + 1; j < 3; j++) {
            if (SameOutput(*outputs[i].second, *outputs[j].second)) {
                error = std::string(outputs[i].first) + " and " + outputs[j].first +
                        " name the same file";
                return false;
            }
        }
    }
    if (options.results == "-") {
        error = "--results writes a file; \"-\" is for --json and --csv";
        return false;
    }
    return true;
}

// Applies items such as "tiny,files=5" from left to right onto counts. A null text changes
// nothing. On a bad item the ones before it have already been applied.
bool ParseBenchCounts(const char* text, BenchmarkCounts& counts, std::string& error)
{
    for (const std::string& part : Split(text ? text : "", ',')) {
        std::string item = Trim(part);
        if (item.empty())
            continue;
        if (item == "tiny") {
            // Replaces the whole set, so "tiny" belongs first: "tiny,files=5" keeps the 5, while
            // "files=5,tiny" loses it.
            counts = BenchmarkCounts::Tiny();
            continue;
        }
        size_t equals = item.find('=');
        std::string key = item.substr(0, equals);
        const CountKey* found = nullptr;
        for (const CountKey& k : kCountKeys) {
            if (key == k.key)
                found = &k;
        }
        // An item without "=" must stop here, even if its key is known: equals + 1 would wrap
        // round to 0 below and the key itself would be read as the number.
        if (!found || equals == std::string::npos) {
            error = "unknown count \"" + item + "\"";
            return false;
        }
        std::string number = item.substr(equals + 1);
        char* end = nullptr;
        errno = 0;
        long long value = strtoll(number.c_str(), &end, 10);
        // A narrow count must fit the int32 it is cast to; a wide one may go up to 2 to the power
        // 40, which is 1099511627776.
        const long long limit = found->narrow ? 2147483647LL : (1LL << 40);
        // The test for an empty number is needed because strtoll returns 0 for "files=" with end
        // at the terminator, which would otherwise pass as a zero.
        if (number.empty() || *end != '\0' || errno != 0 || value < 0 || value > limit) {
            error = "bad value in \"" + item + "\"";
            return false;
        }
        if (found->narrow)
            counts.*(found->narrow) = static_cast<int32>(value);
        else
            counts.*(found->wide) = value;
    }
    return true;
}

// Asks whether path could be written, without creating or opening it, so a run can be refused
// beforehand and an existing file stays untouched. Which permission matters depends on what stands
// at the path: its own for a device, the folder's for anything that gets replaced.
bool CanWriteFile(const std::string& path, std::string& error)
{
    if (path == "-")
        return true;
    struct stat info;
    // lstat looks at a link itself, not at its target, so a link goes on to the folder check even
    // if it points nowhere.
    const bool exists = lstat(path.c_str(), &info) == 0;
    // ENOENT is no failure yet: the name may simply be new, and a missing folder is reported
    // further down.
    if (!exists && errno != ENOENT) {
        error = "cannot write " + path + ": " + strerror(errno);
        return false;
    }
    if (exists && !S_ISLNK(info.st_mode)) {
        if (S_ISDIR(info.st_mode)) {
            error = "cannot write " + path + ": it is a folder";
            return false;
        }
        if (!S_ISREG(info.st_mode)) {
            // A device or FIFO is written as it is.
            if (access(path.c_str(), W_OK) != 0) {
                error = "cannot write " + path + ": " + strerror(errno);
                return false;
            }
            return true;
        }
    }
    // A regular file, a link or a new name: the file is replaced through its folder.
    size_t slash = path.find_last_of('/');
    // "out.csv" gives ".", "/out.csv" gives "/" and "a/out.csv" gives "a". The root needs its own
    // case, as cutting before the slash would leave an empty name.
    std::string folder = slash == std::string::npos ? "."
                         : slash == 0               ? "/"
                                                    : path.substr(0, slash);
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "cannot write " + path + ": no folder " + folder;
        return false;
    }
    if (access(folder.c_str(), W_OK) != 0) {
        error = "cannot write " + path + ": " + strerror(errno);
        return false;
    }
    return true;
}
