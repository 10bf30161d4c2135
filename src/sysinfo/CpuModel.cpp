/*
 * Turns the kernel's processor list into a CpuModel and then into one line of text. ReadCpuModel
 * loads the file and hands its text to ParseCpuModel, which fills the fields from key and value
 * lines; CpuModelText formats the result. A number that is absent or unreadable stays -1
 * throughout, and the formatter relies on this to tell the ARM layout from the other.
 */
#include "sysinfo/CpuModel.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    // The carriage return is dropped too, since Number rejects a value with anything after its
    // digits.
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A decimal or 0x-prefixed number; -1 when the text is not one.
int Number(const std::string& text)
{
    // Without this test strtol would read nothing, leave end on the terminator and pass off 0 as a
    // valid number.
    if (text.empty())
        return -1;
    char* end = nullptr;
    // Base 0 takes the base from the prefix: "0x41" gives 65 and "25" gives 25.
    const long value = strtol(text.c_str(), &end, 0);
    if (*end != '\0' || value < 0 || value > 0x7fffffff)
        return -1;
    return static_cast<int>(value);
}

} // namespace

CpuModel ParseCpuModel(const std::string& cpuinfo)
{
    CpuModel model;
    std::string fallbackName;
    std::istringstream lines(cpuinfo);
    std::string line;
    bool seenProcessor = false;
    while (std::getline(lines, line)) {
        // Only the first colon splits the line, so a value may hold colons itself.
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, colon));
        const std::string value = Trim(line.substr(colon + 1));
        if (key == "processor") {
            // The second processor's entry begins: the first one's fields are all read.
            // On old ARM kernels "Processor" (capital) is the model name instead.
            if (seenProcessor)
                break;
            seenProcessor = true;
        } else if (key == "model name") {
            if (model.name.empty())
                model.name = value;
        } else if (key == "Processor" || key == "Hardware" || key == "Model") {
            // Kept apart from the name, because a "model name" line further down must still take
            // precedence.
            if (fallbackName.empty())
                fallbackName = value;
        } else if (key == "cpu family" || key == "CPU architecture") {
            model.family = Number(value);
        } else if (key == "model" || key == "CPU part") {
            model.model = Number(value);
        } else if (key == "stepping" || key == "CPU revision") {
            model.stepping = Number(value);
        } else if (key == "CPU implementer") {
            model.implementer = Number(value);
        } else if (key == "CPU variant") {
            model.variant = Number(value);
        }
    }
    if (model.name.empty())
        model.name = fallbackName;
    return model;
}

CpuModel ReadCpuModel(const char* root)
{
    std::string path = root && *root ? root : "/";
    if (path.back() != '/')
        path += '/';
    path += "proc/cpuinfo";
    std::ifstream file(path);
    if (!file)
        return CpuModel();
    // Streaming to the end needs no file size, which proc files report as 0.
    std::ostringstream text;
    text << file.rdbuf();
    return ParseCpuModel(text.str());
}

std::string CpuModelText(const CpuModel& model)
{
    if (!model.Known())
        return "";
    char buffer[160];
    if (model.implementer >= 0) {
        // An unset variant or part prints as 0, because -1 under %x would come out as ffffffff.
        // The model name is joined outside the buffer, so a long one is not cut.
        snprintf(buffer, sizeof(buffer),
                 "implementer 0x%x architecture %d variant 0x%x part 0x%x revision %d",
                 model.implementer, model.family, model.variant < 0 ? 0 : model.variant,
                 model.model < 0 ? 0 : model.model, model.stepping);
        return (model.name.empty() ? std::string("ARM") : model.name) + ", " + buffer;
    }
    snprintf(buffer, sizeof(buffer), "family %d model %d stepping %d", model.family, model.model,
             model.stepping);
    return (model.name.empty() ? std::string("Processor") : model.name) + ", " + buffer;
}
