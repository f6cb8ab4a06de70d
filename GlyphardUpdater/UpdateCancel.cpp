#include "GlyphardUpdater/UpdateCancel.h"

namespace glyphard::updater {

std::atomic<bool> UpdateCancelled{false};

}  // namespace glyphard::updater
