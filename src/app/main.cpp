/*
 * Parses the command line, then runs the app or returns the parser's exit code.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  quorvix::ParsedCommandLine parsed = quorvix::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  quorvix::GameApp app(*parsed.options);
  return app.Run();
}
