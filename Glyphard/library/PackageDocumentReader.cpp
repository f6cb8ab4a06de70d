#include "Glyphard/library/PackageDocumentReader.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

struct PackageDocumentReader::Job {
    ReadId id = 0;
    std::unique_ptr<PackageDocumentRead> read = std::make_unique<PackageDocumentRead>();
    std::atomic<bool> ended{false};
    std::thread thread;
};

PackageDocumentReader::PackageDocumentReader(std::function<void(ReadId)> ended) : ended_(std::move(ended)) {}

PackageDocumentReader::~PackageDocumentReader() {
    for (auto& job : jobs_) {
        if (job->thread.joinable()) job->thread.join();
    }
}

bool PackageDocumentReader::Start(std::wstring path) {
    Drop();
    CollectEnded();
    auto job = std::make_unique<Job>();
    job->id = next_++;
    Job* running = job.get();
    try {
        job->thread = std::thread([this, running, path = std::move(path)] {
            ReadPackageDocument(path, *running->read);
            running->ended = true;
            ended_(running->id);
        });
    } catch (const std::system_error&) {
        return false;
    }
    current_ = running->id;
    jobs_.push_back(std::move(job));
    return true;
}

std::unique_ptr<PackageDocumentRead> PackageDocumentReader::Take(ReadId id) {
    std::unique_ptr<PackageDocumentRead> result;
    auto found = std::find_if(jobs_.begin(), jobs_.end(), [id](const auto& job) { return job->id == id; });
    if (found != jobs_.end() && (*found)->ended && id == current_) {
        result = std::move((*found)->read);
        current_ = 0;
    }
    CollectEnded();
    return result;
}

void PackageDocumentReader::Drop() { current_ = 0; }

// Reads that have ended are joined (at once: their thread is past its last step) and freed.
void PackageDocumentReader::CollectEnded() {
    auto ended = [this](std::unique_ptr<Job>& job) {
        if (job->id == current_ || !job->ended) return false;
        if (job->thread.joinable()) job->thread.join();
        return true;
    };
    jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(), ended), jobs_.end());
}
