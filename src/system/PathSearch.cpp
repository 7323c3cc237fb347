// PATH lookup through stat() and access().
#include "system/PathSearch.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vemra {

// Walks the list entry by entry and tests each candidate with stat(), which follows symbolic
// links, so a link to a directory is passed over too.
std::string findInPath(const std::string& name, const std::string& pathList, PathMatch match) {
    if (name.empty() || name.find('/') != std::string::npos) return {};
    size_t start = 0;
    // With "<=", an empty last entry still gets its turn; after it, start is size + 1 and the loop
    // ends.
    while (start <= pathList.size()) {
        size_t end = pathList.find(':', start);
        if (end == std::string::npos) end = pathList.size();
        std::string dir = pathList.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        if (dir.back() != '/') dir += '/';
        const std::string candidate = dir + name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (match == PathMatch::Executable && ::access(candidate.c_str(), X_OK) != 0) continue;
        return candidate;
    }
    return {};
}

}  // namespace vemra
