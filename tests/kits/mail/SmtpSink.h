// The tests' mail server: smtp_sink.py started on 127.0.0.1 at a port of its choosing, its
// messages read back from the folder it files them in. Tests skip when python3 with
// aiosmtpd (python3-aiosmtpd) is not there.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test {

struct ReceivedPart {
    std::string name;
    std::string type;
    std::string bytes;
};

struct ReceivedMail {
    std::string sender;
    std::vector<std::string> recipients;
    std::map<std::string, std::string> headers;
    std::string body;
    std::string raw;
    std::vector<ReceivedPart> parts;
};

inline std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A port on 127.0.0.1 that nothing listens on (bound, then let go): a mail server that is
// not there.
inline int ClosedPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

class SmtpSink {
public:
    // A python3 that has aiosmtpd; empty when none has.
    static std::string Python()
    {
        for (const char* candidate : {"/usr/bin/python3", "python3"}) {
            std::string command = std::string(candidate) + " -c 'import aiosmtpd' 2>/dev/null";
            if (std::system(command.c_str()) == 0)
                return candidate;
        }
        return std::string();
    }

    SmtpSink(const std::string& output, const std::vector<std::string>& options = {})
        : fOutput(output)
    {
        std::string python = Python();
        if (python.empty())
            return;
        if (python.find('/') == std::string::npos)
            python = "/usr/bin/env";
        std::vector<std::string> args;
        if (python == "/usr/bin/env")
            args = {"/usr/bin/env", "python3"};
        else
            args = {python};
        args.push_back(SMTP_SINK_SCRIPT);
        args.push_back(output);
        args.insert(args.end(), options.begin(), options.end());
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&fPid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            fPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        char c;
        pollfd p{out[0], POLLIN, 0};
        while (fPid > 0 && poll(&p, 1, 30000) > 0 && read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        fPort = atoi(line.c_str());
    }
    ~SmtpSink() { Stop(); }
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    bool Running() const { return fPid > 0 && fPort > 0; }
    int Port() const { return fPort; }
    std::string Url() const { return "smtp://127.0.0.1:" + std::to_string(fPort); }

    void Stop()
    {
        if (fPid > 0) {
            kill(fPid, SIGTERM);
            waitpid(fPid, nullptr, 0);
            fPid = -1;
        }
    }

    // How many messages have been filed so far.
    int Count() const
    {
        int n = 0;
        struct stat st;
        while (stat((fOutput + "/" + std::to_string(n + 1)).c_str(), &st) == 0)
            n++;
        return n;
    }

    // Message number n (from 1), once it is there; false after a generous wait.
    bool Wait(int n, ReceivedMail* mail, int seconds = 30) const
    {
        std::string folder = fOutput + "/" + std::to_string(n);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        struct stat st;
        while (stat(folder.c_str(), &st) != 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::istringstream envelope(ReadWhole(folder + "/envelope"));
        std::getline(envelope, mail->sender);
        std::string line;
        while (std::getline(envelope, line))
            mail->recipients.push_back(line);
        std::istringstream headers(ReadWhole(folder + "/headers"));
        while (std::getline(headers, line)) {
            size_t colon = line.find(": ");
            if (colon != std::string::npos)
                mail->headers[line.substr(0, colon)] = line.substr(colon + 2);
        }
        mail->body = ReadWhole(folder + "/body");
        mail->raw = ReadWhole(folder + "/raw");
        std::istringstream parts(ReadWhole(folder + "/parts"));
        while (std::getline(parts, line)) {
            std::istringstream fields(line);
            std::string k;
            ReceivedPart part;
            std::getline(fields, k, '\t');
            std::getline(fields, part.name, '\t');
            std::getline(fields, part.type, '\t');
            part.bytes = ReadWhole(folder + "/part-" + k);
            mail->parts.push_back(part);
        }
        return true;
    }

private:
    std::string fOutput;
    pid_t fPid = -1;
    int fPort = 0;
};

} // namespace test
