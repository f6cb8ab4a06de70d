#pragma once
// Catalogue font files from the service's file folder (the FontFileURL setting).

#include <string>

#include "activation/FontFetcher.h"

namespace glyphard::online {

class ServiceFontFetcher : public activation::IFontFetcher {
public:
    explicit ServiceFontFetcher(std::wstring fontFileUrl) : m_fontFileUrl(std::move(fontFileUrl)) {}
    bool IsOnline() override;
    bool Fetch(const std::wstring& fileName, const std::wstring& target) override;

private:
    std::wstring m_fontFileUrl;
};

}  // namespace glyphard::online
