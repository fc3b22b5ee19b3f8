#pragma once
// `sixlanes save show FILE` and `sixlanes save check FILE`: inspect a profile, stage progress or
// skills file without starting the game.
namespace sl {

/// Runs the save tool on the command line `sixlanes save <show|check> FILE` (argv[1] is "save").
/// show: prints the file's object graph as JSON; 0, or 1 when it cannot be read.
/// check: 0 when the file is a readable profile, stage progress or skills file, else 1 with the
/// error. 2 for a bad command line.
int RunSaveTool(int argc, char** argv);

}  // namespace sl
