#pragma once
// Catalogue font files from the service's file folder (the FontFileURL setting), no larger than
// the "FontFileLimitMB" cap and within a time limit of their own.

#include <chrono>
#include <cstdint>
#include <string>

#include "Glyphard/activation/FontFetcher.h"

namespace glyphard::online {

// The longest one font file may take to arrive.
inline constexpr std::chrono::milliseconds kFontFileTimeLimit{std::chrono::minutes(5)};

class ServiceFontFetcher : public activation::IFontFetcher {
public:
    explicit ServiceFontFetcher(std::wstring fontFileUrl);
    bool IsOnline() override;
    bool Fetch(const std::wstring& fileName, const std::wstring& target, const std::atomic<bool>* cancel) override;

    void SetSizeCap(std::uint64_t cap) { m_sizeCap = cap; }
    void SetTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

private:
    std::wstring m_fontFileUrl;
    std::uint64_t m_sizeCap;
    std::chrono::milliseconds m_timeLimit = kFontFileTimeLimit;
};

}  // namespace glyphard::online
