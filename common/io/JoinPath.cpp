#include "common/io/FileSystem.h"

namespace common {

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
    std::wstring path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    path.push_back(L'\\');
    path.append(name);
    return path;
}

}  // namespace common
