/*
 * Passes the arguments to od::RunCommandLine, whose result is the exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) { return od::RunCommandLine(argc, argv); }
