#pragma once
// One function per subcommand of kestrane-bench; argv holds the arguments after its name.

namespace kestrane::bench {

int scan_command(int argc, char** argv);
int locate_command(int argc, char** argv);
int replace_command(int argc, char** argv);
int floor_command(int argc, char** argv);
int corpus_command(int argc, char** argv);
int tree_command(int argc, char** argv);
int doc_edit_command(int argc, char** argv);

}  // namespace kestrane::bench
