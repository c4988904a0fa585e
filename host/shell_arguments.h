#pragma once
// The shell's command line (cadhost [--cfg NAME=VALUE]... [--cfg-file FILE]... [--design FILE]
// [--load APPLICATION]... [-c COMMAND]... [SCRIPT]), read apart from what the shell then does.
#include <string>
#include <vector>

namespace host::shell {

extern const char* const usage;

struct Arguments {
  bool help = false;  // --help or -h: the reading stopped there
  std::vector<std::string> loads, commands;
  std::string script, design;
};

// Reads argv[1] on. --cfg and --cfg-file take effect as they are read (host::config), so that a
// later refusal leaves the earlier settings made. False with the message to show, usage
// included where it helps, when an argument is refused.
bool parseArguments(int argc, const char* const* argv, Arguments& out, std::string& error);

}  // namespace host::shell
