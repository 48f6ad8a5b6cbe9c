#pragma once
// The `stackorama save` command, for looking into save files by hand:
//   stackorama save show FILE    prints the record as one JSON object (see gameDataToJson)
//   stackorama save check FILE   tells whether FILE holds a readable record
// An unreadable file gives one line on err saying what is wrong and where (record, offset).

#include <iosfwd>
#include <string>
#include <vector>

// args are the words after "save". Returns the exit status: 0 done, 1 the file is
// unreadable, 2 wrong usage.
int runSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
