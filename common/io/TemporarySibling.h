#pragma once
// Names the temporary file an atomic write goes through: beside the target, so that the final
// rename stays on one volume, and unique within the machine, so that two writers never share it.

#include <string>

namespace common {

std::wstring TemporarySiblingPath(const std::wstring& path, unsigned long processId);

}  // namespace common
