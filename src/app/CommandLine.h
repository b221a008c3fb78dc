#pragma once

namespace od {

// Parses the arguments and runs what they ask for; returns the exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace od
