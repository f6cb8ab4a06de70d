#include "common/io/WriteFault.h"

#include <atomic>
#include <cstdint>

#include "common/io/WriteLoop.h"

namespace common {

namespace {
std::atomic<std::size_t> g_writeFaultLimit{SIZE_MAX};
}  // namespace

void SetWriteFault(std::size_t bytesBeforeFailure) { g_writeFaultLimit.store(bytesBeforeFailure); }
void ClearWriteFault() { g_writeFaultLimit.store(SIZE_MAX); }
std::size_t WriteFaultLimit() { return g_writeFaultLimit.load(); }

}  // namespace common
