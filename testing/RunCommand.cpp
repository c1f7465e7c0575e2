#include "testing/RunCommand.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/FileContents.h"
#include "testing/TemporaryFolder.h"

extern char** environ;

namespace quindra::testing_support {

CommandResult runCommand(const std::vector<std::string>& arguments) {
  CommandResult result;
  if (arguments.empty()) return result;
  // The child's output goes to files rather than pipes, so that a chatty program cannot block
  // on a full pipe while we wait for it.
  const TemporaryFolder capture("quindra-run");
  const std::string outPath = (capture / "out").string();
  const std::string errPath = (capture / "err").string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    result.err = "cannot start " + arguments.front();
    return result;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = base::readFileText(outPath);
  result.err = base::readFileText(errPath);
  return result;
}

}  // namespace quindra::testing_support
