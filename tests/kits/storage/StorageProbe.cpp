// A small executable for the storage tests: it is copied, has resources packed into it and
// must still run afterwards. It prints a fixed line, then its arguments one per line; with
// the single argument "--cwd" it prints its current directory instead. With the variable
// STORAGE_PROBE_OUT set it writes into that file rather than to standard output. With
// "--wait FILE" it keeps running until FILE exists (at most a minute), so that a test can
// change the file of a program that is running. With "--signals" it prints how it found
// SIGPIPE, its signal mask and its session.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    const char* target = getenv("STORAGE_PROBE_OUT");
    FILE* out = target != NULL && target[0] != '\0' ? fopen(target, "w") : stdout;
    if (out == NULL)
        return 2;
    fprintf(out, "storage probe ok\n");
    if (argc == 3 && strcmp(argv[1], "--wait") == 0) {
        struct stat st;
        for (int i = 0; i < 6000 && stat(argv[2], &st) != 0; i++)
            usleep(10000);
    } else if (argc == 2 && strcmp(argv[1], "--signals") == 0) {
        struct sigaction pipe;
        sigaction(SIGPIPE, NULL, &pipe);
        sigset_t blocked;
        sigprocmask(SIG_SETMASK, NULL, &blocked);
        bool none = true;
        for (int signal = 1; signal < NSIG; signal++)
            none = none && sigismember(&blocked, signal) != 1;
        fprintf(out, "SIGPIPE %s\n", pipe.sa_handler == SIG_IGN ? "ignored" : "default");
        fprintf(out, "blocked %s\n", none ? "none" : "some");
        fprintf(out, "session %s\n", getsid(0) == getpid() ? "own" : "shared");
    } else if (argc == 2 && strcmp(argv[1], "--cwd") == 0) {
        char buffer[4096];
        fprintf(out, "%s\n", getcwd(buffer, sizeof(buffer)) ? buffer : "?");
    } else {
        for (int i = 1; i < argc; i++)
            fprintf(out, "%s\n", argv[i]);
    }
    if (out != stdout)
        fclose(out);
    return argc > 1 && strcmp(argv[1], "--fail") == 0 ? 3 : 0;
}
