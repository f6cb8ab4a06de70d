#pragma once
// What a save of the library's documents did. A document with nothing to write is no failure.

#include <string>
#include <vector>

namespace glyphard::library {

enum class SaveOutcome { kSaved, kNothingToSave, kFailed };

struct LibrarySaveResult {
    std::vector<std::wstring> failedDocuments;  // the documents that could not be written
    bool Saved() const { return failedDocuments.empty(); }
};

}  // namespace glyphard::library
