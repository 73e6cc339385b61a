// Running varntool as the program itself, in the current (scratch) folder, for the varntool tests.
#pragma once
#include "tests/support/levelfile_fixture.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

inline std::string Quote(const std::string &arg)
{
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string Slurp(const std::string &path)
{
    const Bytes bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Runs varntool in the current (scratch) folder with the arguments, after the shell commands in
// before (limits such as "ulimit -v 200000;").
inline ToolRun Varntool(const std::vector<std::string> &args, const std::string &before = "")
{
    std::string command = before;
    command += Quote(VARN_BINARY_DIR "/varntool");
    for (const std::string &a : args) {
        command += ' ';
        command += Quote(a);
    }
    command += " >varntool.out 2>varntool.err";
    int raw = std::system(command.c_str());
    ToolRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp("varntool.out");
    r.err = Slurp("varntool.err");
    return r;
}

inline std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
}

