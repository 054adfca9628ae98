// The folder a benchmark fills with its data and empties again at the next
// run. A path given on the command line may be mistyped or name a folder that
// matters (the home folder, /tmp): only a folder that is new, empty or marked
// by an earlier run is ever emptied.
#pragma once

#include <string>

namespace corvane::bench {

// Empties the folder (creating it when missing) and marks it as a
// benchmark's. A folder that holds anything without that mark is left as it
// is: the reason goes to standard error and the answer is false.
bool emptyScratchFolder(const std::string& folder);

}  // namespace corvane::bench
