// Registration of 2,000 fonts whose registered copies already exist, against a bare loop of
// AddFontResourceW over the same kind of files, in the same run. Each side adds fresh paths
// (hard links to one small font), and the two sides alternate so that neither always goes
// first. The copies are hidden, as a previous run leaves them. Ends with "RATIO registration <ours/anchor>".
// Usage: registration_bench [--quick] FONT.ttf WORK-FOLDER (--quick: one round of 200 fonts).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bench/win/BenchLibrary.h"
#include "Glyphard/activation/FontRegistrationEngine.h"
#include "Glyphard/activation/FontTable.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/LibraryFolderSetup.h"
#include "bench/win/QuickFlag.h"

using glyphard::library::CPackage;
using glyphard::library::_FontInfo;
using glyphard::library::kLocalPackageGroup;

using glyphard::activation::FontRegistrationEngine;
using glyphard::activation::SystemFontTable;

using common::JoinPath;

namespace {

constexpr int kFullFonts = 2000;
constexpr int kFullRounds = 3;

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

bool Link(const std::wstring& source, const std::wstring& link) {
    return CreateHardLinkW(link.c_str(), source.c_str(), nullptr) || CopyFileW(source.c_str(), link.c_str(), FALSE);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool quick = TakeQuickFlag(argc, argv);
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: registration_bench [--quick] FONT.ttf WORK-FOLDER\n");
        return 2;
    }
    const int fontCount = quick ? kFullFonts / 10 : kFullFonts;
    const int rounds = quick ? 1 : kFullRounds;
    const std::wstring font = argv[1];
    const std::wstring work = argv[2];
    CreateDirectoryW(work.c_str(), nullptr);
    BenchFolders system(work);
    CPackage package;
    package.InitFolders(system);
    SystemFontTable table;
    NoFetcher fetcher;
    FontRegistrationEngine engine(package, table, fetcher);

    double ours = 0, anchor = 0;
    for (int round = 0; round < rounds * 2; ++round) {
        const bool oursTurn = (round % 2 == 0) == (round / 2 % 2 == 0);
        std::vector<_FontInfo> fonts;
        std::vector<std::wstring> paths;
        for (int i = 0; i < fontCount; ++i) {
            _FontInfo record;
            record.IsLocalPackage = true;
            record.GroupName = kLocalPackageGroup;
            record.PACKAGENAME = L"Bench";
            record.FILENAME = L"r" + std::to_wstring(round) + L"-" + std::to_wstring(i) + L".ttf";
            record.FONTNAME = record.FILENAME;
            const std::wstring path = JoinPath(package.Folders().packageBase, record.FILENAME);
            if (!Link(font, path)) {
                std::fwprintf(stderr, L"registration_bench: cannot create %ls\n", path.c_str());
                return 1;
            }
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);  // as a previous run left it
            fonts.push_back(record);
            paths.push_back(path);
        }
        LARGE_INTEGER start, end;
        int added = 0;
        QueryPerformanceCounter(&start);
        if (oursTurn) {
            for (const _FontInfo& record : fonts) added += engine.RegisterFont(record) ? 1 : 0;
        } else {
            for (const std::wstring& path : paths) added += AddFontResourceW(path.c_str()) != 0 ? 1 : 0;
        }
        QueryPerformanceCounter(&end);
        const double seconds = Seconds(start, end);
        (oursTurn ? ours : anchor) += seconds;
        std::printf("registration/%s round %d: %d of %d fonts in %.1f ms\n", oursTurn ? "ours" : "anchor", round, added,
                    fontCount, seconds * 1000);
        if (added != fontCount) return 1;
    }
    std::printf("registration/ours    %.1f ms per %d fonts\n", ours / rounds * 1000, fontCount);
    std::printf("registration/anchor  %.1f ms per %d fonts\n", anchor / rounds * 1000, fontCount);
    std::printf("RATIO registration %.3f\n", ours / anchor);
    return 0;
}
