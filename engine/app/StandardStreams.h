#pragma once
// The program's standard input, output and error when it was started with one of them closed
// (`snare --trace - >&-`). A closed descriptor would be handed to the next file the program
// opens, and standard output's bytes would land in the trace file; so each closed one is held
// by /dev/null opened for reading only: what the program reads there is empty, and what it
// writes there fails as a write to a closed output does, and is reported.

namespace engine {

class StandardStreams {
 public:
  /// Holds every closed one of descriptors 0, 1 and 2. Call first thing in main().
  static void holdClosed();
};

}  // namespace engine
