#pragma once
// Reads the package document on a thread of its own, one read per reload, and tells the owner
// when a read has ended (on the reading thread: the window posts itself a message). A read that
// was dropped (a close or a sign-out during it) ends unseen; the owner's destruction waits for
// any read still running, so nothing outlives the library it was meant for.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Glyphard/library/PackageDocumentRead.h"

class PackageDocumentReader {
public:
    using ReadId = std::uint64_t;
    // Called on the reading thread when a read has ended; it must not block.
    explicit PackageDocumentReader(std::function<void(ReadId)> ended);
    ~PackageDocumentReader();
    PackageDocumentReader(const PackageDocumentReader&) = delete;
    PackageDocumentReader& operator=(const PackageDocumentReader&) = delete;

    // Starts reading `path` (empty: no document; the read ends at once with nothing read). An
    // earlier read still running is dropped. False when no thread could be started.
    bool Start(std::wstring path);
    // The current read's result once its `ended` call has come; null for a dropped or unknown
    // read, or when asked twice.
    std::unique_ptr<PackageDocumentRead> Take(ReadId id);
    // The current read's result will not be taken.
    void Drop();
    bool Reading() const { return current_ != 0; }

private:
    struct Job;
    void CollectEnded();

    std::function<void(ReadId)> ended_;
    std::vector<std::unique_ptr<Job>> jobs_;
    ReadId next_ = 1;
    ReadId current_ = 0;  // 0: none wanted
};
